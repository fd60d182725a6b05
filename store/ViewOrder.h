#pragma once
// The order a stored query lists its rows in, read from its own SQL, so a
// keyset can be searched and patched by comparing rows in that order.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace store {

// One term of a query's ORDER BY that names a column: `qualifier.column` or
// `column`, ascending or descending.
struct OrderColumn {
    QString qualifier;   // table name or alias, empty when none was written
    QString column;
    bool descending = false;
};

struct ViewShape {
    std::vector<OrderColumn> order;
    // Alias (or table name) -> table name, from the outermost FROM clause.
    std::vector<std::pair<QString, QString>> tables;
};

// The shape of a view whose outermost SELECT is a plain one: tables joined in
// its FROM clause (no subquery there, no WITH before it), no DISTINCT, GROUP
// BY, window, compound operator or LIMIT, and an ORDER BY made only of plain
// column names (no expression, COLLATE or NULLS clause). Anything else gives
// nullopt: its rows are then kept in the order SQLite gives them and nothing
// is placed by comparison.
std::optional<ViewShape> ParseViewShape(const QString& createViewSql);

// The view's query without its outermost ORDER BY, for counting its rows:
// the order changes nothing in the count, and without it SQLite counts from
// an index instead of producing and sorting every row. Empty when the view
// has no such ORDER BY, or has a LIMIT (which the order would select by).
QString ViewQueryWithoutOrder(const QString& createViewSql);

} // namespace store
