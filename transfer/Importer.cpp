#include "transfer/Importer.h"
#include "store/FileFacts.h"
#include "store/KeyRepair.h"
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

    const bool hasStreak = store::FileFacts::Probe(conn_).streak;
    // Equal headwords are those the program's own search finds equal: the
    // same sort key, letter case ignored.
    Statement find(conn_, QStringLiteral("SELECT ID FROM Headwords WHERE HeadwordSort = ? ORDER BY ID LIMIT 1"));
    Statement addHead, addDef, defsOf;
    std::unique_ptr<store::Transaction> tx;
    if (write) {
        conn_->beforeWrite();
        tx = std::make_unique<store::Transaction>(conn_);
        // New headwords are stored with their keys and statistics in one
        // insert; the defaults are the table's own (today, 0, 0, −1, 0).
        store::SuspendKeyTriggers(conn_);
        addHead = Statement(conn_, QStringLiteral(
            "INSERT INTO Headwords (Headword, HeadwordKey, HeadwordSort, LastTestedOn, Tested, Correct, LastOK%1) "
            "VALUES (?1, ?2, ?3, coalesce(?4, date('now', 'localtime')), coalesce(?5, 0), coalesce(?6, 0), "
            "coalesce(?7, -1)%2)")
                .arg(hasStreak ? QStringLiteral(", Streak") : QString(),
                     hasStreak ? QStringLiteral(", coalesce(?8, 0)") : QString()));
        // With the headword's key given, the file's trigger has nothing to copy.
        // (An existing headword is one with the same sort key.)
        addDef = Statement(conn_, QStringLiteral("INSERT INTO Definitions (ID, Definition, HeadwordSort) VALUES (?, ?, ?)"));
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
            if (have.size() + add.size() > store::FileFacts::MaxDefinitions) {
                if (tooLong_ == TooLong::Skip) {
                    refuse(row, m.headword, QStringLiteral("more than %1 definitions with those already stored")
                                                .arg(store::FileFacts::MaxDefinitions));
                    --sum.existing;
                    continue;
                }
                add = add.mid(0, std::max<qsizetype>(0, store::FileFacts::MaxDefinitions - have.size()));
                ++sum.truncated;
            }
            if (!add.isEmpty())
                ++sum.merged;
            sum.definitions += add.size();
            if (write) {
                for (const QString& d : add) {
                    addDef.bind(1, id);
                    addDef.bind(2, d);
                    addDef.bind(3, sort);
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
        if (!write) {
            seen.insert(sort);
            continue;
        }
        addHead.bind(1, m.headword);
        addHead.bind(2, store::FoldKey(m.headword));
        addHead.bind(3, sort);
        addHead.bind(4, m.lastTestedOn);
        addHead.bind(5, m.tested);
        addHead.bind(6, m.correct);
        addHead.bind(7, m.lastOK);
        if (hasStreak)
            addHead.bind(8, m.streak);
        addHead.step();
        addHead.reset();
        const qint64 newId = sqlite3_last_insert_rowid(conn_->handle());
        for (const QString& d : m.definitions) {
            addDef.bind(1, newId);
            addDef.bind(2, d);
            addDef.bind(3, sort);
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
    if (tx) {
        store::RestoreKeyTriggers(conn_);
        tx->commit();
    }
    return sum;
}

} // namespace transfer
