#pragma once
// A rollback journal left beside a vocabulary ("<file>-journal", by a program
// killed in the middle of a write) is played back into the file by the first
// connection that reads it, before anything could look at the result. When
// the journal belongs to another copy of the file (the two were copied or
// restored apart), that playback damages the file for good, or leaves a sound
// file without that copy's later changes. So a journal found at opening is
// first read as SQLite's playback would read it, and must fit the file (page
// size, checksums, the file's size and change counter when its write began);
// then it is played back into a copy of the two, and the copy is checked. Only
// a sound result lets the real file be opened.

#include <QString>

namespace store {

// Returns at once when no journal with content lies beside `path`: the common
// opening costs one stat. Otherwise refuses a journal that does not fit the
// file, then copies the file and its journal into a
// temporary folder, lets SQLite recover the copy and runs integrity_check on
// it (quick_check does not compare indexes with their tables, and a foreign
// journal typically leaves rows missing from an index). Throws EngineError,
// naming the journal, when the copy is unsound or could not be checked; the
// file and its journal are then left exactly as they were.
void CheckHotJournal(const QString& path);

} // namespace store
