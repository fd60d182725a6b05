/*
 * Prepares a SQLite connection: GuardConnection sets its limits, then has RegisterKeyFunctions add
 * two SQL functions that make FoldKey and SortKey callable from statements and triggers. Both
 * functions take one argument, return NULL for NULL, and otherwise go from UTF-8 to QString and
 * back.
 */
#include "store/ConnectionGuard.h"
#include "store/TextKey.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace store {

namespace {

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is asked for after sqlite3_value_text, since that call may convert the value
    // and change its length.
    const QByteArray out = FoldKey(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; `out` is gone when this function
    // returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = SortKey(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegisterKeyFunctions(sqlite3* db)
{
    // Innocuous lets triggers and views call the functions although GuardConnection turns trusted
    // schema off; deterministic lets indexes use them.
    const int fflags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "quillon_fold", 1, fflags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "quillon_sortkey", 1, fflags, nullptr, sortKeyFunction, nullptr, nullptr, nullptr);
}

void GuardConnection(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A locked file is retried for up to 2000 ms before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    RegisterKeyFunctions(db);
}

} // namespace store
