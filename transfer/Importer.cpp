#include "transfer/Importer.h"
#include "transfer/ImportTable.h"
#include "store/EntryChecks.h"
#include "store/FileFacts.h"
#include "store/KeyRepair.h"
#include "store/TextKey.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>

#include <sqlite3.h>

namespace transfer {

using store::Statement;
using store::FileFacts::MaxDefinitions;

Importer::Importer(store::ConnectionPtr conn, Mapping mapping, Existing existing, TooLong tooLong)
    : conn_(std::move(conn)), mapping_(std::move(mapping)), existing_(existing), tooLong_(tooLong)
{
}

namespace {

// The write's transaction has a page cache of 16 MB, given back after it:
// the new rows' pages stay in memory until the commit rather than being
// written out each time 2 MB are full, and the indexes made at the end are
// sorted in memory (100k rows into a new vocabulary: 0.56-0.61 s against
// 0.63; 64 MB were no faster and left 30 MB more in the process).
class LargerCache {
public:
    explicit LargerCache(const store::ConnectionPtr& conn) : conn_(conn)
    {
        constexpr qint64 kKiB = 16384;
        Statement size(conn, QStringLiteral("SELECT cache_size, page_size FROM pragma_cache_size, pragma_page_size"));
        if (!size.step())
            return;
        was_ = size.columnInt64(0);
        // Negative: KiB; positive: pages.
        const qint64 kib = was_ < 0 ? -was_ : was_ * size.columnInt64(1) / 1024;
        if (kib >= kKiB)
            return;
        conn_->exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kKiB).toUtf8().constData());
        raised_ = true;
    }
    ~LargerCache()
    {
        if (!raised_)
            return;
        try {
            conn_->exec(QStringLiteral("PRAGMA cache_size = %1").arg(was_).toUtf8().constData());
        } catch (const store::EngineError&) {
        }
    }

private:
    store::ConnectionPtr conn_;
    qint64 was_ = 0;
    bool raised_ = false;
};

// Entries a statement of the write stores: between two, the progress is
// told and Cancel seen.
constexpr qint64 kEntriesAStatement = 1024;

