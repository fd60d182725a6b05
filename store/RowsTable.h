#pragma once
// Rows held in memory as a table SQLite reads, so a large put stores them by
// INSERT ... SELECT, a thousand a statement: one statement a row pays each
// time for what a statement costs in this schema (the AUTOINCREMENT counter
// read and written, a CHECK's IN list built anew, the triggers' programs).
//
// The table lives on the connection while the object does, under the name
// it is given; SQL of the file (a trigger, a view) cannot read it. Its
// columns are c0, c1, ...; a statement names the rows it reads:
//   ... FROM name WHERE first = ? AND past = ?

#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_context;

namespace store {

class RowsTable {
public:
    // Row i is `rows[order[i]]` followed by `k` texts of setExtra(), `width`
    // values in all.
    RowsTable(sqlite3* db, const char* name, const std::vector<QVariantList>& rows, std::vector<size_t> order, int k,
              int width);
    ~RowsTable();
    RowsTable(const RowsTable&) = delete;
    RowsTable& operator=(const RowsTable&) = delete;

    size_t size() const { return order_.size(); }
    // The texts after the rows from `first` on, k a row: those a statement
    // reads are set before it runs, a part at a time.
    void setExtra(size_t first, std::vector<QString> extra)
    {
        extraFirst_ = first;
        extra_ = std::move(extra);
    }
    int width() const { return width_; }
    // Gives SQLite value `column` of row `i`, as Statement::bind binds it.
    void result(sqlite3_context* ctx, size_t i, int column) const;

private:
    sqlite3* db_;
    QByteArray name_;
    const std::vector<QVariantList>& rows_;
    std::vector<size_t> order_;
    std::vector<QString> extra_;
    size_t extraFirst_ = 0;
    int k_;
    int width_;
};

} // namespace store
