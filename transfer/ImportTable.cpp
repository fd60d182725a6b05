#include "transfer/ImportTable.h"
#include "store/EngineError.h"
#include "store/TextKey.h"
#include "store/VirtualTable.h"

#include <sqlite3.h>

#include <algorithm>

namespace transfer {

namespace {

struct Cursor {
    sqlite3_vtab_cursor base;
    int part = 0;
    size_t entry = 0, past = 0;   // the planned entry read, and where the range ends
    qsizetype definition = 0;      // on the definitions part: which of the entry's
    sqlite3_int64 rowid = 0;
};

const ImportTable& ownerOf(sqlite3_vtab_cursor* c) { return store::vtab::OwnerOf<ImportTable>(c); }

// The part's rows skip what it does not store: entries without definitions,
// and on the entries' part the entries already in the vocabulary.
void settle(Cursor& c, const Plan& plan)
{
    while (c.entry < c.past) {
        const PlannedEntry& e = plan.entries[c.entry];
        if (c.part == 0 ? (e.id < 0 && !e.definitions.isEmpty()) : c.definition < e.definitions.size())
            return;
        ++c.entry;
        c.definition = 0;
    }
}

int connect(sqlite3* db, void* owner, int, const char* const*, sqlite3_vtab** out, char**)
{
    return store::vtab::Connect<ImportTable>(db,
        "CREATE TABLE x(ID, Headword, HeadwordKey, HeadwordSort, LastTestedOn, Tested, Correct, LastOK, Streak, "
        "DefID, Definition, part HIDDEN, first HIDDEN, past HIDDEN)",
        owner, out);
}

// Only a read of one part and range is offered: all three equal to a value.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    return store::vtab::RequireEqualities(info, ImportTable::Part, 3);
}

int filter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto& c = *reinterpret_cast<Cursor*>(base);
    const Plan& plan = ownerOf(base).plan();
    if (argc != 3)
        return SQLITE_ERROR;
    c.part = sqlite3_value_int(argv[0]);
    const qint64 first = sqlite3_value_int64(argv[1]);
    const qint64 past = sqlite3_value_int64(argv[2]);
    const auto size = qint64(plan.entries.size());
    c.past = size_t(std::clamp<qint64>(past, 0, size));
    c.entry = std::min(size_t(std::clamp<qint64>(first, 0, size)), c.past);
    c.definition = 0;
    c.rowid = 0;
    settle(c, plan);
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* base)
{
    auto& c = *reinterpret_cast<Cursor*>(base);
    if (c.part == 0) {
        ++c.entry;
    } else {
        ++c.definition;
    }
    ++c.rowid;
    settle(c, ownerOf(base).plan());
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* base)
{
    const auto& c = *reinterpret_cast<Cursor*>(base);
    return c.entry >= c.past;
}

// The texts stay in the plan until the statement has run.
void text(sqlite3_context* ctx, QStringView s)
{
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
}

void number(sqlite3_context* ctx, const QVariant& v)
{
    if (v.isValid())
        sqlite3_result_int64(ctx, v.toLongLong());
    else
        sqlite3_result_null(ctx);
}

int column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int col)
{
    const auto& c = *reinterpret_cast<Cursor*>(base);
    const ImportTable& owner = ownerOf(base);
    const PlannedEntry& e = owner.plan().entries[c.entry];
    switch (col) {
    case ImportTable::ID: sqlite3_result_int64(ctx, owner.entryId(c.entry)); break;
    case ImportTable::Headword: text(ctx, e.headword); break;
    case ImportTable::HeadwordKey: text(ctx, owner.keyOf(c.entry)); break;
    case ImportTable::HeadwordSort: text(ctx, e.sort); break;
    case ImportTable::LastTestedOn:
        if (e.lastTestedOn.isValid()) {
            const QString date = e.lastTestedOn.toString();
            sqlite3_result_text16(ctx, date.utf16(), int(date.size() * 2), SQLITE_TRANSIENT);
        } else {
            sqlite3_result_null(ctx);
        }
        break;
    case ImportTable::Tested: number(ctx, e.tested); break;
    case ImportTable::Correct: number(ctx, e.correct); break;
    case ImportTable::LastOK: number(ctx, e.lastOK); break;
    case ImportTable::Streak: number(ctx, e.streak); break;
    case ImportTable::DefID:
        if (c.part == 1)
            sqlite3_result_int64(ctx, owner.firstDefIdOf(c.entry) + c.definition);
        else
            sqlite3_result_null(ctx);
        break;
    case ImportTable::Definition:
        if (c.part == 1)
            text(ctx, e.definitions[c.definition]);
        else
            sqlite3_result_null(ctx);
        break;
    default: sqlite3_result_null(ctx); break;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* base, sqlite3_int64* out)
{
    *out = reinterpret_cast<Cursor*>(base)->rowid;
    return SQLITE_OK;
}

const sqlite3_module kModule = store::vtab::Module<Cursor>(connect, bestIndex, filter, next, eof, column, rowid);

} // namespace

ImportTable::ImportTable(sqlite3* db, const Plan& plan, std::vector<qint64> ids, qint64 firstDefId)
    : db_(db), plan_(plan), ids_(std::move(ids))
{
    const size_t n = plan.entries.size();
    defIds_.resize(n);
    keyAt_.resize(n);
    qint64 defId = firstDefId;
    for (size_t i = 0; i < n; ++i) {
        const PlannedEntry& e = plan.entries[i];
        defIds_[i] = defId;
        defId += e.definitions.size();
        // A headword with a U+0001 of its own has one in its sort key's
        // letters too: the key is then found by its length.
        keyAt_[i] = e.headword.contains(QChar(0x0001)) ? e.sort.size() - store::FoldKey(e.headword).size()
                                                       : e.sort.indexOf(QChar(0x0001)) + 1;
    }
    if (sqlite3_create_module_v2(db_, Name, &kModule, this, nullptr) != SQLITE_OK)
        throw store::EngineError(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

ImportTable::~ImportTable()
{
    // No module: the name is free again, and nothing can read the plan.
    sqlite3_create_module_v2(db_, Name, nullptr, nullptr, nullptr);
}

} // namespace transfer
