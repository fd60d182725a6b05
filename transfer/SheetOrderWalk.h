#pragma once
// The whole vocabulary in the data sheet's order, for the text exports, read
// without a lookup of each row: SQLite's ordered join looks up every
// definition's text and every headword by key, which at a million rows costs
// more than all the rest of the export. The order is read from
// DefinitionsBySort alone (or sorted by SQLite where a file lacks it), and
// the texts from both tables in their stored order, a part of the sheet at a
// time, so the memory held stays bounded whatever the file's size.

#include "store/Connection.h"
#include "store/Transaction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace transfer {

struct Utf8Entry;

class SheetOrderWalk {
public:
    // Null where the file's IDs are spread too thinly for arrays indexed by
    // them; the caller then walks the ordered join. One at a time on a
    // connection: it names two SQL functions of its own there while it lives.
    static std::unique_ptr<SheetOrderWalk> open(const store::ConnectionPtr& conn, bool streak,
                                                qint64 partRows = kPartRows);
    ~SheetOrderWalk();
    bool next(Utf8Entry& e);
    // The most definitions of one ID, or -1 where an ID is not a whole
    // number and SQL must group them.
    int maxDefinitions() const { return maxDefinitions_; }

    // Definitions whose texts are held at once. At 1.2M definitions (600k
    // headwords): three parts, each about 16 MB of texts and their places
    // (24 MB reserved), and 12 MB of arrays by place and by ID for the whole
    // walk; each part costs one more pass over both tables.
    static constexpr qint64 kPartRows = 1 << 19;

private:
    SheetOrderWalk(const store::ConnectionPtr& conn, bool streak, qint64 partRows);
    bool readOrder();
    void loadPart();
    static void wantedHead(sqlite3_context* cx, int n, sqlite3_value** v);
    static void wantedDefinition(sqlite3_context* cx, int n, sqlite3_value** v);

    store::ConnectionPtr conn_;
    bool streak_ = false;
    qint64 partRows_ = kPartRows;
    // One snapshot for all the passes, as the one statement had it.
    std::optional<store::Transaction> snapshot_;

    // The sheet's order: each definition's headword ID, as an offset from
    // minId_, and for each DefID (offset from minDefId_) its place.
    std::vector<uint32_t> order_;
    std::vector<uint32_t> placeOf_;
    qint64 minId_ = 0, minDefId_ = 0;
    int maxDefinitions_ = -1;
    // For the part held: each ID's place in headText_ (or kNone), where its
    // fields follow one another, and each definition's in defText_, by its
    // place in the part.
    std::vector<uint32_t> headOf_;
    std::string headText_;
    std::vector<uint32_t> defAt_;
    std::string defText_;
    size_t partFrom_ = 0, partTo_ = 0;
    size_t place_ = 0;   // the next definition's place
};

} // namespace transfer
