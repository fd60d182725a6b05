#pragma once
// How every SQLite connection of the program is opened: the program's own
// and the keyset threads' and the journal check's alike.

struct sqlite3;

namespace store {

// The program's SQL functions, which older files' keys and triggers call.
void RegisterKeyFunctions(sqlite3* db);

// What every connection of the program is opened with: extended error codes,
// the file's schema kept from doing anything beyond its own tables (defensive,
// untrusted schema, no double-quoted strings, no extensions), a busy wait and
// the program's SQL functions.
void GuardConnection(sqlite3* db);

} // namespace store
