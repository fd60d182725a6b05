#pragma once
// The pieces every virtual table of the program's own shares: a table that
// lives only while one statement of the program reads it (eponymous, no
// xCreate), never seen by a trigger or view of the file, read only with each
// of its hidden columns equal to a value.

#include <sqlite3.h>

#include <cstring>
#include <new>

namespace store::vtab {

template <class Owner>
struct Table {
    sqlite3_vtab base;
    const Owner* owner;
};

template <class Owner>
const Owner& OwnerOf(sqlite3_vtab_cursor* c)
{
    return *reinterpret_cast<Table<Owner>*>(c->pVtab)->owner;
}

template <class Owner>
int Connect(sqlite3* db, const char* schema, void* owner, sqlite3_vtab** out)
{
    const int rc = sqlite3_declare_vtab(db, schema);
    if (rc != SQLITE_OK)
        return rc;
    // Never from a trigger or a view of the file.
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    auto* t = static_cast<Table<Owner>*>(sqlite3_malloc(sizeof(Table<Owner>)));
    if (!t)
        return SQLITE_NOMEM;
    std::memset(t, 0, sizeof(Table<Owner>));
    t->owner = static_cast<const Owner*>(owner);
    *out = &t->base;
    return SQLITE_OK;
}

inline int Disconnect(sqlite3_vtab* t)
{
    sqlite3_free(t);
    return SQLITE_OK;
}

// Only a read with the `count` hidden columns from `first` on each equal to
// a value is offered; the values come to xFilter in that order.
inline int RequireEqualities(sqlite3_index_info* info, int first, int count)
{
    int found[8];
    if (count > 8)
        return SQLITE_ERROR;
    for (int k = 0; k < count; ++k)
        found[k] = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.usable && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.iColumn >= first && c.iColumn < first + count)
            found[c.iColumn - first] = i;
    }
    for (int k = 0; k < count; ++k) {
        if (found[k] < 0)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[found[k]].argvIndex = k + 1;
        info->aConstraintUsage[found[k]].omit = 1;
    }
    info->estimatedCost = 1;
    return SQLITE_OK;
}

template <class Cursor>
int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    auto* c = new (std::nothrow) Cursor;
    if (!c)
        return SQLITE_NOMEM;
    *out = &c->base;
    return SQLITE_OK;
}

template <class Cursor>
int Close(sqlite3_vtab_cursor* c)
{
    delete reinterpret_cast<Cursor*>(c);
    return SQLITE_OK;
}

// The module of such a table: its own connect, plan, cursor and reading.
template <class Cursor>
sqlite3_module Module(decltype(sqlite3_module::xConnect) connect, decltype(sqlite3_module::xBestIndex) bestIndex,
                      decltype(sqlite3_module::xFilter) filter, decltype(sqlite3_module::xNext) next,
                      decltype(sqlite3_module::xEof) eof, decltype(sqlite3_module::xColumn) column,
                      decltype(sqlite3_module::xRowid) rowid)
{
    sqlite3_module m;
    std::memset(&m, 0, sizeof m);
    // No xCreate: eponymous only, never a table of the file.
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = Disconnect;
    m.xDestroy = Disconnect;
    m.xOpen = Open<Cursor>;
    m.xClose = Close<Cursor>;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}

} // namespace store::vtab
