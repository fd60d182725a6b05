#include "store/Modes.h"
#include "store/ViewOrder.h"

#include <sqlite3.h>

#include <algorithm>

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

// The file as a row count depends on it: its schema and its data, whoever
// changed them.
Connection::OverCap stateOf(const ConnectionPtr& conn, const QString& query)
{
    return {query, conn->schemaVersion(), conn->dataVersion(), conn->totalChanges()};
}

QString overCapText(const QString& query, qint64 cap)
{
    return QStringLiteral("The query \"%1\" lists more than %2 rows, twice the file's entries and definitions, "
                          "and was stopped.")
        .arg(query)
        .arg(cap);
}

// Throws the remembered over-budget error of `query` while the file is as it was.
void throwIfOverCap(const ConnectionPtr& conn, const QString& query)
{
    auto& known = conn->overCap;
    const Connection::OverCap now = stateOf(conn, query);
    known.erase(std::remove_if(known.begin(), known.end(),
                               [&](const Connection::OverCap& o) {
                                   return o.schema != now.schema || o.data != now.data || o.changes != now.changes;
                               }),
                known.end());
    for (const Connection::OverCap& o : known)
        if (o.query == query)
            throw EngineError(errOverBudget, overCapText(query, o.cap));
}

} // namespace

qint64 QueryRowCap(const ConnectionPtr& conn)
{
    constexpr qint64 Floor = 10000;
    try {
        // The largest IDs are read from the ends of the tables; a forged
        // huge ID is bounded by the rows a file of this size could hold
        // (a row takes at least five bytes of a page).
        Statement st(conn, QStringLiteral(
            "SELECT (SELECT max(rowid) FROM Headwords), (SELECT max(rowid) FROM Definitions), "
            "(SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size())"));
        if (!st.step())
            return Floor;
        const qint64 bound = std::max<qint64>(st.columnInt64(2) / 5, 0);
        const qint64 entries = std::clamp<qint64>(st.columnInt64(0), 0, bound);
        const qint64 definitions = std::clamp<qint64>(st.columnInt64(1), 0, bound);
        return std::max(Floor, 2 * (entries + definitions));
    } catch (const EngineError&) {
        return Floor;
    }
}

EngineError QueryOverRowCap(const ConnectionPtr& conn, const QString& query, qint64 cap)
{
    try {
        Connection::OverCap o = stateOf(conn, query);
        o.cap = cap;
        conn->overCap.push_back(std::move(o));
    } catch (const EngineError&) {
    }
    return EngineError(errOverBudget, overCapText(query, cap));
}

bool ModeHasRows(const ConnectionPtr& conn, const QString& mode)
{
    throwIfOverCap(conn, mode);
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
    throwIfOverCap(conn, mode);
    const qint64 rows = conn->underBudget(mode, [&] {
        Statement st = countWithoutOrder(conn, mode);
        if (!st || !sqlite3_stmt_readonly(st.get()))
            st = Statement(conn, QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(mode)));
        return st.step() ? st.columnInt64(0) : 0;
    });
    const qint64 cap = QueryRowCap(conn);
    if (rows > cap)
        throw QueryOverRowCap(conn, mode, cap);
    return long(rows);
}

bool ModeHasRows(DataSource& any, const QString& mode) { return ModeHasRows(connectionOf(any), mode); }

long ModeRowCount(DataSource& any, const QString& mode) { return ModeRowCount(connectionOf(any), mode); }

} // namespace store
