#pragma once
// A prepared statement, and the quoting of names pasted into SQL text.

#include "store/Connection.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace store {

// A prepared statement with one owner.
class Statement {
public:
    Statement() = default;
    Statement(const ConnectionPtr& conn, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    void bind(int index, const QVariant& value);
    bool step();                 // true while a row is there
    void reset();
    QVariant column(int index) const;
    qint64 columnInt64(int index) const;
    int columnCount() const;

private:
    ConnectionPtr conn_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Quotes an identifier for SQL.
QString QuoteIdentifier(const QString& name);

} // namespace store
