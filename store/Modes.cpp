#include "store/Modes.h"
#include "store/ViewOrder.h"

#include <sqlite3.h>

namespace store {

namespace {

ConnectionPtr connectionOf(DataSource& any)
{
    if (any.connection())
        return any.connection();
    if (any.DatabaseName().isEmpty())
        throw EngineError(errNotOpen, QStringLiteral("The database is not open."));
    return Connection::shared(any.DatabaseName());
}

} // namespace

bool ModeHasRows(const ConnectionPtr& conn, const QString& mode)
{
    // EXISTS lets SQLite drop the query's ORDER BY: the first row in any
    // order answers, without sorting the mode.
    return conn->underBudget(mode, [&] {
        Statement st(conn, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QuoteIdentifier(mode)));
        return st.step() && st.columnInt64(0) != 0;
    });
}

namespace {

// While the view's own text is prepared as a statement of its own, it may do
// no more than it could as a view: read tables and call the functions a view
// may call. Anything else (a pragma table, an extension) fails the prepare,
// and the mode is counted through the view itself.
int viewPowersOnly(void*, int action, const char* a, const char* b, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        return a && (sqlite3_strnicmp(a, "pragma_", 7) == 0 || sqlite3_strnicmp(a, "sqlite_", 7) == 0
                     || sqlite3_stricmp(a, "dbstat") == 0)
                   ? SQLITE_DENY
                   : SQLITE_OK;
    case SQLITE_FUNCTION:
        return b && (sqlite3_stricmp(b, "load_extension") == 0 || sqlite3_stricmp(b, "fts3_tokenizer") == 0)
                   ? SQLITE_DENY
                   : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// SELECT count(*) over the view's query without its ORDER BY, or an empty
// statement when the view cannot be counted that way.
Statement countWithoutOrder(const ConnectionPtr& conn, const QString& mode)
{
    Statement def(conn, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = ?"));
    def.bind(1, mode);
    if (!def.step())
        return {};
    const QString body = ViewQueryWithoutOrder(def.column(0).toString());
    if (body.isEmpty())
        return {};
    const QByteArray sql = QStringLiteral("SELECT count(*) FROM (%1)").arg(body).toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    sqlite3_set_authorizer(conn->handle(), &viewPowersOnly, nullptr);
    const int rc = sqlite3_prepare_v2(conn->handle(), sql.constData(), int(sql.size()), &raw, &tail);
    sqlite3_set_authorizer(conn->handle(), nullptr, nullptr);
    const bool whole = tail && QByteArray(tail).trimmed().isEmpty();
    sqlite3_finalize(raw);
    if (rc != SQLITE_OK || !whole)
        return {};
    return Statement(conn, QString::fromUtf8(sql));
}

} // namespace

long ModeRowCount(const ConnectionPtr& conn, const QString& mode)
{
    return conn->underBudget(mode, [&] {
        Statement st = countWithoutOrder(conn, mode);
        if (!st || !sqlite3_stmt_readonly(st.get()))
            st = Statement(conn, QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(mode)));
        return st.step() ? long(st.columnInt64(0)) : 0L;
    });
}

bool ModeHasRows(DataSource& any, const QString& mode) { return ModeHasRows(connectionOf(any), mode); }

long ModeRowCount(DataSource& any, const QString& mode) { return ModeRowCount(connectionOf(any), mode); }

} // namespace store
