/*
 * Tells what a vocabulary file holds by asking SQLite's own schema, reads and writes its FileInfo
 * rows, and hands out the CREATE text of the built-in template. That text comes from a single
 * in-memory database, filled by the script on first use; WriteInfo takes the FileInfo table from
 * it when a file has none. Calls on a ConnectionPtr look for the table first, while those on a
 * bare sqlite3 handle let a missing table show as a failed prepare.
 */
#include "store/FileFacts.h"
#include "store/Statement.h"

#include "VocabSchema.h"

#include <QHash>

#include <sqlite3.h>

namespace store::FileFacts {

namespace {

// The template's schema as SQLite stores it: the statements' own text, which
// is what a file built from the template holds. Made once, from an in-memory
// database, so no parsing of the script can differ from SQLite's.
struct TemplateSchema {
    QHash<QString, QString> sql;   // by object name
    TemplateSchema()
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK
            && sqlite3_exec(db, kVocabSchemaScript, nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have a null sql and are
            // left out.
            if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema WHERE sql IS NOT NULL", -1, &st, nullptr)
                == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    sql.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            }
            sqlite3_finalize(st);
        }
        // If the open or the script fails, the map stays empty and each lookup gives a null
        // string; the handle is closed either way.
        sqlite3_close(db);
    }
};

const TemplateSchema& templateSchema()
{
    static const TemplateSchema schema;
    return schema;
}

bool hasTable(const ConnectionPtr& conn, const QString& name)
{
    Statement st(conn, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    st.bind(1, name);
    return st.step();
}

bool hasColumn(const ConnectionPtr& conn, const QString& table, const QString& column)
{
    Statement st(conn, QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"));
    st.bind(1, table);
    st.bind(2, column);
    return st.step();
}

} // namespace

QString TemplateObjectSql(QLatin1StringView name)
{
    return templateSchema().sql.value(QString(name));
}

const char* TemplateScript() { return kVocabSchemaScript; }

QString TemplateTriggerSql(QLatin1StringView name)
{
    return templateSchema().sql.value(QString(name));
}

QVariant ReadInfo(const ConnectionPtr& conn, QLatin1StringView key)
{
    if (!hasTable(conn, QStringLiteral("FileInfo")))
        return {};
    Statement st(conn, QStringLiteral("SELECT Value FROM FileInfo WHERE Name = ?"));
    st.bind(1, QString(key));
    return st.step() ? st.column(0) : QVariant();
}

void WriteInfo(const ConnectionPtr& conn, QLatin1StringView key, const QVariant& value)
{
    // Making the table and inserting the row are one unit only inside a caller's transaction, such
    // as the one in WriteFileSettings.
    if (!hasTable(conn, QStringLiteral("FileInfo")))
        conn->exec(templateSchema().sql.value(QStringLiteral("FileInfo")).toUtf8().constData());
    Statement st(conn, QStringLiteral("INSERT OR REPLACE INTO FileInfo (Name, Value) VALUES (?, ?)"));
    st.bind(1, QString(key));
    st.bind(2, value);
    st.step();
}

qint64 ReadInfoNumber(sqlite3* db, QLatin1StringView key)
{
    sqlite3_stmt* st = nullptr;
    qint64 value = -1;
    // A number held as text, such as '12', does not match and reads as -1, the same as a missing
    // row or table.
    if (sqlite3_prepare_v2(db, "SELECT Value FROM FileInfo WHERE Name = ? AND typeof(Value) = 'integer'", -1, &st,
                           nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return value;
}

bool WriteInfoNumber(sqlite3* db, QLatin1StringView key, qint64 value)
{
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO FileInfo (Name, Value) VALUES (?, ?)", -1, &st, nullptr)
        == SQLITE_OK;
    // The chain stops at the first failure, so nothing is bound to a null statement; an INSERT
    // that succeeds steps straight to SQLITE_DONE.
    ok = ok && sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC) == SQLITE_OK
        && sqlite3_bind_int64(st, 2, value) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

Parts Probe(const ConnectionPtr& conn)
{
    Parts parts;
    parts.streak = hasColumn(conn, QStringLiteral("Headwords"), QStringLiteral("Streak"));
    {
        // All six columns must be there: five give a count of 5 and false, a missing table gives
        // 0, and further columns change nothing.
        Statement st(conn, QStringLiteral(
            "SELECT count(*) FROM pragma_table_info('Answers') WHERE name COLLATE NOCASE IN "
            "('AnswerID', 'ID', 'AnsweredOn', 'Mode', 'Right', 'Typed')"));
        parts.answers = st.step() && st.columnInt64(0) == 6;
    }
    return parts;
}

} // namespace store::FileFacts
