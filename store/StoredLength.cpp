/*
 * Saves the row count of Definitions together with the file's change counter, and hands it back
 * only while the two still match. StampStoredRows writes the pair inside the closing transaction;
 * TrustedStoredRows reads it and compares its counter with the one FileChangeCounter takes from
 * the file header. In all three functions -1 stands for a number that is not to be had.
 */
#include "store/StoredLength.h"
#include "store/FileFacts.h"

#include <sqlite3.h>

namespace store {

namespace {

bool bindKey(sqlite3_stmt* st, int index, QLatin1StringView key)
{
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the key's characters must
    // outlive the statement.
    return sqlite3_bind_text(st, index, key.data(), int(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

} // namespace

qint64 FileChangeCounter(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return -1;
    // 28 bytes reach just past the counter at offsets 24 to 27. Bytes 18 and 19 are the write and
    // read format versions, where 2 means WAL. A file shorter than this makes xRead report a short
    // read, which also gives -1.
    unsigned char h[28];
    if (file->pMethods->xRead(file, h, sizeof h, 0) != SQLITE_OK || h[18] == 2 || h[19] == 2)
        return -1;
    // The counter is stored big-endian: bytes 0, 0, 1, 2 give 258.
    return qint64(h[24]) << 24 | qint64(h[25]) << 16 | qint64(h[26]) << 8 | qint64(h[27]);
}

StoredRows TrustedStoredRows(Connection& conn)
{
    sqlite3* db = conn.handle();
    if (conn.isReadOnly())
        return {};
    sqlite3_stmt* st = nullptr;
    // The typeof test drops values of another type, which sqlite3_column_int64 would otherwise
    // turn into a number such as 0. The two rows may come in either order, so the loop tells them
    // apart by name.
    if (sqlite3_prepare_v2(db, "SELECT Name, Value FROM FileInfo WHERE Name IN (?1, ?2) AND typeof(Value) = 'integer'",
                           -1, &st, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(st);
        return {};   // no FileInfo: nothing recorded
    }
    bindKey(st, 1, FileFacts::InfoKey::DefinitionRows);
    bindKey(st, 2, FileFacts::InfoKey::DefinitionRowsAt);
    StoredRows stored;
    qint64 counter = -1;
    bool first = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The statement holds the file's shared lock until it ends: the
        // header read now is the file the values come from.
        if (first)
            counter = FileChangeCounter(db);
        first = false;
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const qint64 value = sqlite3_column_int64(st, 1);
        if (name == FileFacts::InfoKey::DefinitionRows)
            stored.rows = value;
        else
            stored.counter = value;
    }
    sqlite3_finalize(st);
    // A missing row leaves its field at -1 and fails here. A pair recorded at counter 41 is
    // refused once the file stands at 42.
    if (stored.rows < 0 || stored.counter < 0 || counter < 0 || stored.counter != counter)
        return {};
    return stored;
}

bool StampStoredRows(sqlite3* db, qint64 counter)
{
    sqlite3_stmt* st = nullptr;
    // The statement the sheet's length is counted by when nothing is
    // recorded (store/RecordsetLength.cpp): SQLite reads the smallest index.
    qint64 rows = -1;
    // When the prepare fails, st stays null and is never stepped; rows keeps -1 and nothing is
    // written.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Definitions", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return rows >= 0 && FileFacts::WriteInfoNumber(db, FileFacts::InfoKey::DefinitionRows, rows)
        && FileFacts::WriteInfoNumber(db, FileFacts::InfoKey::DefinitionRowsAt, counter);
}

} // namespace store
