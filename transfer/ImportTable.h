#pragma once
// An import's plan as a table SQLite reads, for the duration of its write:
// the rows go in by INSERT ... SELECT, a thousand entries a statement, where
// one statement a row paid each time for what a statement costs in this
// schema (the AUTOINCREMENT counter read and written, an IN list of a CHECK
// built anew): 100k entries are stored in half the time.
//
// The table lives on the connection while the object does, under a name of
// its own; SQL of the file (a trigger, a view) cannot read it.

#include "transfer/Importer.h"

#include <vector>

struct sqlite3;

namespace transfer {

class ImportTable {
public:
    // `ids` gives the entry ID of each planned entry (its own, or the one it
    // will be stored under), `firstDefId` the DefID of the plan's first
    // definition; definitions are numbered on in the plan's order.
    ImportTable(sqlite3* db, const Plan& plan, std::vector<qint64> ids, qint64 firstDefId);
    ~ImportTable();
    ImportTable(const ImportTable&) = delete;
    ImportTable& operator=(const ImportTable&) = delete;

    static constexpr const char* Name = "quillon_import_plan";
    // Its columns: the entry's ID, headword, keys, statistics and, on a row
    // of the definitions part, one definition with its DefID. A statement
    // names the part (0: the new entries, 1: the definitions) and the
    // planned entries [first, past) it reads:
    //   ... FROM quillon_import_plan WHERE part = ? AND first = ? AND past = ?
    enum Column { ID, Headword, HeadwordKey, HeadwordSort, LastTestedOn, Tested, Correct, LastOK, Streak,
                  DefID, Definition, Part, First, Past };

    const Plan& plan() const { return plan_; }
    qint64 entryId(size_t entry) const { return ids_[entry]; }
    // The DefID the entry's first definition is stored under.
    qint64 firstDefIdOf(size_t entry) const { return defIds_[entry]; }
    // The planned entry's HeadwordKey, FoldKey of its headword: the part of
    // its sort key after the U+0001 (ensured in the constructor).
    QStringView keyOf(size_t entry) const { return QStringView(plan_.entries[entry].sort).mid(keyAt_[entry]); }

private:
    sqlite3* db_;
    const Plan& plan_;
    std::vector<qint64> ids_;
    std::vector<qint64> defIds_;
    std::vector<qsizetype> keyAt_;
};

} // namespace transfer
