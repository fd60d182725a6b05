#pragma once
// A value of an order column, compared as SQLite orders it under the BINARY
// collation, so rows can be placed in a source's order without asking SQLite.

#include <QByteArray>

#include <vector>

struct sqlite3_stmt;

namespace store {

struct OrderValue {
    int type = 5;   // SQLITE_NULL
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;   // text as UTF-8, or a blob
    static OrderValue read(sqlite3_stmt* st, int column);
    static int compare(const OrderValue& a, const OrderValue& b);
};
using OrderKey = std::vector<OrderValue>;

// a against b over the order's terms, each running its own way.
int CompareOrder(const OrderKey& a, const OrderKey& b, const std::vector<bool>& descending);

} // namespace store
