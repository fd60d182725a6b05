#pragma once
// The number of rows of Definitions, kept in FileInfo so the data sheet knows
// its length when the file opens instead of counting ten million rows first.
// It is written when the program lets the file go, in the transaction whose
// commit gives the file its next change counter, and recorded with that
// counter; it is believed only while the file's change counter is still the
// one recorded with it. Any other program's commit (and any write of ours
// after which the program did not get to close the file) raises the counter
// past it, so nothing needs to keep the number right under undo, an import,
// or a foreign tool. A file in WAL mode has no change counter to go by: its
// number is never written nor believed.

#include "store/Connection.h"

#include <QtGlobal>

struct sqlite3;

namespace store {

// The file's change counter (offset 24 of its header), which every commit
// raises by one while the file keeps a rollback journal; -1 when it cannot be
// read, or in WAL mode, where commits leave it alone. Only what a lock held
// at the time keeps still is true of the file.
qint64 FileChangeCounter(sqlite3* db);

// What FileInfo records of the sheet's length.
struct StoredRows {
    qint64 rows = -1;      // rows of Definitions; -1: none to go by
    qint64 counter = -1;   // the change counter it is true at
};

// The number recorded, when it is true of the file as it is now (its counter
// is the file's, read under the same lock as the number); otherwise none. A
// file opened for reading only is counted as before, as its keys are checked
// as before: what the program shows of it comes from the file itself, not
// from what an earlier session recorded.
StoredRows TrustedStoredRows(Connection& conn);

// Inside a write transaction about to be committed: counts the rows of
// Definitions and records them with `counter`, the counter the commit gives
// the file. False, with nothing written, when the file has no Definitions
// to count or the write fails.
bool StampStoredRows(sqlite3* db, qint64 counter);

} // namespace store
