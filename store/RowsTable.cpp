/*
 * Lets SQL statements select from rows held in memory, through a virtual table registered under a
 * given name. A statement's first and past values reach filter, which sets the cursor's range;
 * next and eof walk it, and column asks the owning RowsTable for each value. The rows are held by
 * reference, so the caller's list must outlive the object and any statement reading it. Texts
 * given by setExtra must be in place before the statement that reads them runs.
 */
#include "store/RowsTable.h"
#include "store/EngineError.h"
#include "store/VirtualTable.h"

#include <QDate>

#include <sqlite3.h>

#include <algorithm>

namespace store {

namespace {

// SQLite hands back a pointer to base, which is cast to Cursor, so base must stay the first
// member. The rows still to be read are row up to, but not including, past.
struct Cursor {
    sqlite3_vtab_cursor base;
    size_t row = 0, past = 0;
};

const RowsTable& ownerOf(sqlite3_vtab_cursor* c) { return vtab::OwnerOf<RowsTable>(c); }

int connect(sqlite3* db, void* owner, int, const char* const*, sqlite3_vtab** out, char**)
{
    const auto* table = static_cast<const RowsTable*>(owner);
    QByteArray schema = "CREATE TABLE x(";
    for (int i = 0; i < table->width(); ++i)
        schema += "c" + QByteArray::number(i) + ", ";
    // The two hidden columns follow the values: with a width of 3 they are columns 3 and 4.
    // bestIndex counts on this when it asks for two equalities starting at width.
    schema += "first HIDDEN, past HIDDEN)";
    return vtab::Connect<RowsTable>(db, schema.constData(), owner, out);
}

int bestIndex(sqlite3_vtab* vt, sqlite3_index_info* info)
{
    return vtab::RequireEqualities(info, reinterpret_cast<vtab::Table<RowsTable>*>(vt)->owner->width(), 2);
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto& c = *reinterpret_cast<Cursor*>(base);
    if (argc != 2)
        return SQLITE_ERROR;
    const auto size = qint64(ownerOf(base).size());
    // Clamped while still signed, so a negative bound becomes 0 and not a huge size. With 5 rows,
    // first 3 and past 9 read rows 3 and 4; first 4 and past 2 give an empty range.
    c.past = size_t(std::clamp<qint64>(sqlite3_value_int64(argv[1]), 0, size));
    c.row = std::min(size_t(std::clamp<qint64>(sqlite3_value_int64(argv[0]), 0, size)), c.past);
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base)
{
    ++reinterpret_cast<Cursor*>(base)->row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base)
{
    const auto& c = *reinterpret_cast<Cursor*>(base);
    return c.row >= c.past;
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int col)
{
    const auto& c = *reinterpret_cast<Cursor*>(base);
    const RowsTable& owner = ownerOf(base);
    if (col < owner.width())
        owner.result(ctx, c.row, col);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out)
{
    *out = sqlite3_int64(reinterpret_cast<Cursor*>(base)->row);
    return SQLITE_OK;
}

const sqlite3_module kModule = vtab::Module<Cursor>(connect, bestIndex, filter, next, eof, column, rowid);

} // namespace

RowsTable::RowsTable(sqlite3* db, const char* name, const std::vector<QVariantList>& rows, std::vector<size_t> order,
                     int k, int width)
    : db_(db), name_(name), rows_(rows), order_(std::move(order)), k_(k), width_(width)
{
    // SQLite keeps the address of this object as the module's owner, so the object must stay where
    // it is while registered.
    if (sqlite3_create_module_v2(db_, name_.constData(), &kModule, this, nullptr) != SQLITE_OK)
        throw EngineError(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

RowsTable::~RowsTable()
{
    // No module: the name is free again, and nothing can read the rows.
    sqlite3_create_module_v2(db_, name_.constData(), nullptr, nullptr, nullptr);
}

void RowsTable::result(sqlite3_context* ctx, size_t i, int column) const
{
    const QVariantList& row = rows_[order_[i]];
    if (column >= row.size()) {
        // Columns beyond the row's own values come from the extra texts, k_ a row. With
        // extraFirst_ 1000, k_ 2 and 3 own values, row 1001 column 4 is text 1 * 2 + 1 = 3. The
        // signed type lets a row before extraFirst_ give a negative index; outside the texts set,
        // the result is an empty text, not NULL.
        const qsizetype at = (qsizetype(i) - qsizetype(extraFirst_)) * k_ + (column - row.size());
        const QByteArray t = at >= 0 && at < qsizetype(extra_.size()) ? extra_[size_t(at)].toUtf8() : QByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the array ends
        // with this call.
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    const QVariant& v = row[column];
    if (!v.isValid() || v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UInt: case QMetaType::Bool: case QMetaType::Long:
        sqlite3_result_int64(ctx, v.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_result_double(ctx, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        // A blob stays a blob, as the step's own bind keeps it.
        const QByteArray b = v.toByteArray();
        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        // Dates are given as ISO text, such as 2001-02-03, which sorts by date when compared as
        // text.
        const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // UTF-8 by Qt, as the bind makes it: a lone surrogate is stored as
        // the bind stores it.
        const QByteArray t = v.toString().toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace store
