#include "store/Modes.h"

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

long ModeRowCount(const ConnectionPtr& conn, const QString& mode)
{
    return conn->underBudget(mode, [&] {
        Statement st(conn, QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(mode)));
        return st.step() ? long(st.columnInt64(0)) : 0L;
    });
}

bool ModeHasRows(DataSource& any, const QString& mode) { return ModeHasRows(connectionOf(any), mode); }

long ModeRowCount(DataSource& any, const QString& mode) { return ModeRowCount(connectionOf(any), mode); }

} // namespace store
