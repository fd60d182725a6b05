#include "store/FileTriggers.h"

#include "store/Engine.h"
#include "store/FileFacts.h"

#include <sqlite3.h>

namespace store {

namespace {

// The tables whose rows are the vocabulary: what a trigger must not change
// behind the program's back.
const char* const kEntryTables[] = {"Headwords", "Definitions", "FileInfo", "Answers"};

// The template's own triggers (FileFacts) and the one thing each may do:
// copy and empty the keys, and the cascades from a headword to its
// definitions and its answers. A trigger of the same name that does anything
// else is not the template's; the two that only refuse a write do nothing to
// be allowed.
struct OwnEffect {
    QLatin1StringView trigger;
    int action;
    const char* table;
    const char* column;   // null: any (a delete)
};
namespace T = FileFacts::Trigger;
const OwnEffect kOwnEffects[] = {
    {T::HeadwordsDeleteDefinitions, SQLITE_DELETE, "Definitions", nullptr},
    {T::DefinitionsSortOnInsert, SQLITE_UPDATE, "Definitions", "HeadwordSort"},
    {T::DefinitionsSortOnUpdate, SQLITE_UPDATE, "Definitions", "HeadwordSort"},
    {T::HeadwordsSortToDefinitions, SQLITE_UPDATE, "Definitions", "HeadwordSort"},
    {T::HeadwordsKeysOnInsert, SQLITE_UPDATE, "Headwords", "HeadwordKey"},
    {T::HeadwordsKeysOnInsert, SQLITE_UPDATE, "Headwords", "HeadwordSort"},
    {T::HeadwordsKeysOnUpdate, SQLITE_UPDATE, "Headwords", "HeadwordKey"},
    {T::HeadwordsKeysOnUpdate, SQLITE_UPDATE, "Headwords", "HeadwordSort"},
    // The answer history's cascade (store/AnswerHistory.h).
    {T::HeadwordsDeleteAnswers, SQLITE_DELETE, "Answers", nullptr},
};

bool sameName(const char* a, const char* b) { return a && b && sqlite3_stricmp(a, b) == 0; }

const char* entryTable(const char* table)
{
    for (const char* t : kEntryTables)
        if (sameName(t, table))
            return t;
    return nullptr;
}

bool ownEffect(const char* trigger, int action, const char* table, const char* column)
{
    for (const OwnEffect& e : kOwnEffects)
        if (e.trigger == QLatin1StringView(trigger) && e.action == action && sameName(e.table, table)
            && (!e.column || sameName(e.column, column)))
            return true;
    return false;
}

struct Finder {
    std::vector<ForeignTrigger> found;
    QString writing;   // the table of the write being prepared

    void note(const QString& trigger, const QString& effect)
    {
        for (ForeignTrigger& t : found)
            if (t.name == trigger) {
                if (!t.effects.contains(effect))
                    t.effects << effect;
                return;
            }
        found.push_back({trigger, {effect}});
    }

    static int authorize(void* self, int action, const char* a1, const char* a2, const char* db, const char* trigger)
    {
        auto* f = static_cast<Finder*>(self);
        if (!trigger || (db && qstrcmp(db, "main") != 0))
            return SQLITE_OK;
        const char* table = entryTable(a1);
        if (!table || ownEffect(trigger, action, a1, a2))
            return SQLITE_OK;
        const QString name = QString::fromUtf8(table);
        if (action == SQLITE_INSERT)
            f->note(QString::fromUtf8(trigger), QStringLiteral("inserts rows into %1").arg(name));
        else if (action == SQLITE_DELETE)
            f->note(QString::fromUtf8(trigger), QStringLiteral("deletes rows of %1").arg(name));
        else if (action == SQLITE_UPDATE)
            f->note(QString::fromUtf8(trigger), QStringLiteral("changes rows of %1").arg(name));
        return SQLITE_OK;
    }

    // Prepares the write and lists its program, triggers' programs included:
    // RAISE(IGNORE) compiles to a halt that ends the statement without an
    // error, which no authorizer call reports.
    void prepare(sqlite3* db, const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = ("EXPLAIN " + sql).toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return;   // a column or table this file does not have
        }
        QString trigger;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* op = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (qstrcmp(op, "Init") == 0) {
                const QString p4 = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)));
                trigger = p4.startsWith(QLatin1String("-- TRIGGER ")) ? p4.mid(11) : QString();
            } else if (qstrcmp(op, "Halt") == 0 && !trigger.isEmpty() && sqlite3_column_int(st, 2) == SQLITE_OK
                       && sqlite3_column_int(st, 3) == 4 /* OE_Ignore */) {
                note(trigger, QStringLiteral("ignores the program's writes to %1").arg(writing));
            }
        }
        sqlite3_finalize(st);
    }
};

QStringList columnsOf(sqlite3* db, const char* table)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace

std::vector<ForeignTrigger> FindForeignTriggers(sqlite3* db)
{
    Finder f;
    // Every kind of write the program makes, and more: an insert, an update
    // of each column (a trigger may watch one), a delete.
    std::vector<std::pair<QString, QStringList>> writes;
    for (const char* table : kEntryTables)
        writes.push_back({QString::fromUtf8(table), columnsOf(db, table)});
    sqlite3_set_authorizer(db, &Finder::authorize, &f);
    for (const auto& [table, columns] : writes) {
        if (columns.isEmpty())
            continue;
        f.writing = table;
        const QString quoted = QuoteIdentifier(table);
        f.prepare(db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted));
        for (const QString& c : columns)
            f.prepare(db, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(quoted, QuoteIdentifier(c)));
        f.prepare(db, QStringLiteral("DELETE FROM %1").arg(quoted));
    }
    sqlite3_set_authorizer(db, nullptr, nullptr);
    return f.found;
}

QString DescribeTriggers(const std::vector<ForeignTrigger>& triggers)
{
    QStringList parts;
    for (const ForeignTrigger& t : triggers)
        parts << QStringLiteral("%1 (%2)").arg(t.name, t.effects.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

} // namespace store
