#include "store/RowsTable.h"
#include "store/EngineError.h"

#include <QDate>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace store {

namespace {

struct Table {
    sqlite3_vtab base;
    const RowsTable* owner;
};

struct Cursor {
    sqlite3_vtab_cursor base;
    size_t row = 0, past = 0;
};

const RowsTable& ownerOf(sqlite3_vtab_cursor* c) { return *reinterpret_cast<Table*>(c->pVtab)->owner; }

int connect(sqlite3* db, void* owner, int, const char* const*, sqlite3_vtab** out, char**)
{
    const auto* table = static_cast<const RowsTable*>(owner);
    QByteArray schema = "CREATE TABLE x(";
    for (int i = 0; i < table->width(); ++i)
        schema += "c" + QByteArray::number(i) + ", ";
    schema += "first HIDDEN, past HIDDEN)";
    const int rc = sqlite3_declare_vtab(db, schema.constData());
    if (rc != SQLITE_OK)
        return rc;
    // Never from a trigger or a view of the file.
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    auto* t = static_cast<Table*>(sqlite3_malloc(sizeof(Table)));
    if (!t)
        return SQLITE_NOMEM;
    std::memset(t, 0, sizeof(Table));
    t->owner = table;
    *out = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* t)
{
    sqlite3_free(t);
    return SQLITE_OK;
}

int bestIndex(sqlite3_vtab* vt, sqlite3_index_info* info)
{
    const int width = reinterpret_cast<Table*>(vt)->owner->width();
    int found[2] = {-1, -1};
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.usable && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.iColumn >= width && c.iColumn <= width + 1)
            found[c.iColumn - width] = i;
    }
    for (int k = 0; k < 2; ++k) {
        if (found[k] < 0)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[found[k]].argvIndex = k + 1;
        info->aConstraintUsage[found[k]].omit = 1;
    }
    info->estimatedCost = 1;
    return SQLITE_OK;
}

int open(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    auto* c = new (std::nothrow) Cursor;
    if (!c)
        return SQLITE_NOMEM;
    *out = &c->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* c)
{
    delete reinterpret_cast<Cursor*>(c);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto& c = *reinterpret_cast<Cursor*>(base);
    if (argc != 2)
        return SQLITE_ERROR;
    const auto size = qint64(ownerOf(base).size());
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

sqlite3_module makeModule()
{
    sqlite3_module m;
    std::memset(&m, 0, sizeof m);
    // No xCreate: eponymous only, never a table of the file.
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

const sqlite3_module kModule = makeModule();

} // namespace

RowsTable::RowsTable(sqlite3* db, const char* name, const std::vector<QVariantList>& rows, std::vector<size_t> order,
                     int k, int width)
    : db_(db), name_(name), rows_(rows), order_(std::move(order)), k_(k), width_(width)
{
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
        const qsizetype at = (qsizetype(i) - qsizetype(extraFirst_)) * k_ + (column - row.size());
        const QByteArray t = at >= 0 && at < qsizetype(extra_.size()) ? extra_[size_t(at)].toUtf8() : QByteArray();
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