// The ID SQLite gives the next row of a table: one past the largest there
// and, under AUTOINCREMENT, past the largest there ever was.
qint64 nextRowid(const store::ConnectionPtr& conn, const QString& table, const QString& key)
{
    Statement st(conn, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2")
                           .arg(store::QuoteIdentifier(key), store::QuoteIdentifier(table)));
    qint64 largest = st.step() ? st.columnInt64(0) : 0;
    Statement has(conn, QStringLiteral("SELECT 1 FROM main.sqlite_schema WHERE name = 'sqlite_sequence'"));
    if (has.step()) {
        Statement seq(conn, QStringLiteral("SELECT coalesce(max(seq), 0) FROM main.sqlite_sequence WHERE name = ?"));
        seq.bind(1, table);
        if (seq.step())
            largest = std::max(largest, seq.columnInt64(0));
    }
    if (largest == std::numeric_limits<qint64>::max())
        throw store::EngineError(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
    return std::max<qint64>(largest, 0) + 1;
}

// Whether the file stores the import's rows as they are given, so their
// checks can be made from the plan: its Definitions has no columns but
// DefID, ID and Definition, the texts are text and the numbers numbers by
// their columns' types, and no trigger but the template's own touches a row.
bool storedAsGiven(const store::ConnectionPtr& conn)
{
    QStringList columns = store::WritableColumns(conn, QStringLiteral("Definitions"));
    columns.sort();
    if (columns != QStringList{QStringLiteral("DefID"), QStringLiteral("Definition"), QStringLiteral("ID")})
        return false;
    // SQLite's rules of a declared type's affinity: whole numbers stay
    // numbers, and text text.
    Statement numbers(conn, QStringLiteral(
        "SELECT count(*) FROM pragma_table_info('Definitions') WHERE name IN ('DefID', 'ID') AND instr(upper(type), 'INT') > 0"));
    if (!numbers.step() || numbers.columnInt64(0) != 2)
        return false;
    Statement text(conn, QStringLiteral(
        "SELECT count(*) FROM (SELECT upper(type) AS t FROM pragma_table_info('Headwords') WHERE name = 'Headword' "
        "UNION ALL SELECT upper(type) FROM pragma_table_info('Definitions') WHERE name = 'Definition') "
        "WHERE instr(t, 'INT') = 0 AND (instr(t, 'CHAR') > 0 OR instr(t, 'CLOB') > 0 OR instr(t, 'TEXT') > 0)"));
    if (!text.step() || text.columnInt64(0) != 2)
        return false;
    Statement triggers(conn, QStringLiteral(
        "SELECT name, sql FROM main.sqlite_schema WHERE type = 'trigger' AND tbl_name IN ('Headwords', 'Definitions')"));
    while (triggers.step()) {
        const QString name = triggers.column(0).toString();
        const auto& known = store::FileFacts::TemplateTriggers;
        const auto* t = std::find_if(std::begin(known), std::end(known), [&](QLatin1StringView k) { return name == k; });
        if (t == std::end(known) || triggers.column(1).toString() != store::FileFacts::TemplateTriggerSql(*t))
            return false;
    }
    return true;
}

// The checks of what the write stored, as store::ReadChecks would read
// them; none where a text would not be read back as it is (a lone
// surrogate).
std::optional<store::EntryChecks> checksOf(const Plan& plan, const ImportTable& table, QStringList headColumns,
                                           QStringList definitionColumns)
{
    enum { DefID, ID, Definition };
    std::vector<int> order;
    for (const QString& c : definitionColumns)
        order.push_back(c == QLatin1String("DefID") ? DefID : c == QLatin1String("ID") ? ID : Definition);
    store::EntryChecks out;
    out.headColumns = std::move(headColumns);
    out.definitionColumns = std::move(definitionColumns);
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const PlannedEntry& e = plan.entries[i];
        if (e.definitions.isEmpty())
            continue;
        const qint64 id = table.entryId(i);
        store::RowDigest digest;
        for (qsizetype d = 0; d < e.definitions.size(); ++d) {
            if (!e.definitions[d].isValidUtf16())
                return std::nullopt;
            for (int c : order) {
                if (c == DefID)
                    digest.addInteger(table.firstDefIdOf(i) + d);
                else if (c == ID)
                    digest.addInteger(id);
                else
                    digest.addText(e.definitions[d]);
            }
            digest.endRow();
            if (e.id >= 0) {
                out.loose.push_back({table.firstDefIdOf(i) + d, id, digest.result()});
                digest = store::RowDigest();
            }
        }
        if (e.id < 0) {
            if (!e.headword.isValidUtf16())
                return std::nullopt;
            out.entries.push_back({id, QVariant(e.headword), digest.result()});
        }
    }
    return out;
}

} // namespace

