#pragma once
// Importing rows into a vocabulary: a check that reads the whole file and
// counts what would happen, and the import itself, in one transaction.

#include "store/Engine.h"
#include "transfer/ImportRules.h"
#include "transfer/TextInput.h"

#include <functional>

namespace transfer {

struct Refusal {
    qint64 line = 0;
    QString headword;
    QString reason;
};

struct Summary {
    qint64 rows = 0;        // rows read, a header row not counted
    qint64 added = 0;       // entries new to the vocabulary (or added as new)
    qint64 existing = 0;    // rows whose headword the vocabulary has
    qint64 merged = 0;      // ... of which got definitions added
    qint64 refused = 0;
    qint64 truncated = 0;
    qint64 definitions = 0; // definitions stored
    QList<Refusal> refusals;   // the first kMaxListed of them
    QString error;             // the file could not be read to its end
    bool cancelled = false;
    static constexpr int kMaxListed = 100;
};

// Called now and then with the bytes read and the file's size; false cancels.
using Progress = std::function<bool(qint64 done, qint64 total)>;

class Importer {
public:
    Importer(store::ConnectionPtr conn, Mapping mapping, Existing existing, TooLong tooLong);

    // Reads every row and counts what import() would do; writes nothing.
    Summary check(RowReader& rows, const Progress& progress);
    // Stores the rows in one transaction; a cancel, a file error or an engine
    // error (thrown) stores nothing.
    Summary import(RowReader& rows, const Progress& progress);

private:
    Summary run(RowReader& rows, const Progress& progress, bool write);
    store::ConnectionPtr conn_;
    Mapping mapping_;
    Existing existing_;
    TooLong tooLong_;
};

} // namespace transfer
