#include "transfer/Importer.h"
#include "store/TextKey.h"

#include <QSet>

#include <sqlite3.h>

namespace transfer {

using store::Statement;

Importer::Importer(store::ConnectionPtr conn, Mapping mapping, Existing existing, TooLong tooLong)
    : conn_(std::move(conn)), mapping_(std::move(mapping)), existing_(existing), tooLong_(tooLong)
{
}

Summary Importer::check(RowReader& rows, const Progress& progress) { return run(rows, progress, false); }

Summary Importer::import(RowReader& rows, const Progress& progress) { return run(rows, progress, true); }

Summary Importer::run(RowReader& rows, const Progress& progress, bool write)
{
    Summary sum;
    auto refuse = [&sum](const Row& row, const QString& headword, const QString& reason) {
        ++sum.refused;
        if (sum.refusals.size() < Summary::kMaxListed)
            sum.refusals.append({row.line, headword, reason});
    };

    bool hasStreak = false;
    {
        Statement st(conn_, QStringLiteral("SELECT 1 FROM pragma_table_info('Headwords') WHERE name = 'Streak'"));
        hasStreak = st.step();
    }
    // Equal headwords are those the program's own search finds equal: the
    // same sort key, letter case ignored.
    Statement find(conn_, QStringLiteral("SELECT ID FROM Headwords WHERE HeadwordSort = ? ORDER BY ID LIMIT 1"));
    Statement addHead, addDef, setStats, defsOf;
    std::unique_ptr<store::Transaction> tx;
    if (write) {
        conn_->beforeWrite();
        tx = std::make_unique<store::Transaction>(conn_);
        addHead = Statement(conn_, QStringLiteral("INSERT INTO Headwords (Headword) VALUES (?)"));
        addDef = Statement(conn_, QStringLiteral("INSERT INTO Definitions (ID, Definition) VALUES (?, ?)"));
        setStats = Statement(conn_, QStringLiteral(
            "UPDATE Headwords SET Tested = coalesce(?1, Tested), Correct = coalesce(?2, Correct), "
            "LastOK = coalesce(?3, LastOK), LastTestedOn = coalesce(?4, LastTestedOn)%1 WHERE ID = ?6")
                .arg(hasStreak ? QStringLiteral(", Streak = coalesce(?5, Streak)") : QString()));
        defsOf = Statement(conn_, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID"));
    }
    // Headwords the file itself repeats, for the check, which stores nothing.
    QSet<QString> seen;

    Row row;
    bool first = true;
    while (rows.next(row)) {
        if (first) {
            first = false;
            if (mapping_.header)
                continue;
        }
        ++sum.rows;
        if ((sum.rows & 1023) == 0 && progress && !progress(rows.bytesRead(), rows.size())) {
            sum.cancelled = true;
            return sum;   // the transaction rolls back
        }
        if (row.fields.size() == 1 && row.fields.first().trimmed().isEmpty()) {
            --sum.rows;   // a blank line
            continue;
        }
        const Mapped m = MapRow(row.fields, mapping_, tooLong_);
        if (!m.refusal.isEmpty()) {
            refuse(row, m.headword, m.refusal);
            continue;
        }
        const QString sort = store::SortKey(m.headword);
        qint64 id = -1;
        find.bind(1, sort);
        if (find.step())
            id = find.columnInt64(0);
        find.reset();
        if (id < 0 && !write && seen.contains(sort))
            id = 0;

        if (id >= 0 && existing_ != Existing::AddNew) {
            ++sum.existing;
            if (existing_ == Existing::Skip)
                continue;
            // Merge: the definitions the entry lacks, in the file's order.
            QStringList have;
            if (write) {
                defsOf.bind(1, id);
                while (defsOf.step())
                    have << defsOf.column(0).toString();
                defsOf.reset();
            }
            QStringList add;
            for (const QString& d : m.definitions)
                if (!have.contains(d) && !add.contains(d))
                    add << d;
            if (have.size() + add.size() > kMaxDefinitions) {
                if (tooLong_ == TooLong::Skip) {
                    refuse(row, m.headword, QStringLiteral("more than %1 definitions with those already stored")
                                                .arg(kMaxDefinitions));
                    --sum.existing;
                    continue;
                }
                add = add.mid(0, std::max<qsizetype>(0, kMaxDefinitions - have.size()));
                ++sum.truncated;
            }
            if (!add.isEmpty())
                ++sum.merged;
            sum.definitions += add.size();
            if (write) {
                for (const QString& d : add) {
                    addDef.bind(1, id);
                    addDef.bind(2, d);
                    addDef.step();
                    addDef.reset();
                }
            }
            continue;
        }

        ++sum.added;
        sum.definitions += m.definitions.size();
        if (!m.cut.isEmpty())
            ++sum.truncated;
        seen.insert(sort);
        if (!write)
            continue;
        addHead.bind(1, m.headword);
        addHead.step();
        addHead.reset();
        const qint64 newId = sqlite3_last_insert_rowid(conn_->handle());
        if (m.tested.isValid() || m.correct.isValid() || m.lastOK.isValid() || m.lastTestedOn.isValid()
            || (hasStreak && m.streak.isValid())) {
            setStats.bind(1, m.tested);
            setStats.bind(2, m.correct);
            setStats.bind(3, m.lastOK);
            setStats.bind(4, m.lastTestedOn);
            if (hasStreak)
                setStats.bind(5, m.streak);
            setStats.bind(6, newId);
            setStats.step();
            setStats.reset();
        }
        for (const QString& d : m.definitions) {
            addDef.bind(1, newId);
            addDef.bind(2, d);
            addDef.step();
            addDef.reset();
        }
    }
    if (!rows.error().isEmpty()) {
        sum.error = rows.error();
        return sum;   // nothing stored
    }
    if (progress)
        progress(rows.size(), rows.size());
    if (tx)
        tx->commit();
    return sum;
}

} // namespace transfer
