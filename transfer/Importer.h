#pragma once
// Importing rows into a vocabulary: one pass over the file plans what will be
// stored, the report before the import is read from the plan, and the import
// writes the plan in one transaction, so the two never disagree.

#include "store/Engine.h"
#include "transfer/ImportRules.h"
#include "transfer/ImportWrites.h"
#include "transfer/TextInput.h"

#include <functional>
#include <vector>

namespace transfer {

struct Refusal {
    qint64 line = 0;
    QString headword;
    QString reason;
};

struct Summary {
    qint64 rows = 0;        // rows read, a header row not counted
    qint64 added = 0;       // entries new to the vocabulary (or added as new)
    qint64 existing = 0;    // rows whose headword the vocabulary or an earlier row has
    qint64 merged = 0;      // entries of the vocabulary that get definitions added
    qint64 refused = 0;
    qint64 truncated = 0;   // rows cut to fit
    qint64 definitions = 0; // definitions stored, new entries' and added ones
    qint64 mergedDefinitions = 0;   // ... of which go to the entries merged into
    QList<Refusal> refusals;   // the first kMaxListed of them
    QString error;             // the file could not be read to its end
    bool cancelled = false;
    // The vocabulary was written by another program after the plan was made:
    // nothing was stored.
    bool stale = false;
    ImportWrites written;      // what write() stored
    static constexpr int kMaxListed = 100;
};

// One entry as the import will store it: a new entry, or the definitions an
// entry of the vocabulary lacks.
struct PlannedEntry {
    qint64 id = -1;   // the entry the definitions go to; -1: a new entry
    QString headword;
    QString sort;     // its sort key
    QStringList definitions;
    // Null where the file gives none: the table's default is kept.
    QVariant tested, correct, lastOK, lastTestedOn, streak;
};

struct Plan {
    Summary summary;
    std::vector<PlannedEntry> entries;   // in the order the file first names them
    // The vocabulary as it was planned against.
    qint64 dataVersion = 0, totalChanges = 0;
};

// Called now and then with the work done and the work there is; false cancels.
using Progress = std::function<bool(qint64 done, qint64 total)>;

class Importer {
public:
    Importer(store::ConnectionPtr conn, Mapping mapping, Existing existing, TooLong tooLong);

    // Reads every row and works out what will be stored; writes nothing.
    Plan plan(RowReader& rows, const Progress& progress);
    // Stores a plan in one transaction and counts what it stored; a cancel or
    // an engine error (thrown) stores nothing, and so does a vocabulary that
    // another program wrote since the plan (stale).
    Summary write(const Plan& plan, const Progress& progress);

    // The plan's counts; the plan, then its write.
    Summary check(RowReader& rows, const Progress& progress) { return plan(rows, progress).summary; }
    Summary import(RowReader& rows, const Progress& progress);

private:
    store::ConnectionPtr conn_;
    Mapping mapping_;
    Existing existing_;
    TooLong tooLong_;
};

} // namespace transfer
