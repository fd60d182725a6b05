#pragma once
// The headword keys of a vocabulary file (HeadwordKey, HeadwordSort, see
// res/vocab.sql) are plain columns that the program keeps. Any SQLite tool may
// write the file; what it writes gets empty keys, and the program makes them
// again here when it opens the file.

#include "store/Engine.h"

namespace store {

// Brings the keys of a file opened for writing up to date, in one transaction,
// before anything reads them: a file of an earlier build, whose keys were
// generated columns over the program's functions, is rebuilt with plain key
// columns (views, triggers, indexes, entries and their statistics kept); keys
// of an older key rule are made again; keys another tool left empty are
// filled in, and every key is checked against its headword when another
// program may have written the file since the program's last write (the
// file's change counter is not the one FileInfo's KeysChecked recorded, or
// a sample of headwords does not match). Then it installs this connection's
// own triggers that key the program's writes as they happen. A read-only file, or a file without the
// key columns, is left as it is. Throws EngineError.
// A tool that makes a file's tables through an open connection calls it
// again once they are there.
void PrepareKeys(const ConnectionPtr& conn);

// At a refresh: when another program has committed since the keys were last
// looked at, the rows it added get their keys (its other writes are checked at
// the next opening).
void RepairForeignKeys(const ConnectionPtr& conn);

// When the program lets the file go: records in FileInfo ("KeysChecked") that
// every key matched its headword as of the program's last write, so the next
// opening need not read every headword. Written only when the opening's
// check holds and no other program has committed since. In the same
// transaction the rows of Definitions are counted and recorded for the next
// opening's sheet (store/StoredLength.h), unless the number recorded is still
// true. Writes nothing when neither changed; never throws.
void StampCheckedKeys(Connection& conn);

// A bulk write inside a transaction that gives every headword its keys as it
// inserts it (an import) turns off the triggers that would make them again or
// distrust them, and on again before it commits; a rollback brings them back.
// Measured at 100k rows: an insert followed by the keys' update rebalances the
// index of empty keys on every row and takes three times as long.
void SuspendKeyTriggers(const ConnectionPtr& conn);
void RestoreKeyTriggers(const ConnectionPtr& conn);

} // namespace store