Plan Importer::plan(RowReader& rows, const Progress& progress)
{
    Plan plan;
    Summary& sum = plan.summary;
    plan.dataVersion = conn_->dataVersion();
    plan.totalChanges = conn_->totalChanges();
    auto refuse = [&sum](const Row& row, const QString& headword, const QString& reason) {
        ++sum.refused;
        if (sum.refusals.size() < Summary::kMaxListed)
            sum.refusals.append({row.line, headword, reason});
    };

    // One read transaction for the whole pass: each lookup on its own would
    // take and drop the file's lock and check the file anew.
    store::Transaction reading(conn_);
    // Equal headwords are those the program's own search finds equal: the
    // same sort key, letter case ignored.
    Statement find(conn_, QStringLiteral("SELECT ID FROM Headwords WHERE HeadwordSort = ? ORDER BY ID LIMIT 1"));
    // A vocabulary without entries has none to look up.
    bool empty = false;
    {
        Statement any(conn_, QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM Headwords)"));
        empty = any.step() && any.columnInt64(0) != 0;
    }
    Statement defsOf(conn_, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID"));
    // Each headword met so far: its planned entry, or -1 where it is skipped.
    static constexpr qsizetype kNew = -2;   // not met before
    struct Met {
        qsizetype entry = kNew;
    };
    QHash<QString, Met> met;
    // The definitions an entry of the vocabulary has, by planned entry: a
    // merge adds only what it lacks and never past the limit.
    QHash<qsizetype, QStringList> stored;

    Row row;
    bool first = true;
    while (rows.next(row)) {
        if (first) {
            first = false;
            if (mapping_.header)
                continue;
        }
        ++sum.rows;
        if ((sum.rows & 1023) == 0) {
            if (progress && !progress(rows.bytesRead(), rows.size())) {
                sum.cancelled = true;
                return plan;
            }
            // Room for the rows the rest of the file holds at this rate, so
            // the plan is not moved as it grows.
            if (sum.rows == 1024 && rows.bytesRead() > 0 && rows.size() > rows.bytesRead()) {
                const double estimate = double(rows.size()) / double(rows.bytesRead()) * double(sum.rows) * 1.05;
                // (A row takes four bytes at the least.)
                const size_t wanted = size_t(std::min({estimate, double(rows.size()) / 4, 10e6}));
                plan.entries.reserve(wanted);
                met.reserve(qsizetype(wanted));
            }
        }
        if (row.fields.size() == 1 && row.fields.first().trimmed().isEmpty() && !row.tooManyFields) {
            --sum.rows;   // a blank line
            continue;
        }
        if (row.tooManyFields) {
            refuse(row, QString(), TooManyFieldsRefusal());
            continue;
        }
        const Mapped m = MapRow(row.fields, mapping_, tooLong_);
        if (!m.refusal.isEmpty()) {
            refuse(row, m.headword, m.refusal);
            continue;
        }
        const QString sort = store::SortKey(m.headword);
        auto add = [&] {
            PlannedEntry e{-1, m.headword, sort, m.definitions, m.tested, m.correct, m.lastOK, m.lastTestedOn, m.streak};
            plan.entries.push_back(std::move(e));
            ++sum.added;
            sum.definitions += m.definitions.size();
            if (!m.cut.isEmpty())
                ++sum.truncated;
            return qsizetype(plan.entries.size()) - 1;
        };
        if (existing_ == Existing::AddNew) {
            add();
            continue;
        }
        // One look in the table: a headword not met before is placed at once.
        qsizetype& at = met[sort].entry;
        if (at == kNew) {
            qint64 id = -1;
            if (!empty) {
                find.bind(1, sort);
                if (find.step())
                    id = find.columnInt64(0);
                find.reset();
            }
            if (id < 0) {
                at = add();
                continue;
            }
            if (existing_ == Existing::Skip) {
                at = -1;
                ++sum.existing;
                continue;
            }
            QStringList have;
            defsOf.bind(1, id);
            while (defsOf.step())
                have << defsOf.column(0).toString();
            defsOf.reset();
            plan.entries.push_back(PlannedEntry{id, m.headword, sort, {}, {}, {}, {}, {}, {}});
            at = qsizetype(plan.entries.size()) - 1;
            stored.insert(at, have);
        }
        // A headword met before: in the vocabulary, or earlier in the file.
        ++sum.existing;
        if (existing_ == Existing::Skip || at < 0)
            continue;
        PlannedEntry& e = plan.entries[size_t(at)];
        static const QStringList none;
        const QStringList& have = e.id >= 0 ? stored[at] : none;
        const qsizetype count = have.size() + e.definitions.size();
        QStringList more;
        for (const QString& d : m.definitions)
            if (!have.contains(d) && !e.definitions.contains(d) && !more.contains(d))
                more << d;
        bool cut = !m.cut.isEmpty();
        if (count + more.size() > MaxDefinitions) {
            if (tooLong_ == TooLong::Skip) {
                refuse(row, m.headword, QStringLiteral("more than %1 definitions with those already stored")
                                            .arg(MaxDefinitions));
                --sum.existing;
                continue;
            }
            more = more.mid(0, std::max<qsizetype>(0, MaxDefinitions - count));
            cut = true;
        }
        if (cut)
            ++sum.truncated;
        if (e.id >= 0 && e.definitions.isEmpty() && !more.isEmpty())
            ++sum.merged;
        sum.definitions += more.size();
        if (e.id >= 0)
            sum.mergedDefinitions += more.size();
        e.definitions << more;
    }
    if (!rows.error().isEmpty()) {
        sum.error = rows.error();
        return plan;
    }
    if (progress)
        progress(rows.size(), rows.size());
    return plan;
}

Summary Importer::write(const Plan& plan, const Progress& progress)
{
    Summary sum = plan.summary;
    sum.added = sum.merged = sum.definitions = sum.mergedDefinitions = 0;
    if (conn_->dataVersion() != plan.dataVersion || conn_->totalChanges() != plan.totalChanges) {
        sum.stale = true;
        return sum;
    }
    const bool hasStreak = store::FileFacts::Probe(conn_).streak;
    const bool asGiven = storedAsGiven(conn_);
    conn_->beforeWrite();
    const LargerCache cache(conn_);
    store::Transaction tx(conn_);
    // New headwords are stored with their keys and statistics in one insert;
    // the defaults are the table's own (today, 0, 0, −1, 0).
    store::SuspendKeyTriggers(conn_);
    // Every definition the import stores has its entry and that entry's sort
    // key, which is all the template's two insert triggers of Definitions
    // check and copy; run for each row they cost more than the row itself.
    // Where the file's are the template's own, they are set aside until the
    // import commits (a rollback brings them back); a trigger the file's
    // owner changed runs as written.
    QStringList suspended;
    for (QLatin1StringView name : {store::FileFacts::Trigger::DefinitionsNeedHeadword,
                                   store::FileFacts::Trigger::DefinitionsSortOnInsert}) {
        Statement st(conn_, QStringLiteral("SELECT sql FROM main.sqlite_schema WHERE type = 'trigger' AND name = ?"));
        st.bind(1, QString(name));
        const QString sql = st.step() ? st.column(0).toString() : QString();
        st.reset();
        if (sql.isEmpty() || sql != store::FileFacts::TemplateTriggerSql(name))
            continue;
        conn_->exec(QStringLiteral("DROP TRIGGER main.%1").arg(store::QuoteIdentifier(QString(name))).toUtf8().constData());
        suspended << sql;
    }
    // An import larger than the vocabulary builds the two tables' indexes
    // once at its end, a sort each, rather than row by row (100k rows into a
    // new vocabulary: a quarter less). Unique indexes, which refuse rows,
    // stay; the others are made again exactly as the file had them.
    QStringList indexes;
    {
        Statement size(conn_, QStringLiteral("SELECT (SELECT count(*) FROM Headwords) + (SELECT count(*) FROM Definitions)"));
        const qint64 existing = size.step() ? size.columnInt64(0) : 0;
        size.reset();
        if (plan.summary.added + plan.summary.definitions > existing) {
            Statement list(conn_, QStringLiteral(
                "SELECT s.name, s.sql FROM main.sqlite_schema AS s "
                "JOIN pragma_index_list(s.tbl_name) AS i ON i.name = s.name "
                "WHERE s.type = 'index' AND s.tbl_name IN ('Headwords', 'Definitions') AND i.origin = 'c' "
                "AND i.\"unique\" = 0 AND s.sql IS NOT NULL"));
            QStringList names;
            while (list.step()) {
                names << list.column(0).toString();
                indexes << list.column(1).toString();
            }
            list.reset();
            for (const QString& name : names)
                conn_->exec(QStringLiteral("DROP INDEX main.%1").arg(store::QuoteIdentifier(name)).toUtf8().constData());
        }
    }
    // The IDs SQLite would give, one after another in the plan's order, are
    // given here, so the plan's definitions know their entry's ID and the
    // merged ones their own before they are stored.
    std::vector<qint64> ids(plan.entries.size(), -1);
    qint64 nextId = nextRowid(conn_, QStringLiteral("Headwords"), QStringLiteral("ID"));
    const qint64 firstDefId = nextRowid(conn_, QStringLiteral("Definitions"), QStringLiteral("DefID"));
    qint64 definitions = 0;
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const PlannedEntry& e = plan.entries[i];
        if (e.definitions.isEmpty())
            continue;
        definitions += e.definitions.size();
        if (e.id >= 0) {
            ids[i] = e.id;
            continue;
        }
        // The largest ID is taken: SQLite refuses the row as full.
        if (nextId == std::numeric_limits<qint64>::max())
            throw store::EngineError(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
        ids[i] = nextId++;
    }
    if (definitions > 0 && firstDefId > std::numeric_limits<qint64>::max() - definitions)
        throw store::EngineError(SQLITE_FULL, QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
    const ImportTable table(conn_->handle(), plan, std::move(ids), firstDefId);
    // The defaults are the table's own (today, 0, 0, −1, 0).
    Statement addHeads(conn_, QStringLiteral(
        "INSERT INTO Headwords (ID, Headword, HeadwordKey, HeadwordSort, LastTestedOn, Tested, Correct, LastOK%1) "
        "SELECT ID, Headword, HeadwordKey, HeadwordSort, coalesce(LastTestedOn, date('now', 'localtime')), "
        "coalesce(Tested, 0), coalesce(Correct, 0), coalesce(LastOK, -1)%2 "
        "FROM %3 WHERE part = 0 AND first = ?1 AND past = ?2")
            .arg(hasStreak ? QStringLiteral(", Streak") : QString(),
                 hasStreak ? QStringLiteral(", coalesce(Streak, 0)") : QString(), QLatin1String(ImportTable::Name)));
    // With the headword's key given, the file's trigger has nothing to copy.
    Statement addDefs(conn_, QStringLiteral(
        "INSERT INTO Definitions (DefID, ID, Definition, HeadwordSort) "
        "SELECT DefID, ID, Definition, HeadwordSort FROM %1 WHERE part = 1 AND first = ?1 AND past = ?2")
            .arg(QLatin1String(ImportTable::Name)));
    const qint64 total = qint64(plan.entries.size());
    for (qint64 first = 0; first < total; first += kEntriesAStatement) {
        if (first > 0 && progress && !progress(first, total)) {
            sum.cancelled = true;
            return sum;   // the transaction rolls back
        }
        const qint64 past = std::min(total, first + kEntriesAStatement);
        for (Statement* st : {&addHeads, &addDefs}) {
            st->bind(1, first);
            st->bind(2, past);
            st->step();
            st->reset();
        }
    }
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const PlannedEntry& e = plan.entries[i];
        if (e.definitions.isEmpty())
            continue;
        sum.definitions += e.definitions.size();
        if (e.id < 0) {
            sum.written.entryIds.push_back(table.entryId(i));
            ++sum.added;
            continue;
        }
        ++sum.merged;
        sum.mergedDefinitions += e.definitions.size();
        for (qsizetype d = 0; d < e.definitions.size(); ++d)
            sum.written.mergedDefinitionIds.push_back(table.firstDefIdOf(i) + d);
    }
    if (progress)
        progress(total, total);
    for (const QString& sql : suspended + indexes)
        conn_->exec(sql.toUtf8().constData());
    store::RestoreKeyTriggers(conn_);
    std::optional<store::EntryChecks> checks;
    if (asGiven)
        checks = checksOf(plan, table, store::WritableColumns(conn_, QStringLiteral("Headwords")),
                          store::WritableColumns(conn_, QStringLiteral("Definitions")));
    tx.commit();
    sum.written.checks = std::move(checks);
    return sum;
}

Summary Importer::import(RowReader& rows, const Progress& progress)
{
    const Plan p = plan(rows, progress);
    if (p.summary.cancelled || !p.summary.error.isEmpty())
        return p.summary;
    return write(p, progress);
}

} // namespace transfer
