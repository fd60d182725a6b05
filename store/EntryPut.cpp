/*
 * Puts large sets of entries into the file together with headword keys computed here. PutsKeys
 * tells whether a set and the file's tables allow it; PutKeyed relies on that answer and does not
 * check again. It lays the definitions out entry by entry, exposes the rows in memory to SQL
 * through two RowsTable objects and copies them with INSERT ... SELECT, batch by batch. It rolls
 * nothing back itself: after a refusal or StepCancelled, undoing the batches already put is left
 * to the caller.
 */
#include "store/EntryPut.h"
#include "store/RowsTable.h"
#include "store/TextKey.h"

#include <algorithm>

namespace store {

namespace {

// Puts of this many entries give the headword keys themselves.
constexpr size_t kKeyedFrom = 1000;

// An empty headword becomes "?", so that the refusal still has something to show.
Refusal refused(const QString& headword)
{
    return Refusal{headword.isEmpty() ? QStringLiteral("?") : headword};
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuoteIdentifier(c);
    return quoted.join(QLatin1String(", "));
}

} // namespace

bool PutsKeys(const ConnectionPtr& conn, const EntrySet& set)
{
    if (set.heads.rows.size() < kKeyedFrom)
        return false;
    const int headCol = set.heads.column(QStringLiteral("Headword"));
    // PutKeyed computes the keys from text, so a single headword that is NULL, a number or a blob
    // rules the whole set out.
    for (const QVariantList& row : set.heads.rows)
        if (row[headCol].typeId() != QMetaType::QString)
            return false;
    // hidden = 0 picks ordinary columns; generated ones are marked otherwise and cannot be
    // inserted into.
    Statement keys(conn, QStringLiteral(
        "SELECT count(*) FROM pragma_table_xinfo('Headwords') WHERE name IN ('HeadwordKey', 'HeadwordSort') AND hidden = 0 "
        "UNION ALL SELECT count(*) FROM pragma_table_xinfo('Definitions') WHERE name = 'HeadwordSort' AND hidden = 0"));
    // The first row must count both key columns of Headwords, the second the one of Definitions.
    return keys.step() && keys.columnInt64(0) == 2 && keys.step() && keys.columnInt64(0) == 1;
}

Refusal PutKeyed(const ConnectionPtr& conn, const EntrySet& set, const QHash<qint64, std::vector<int>>& byEntry,
                 const std::function<bool(const QVariant&)>& headExists,
                 const std::function<bool(const QVariant&)>& defExists, const std::function<void(qint64)>& belongingOf,
                 const StepProgress& progress, qint64& done, qint64 total)
{
    const int idCol = set.heads.column(QStringLiteral("ID"));
    const int headCol = set.heads.column(QStringLiteral("Headword"));
    const int defIdCol = set.definitions.column(QStringLiteral("DefID"));
    const size_t n = set.heads.rows.size();
    std::vector<size_t> headOrder(n), defOrder;
    std::vector<size_t> defStart(n + 1);
    defOrder.reserve(set.definitions.rows.size());
    // Puts each entry's definitions side by side in defOrder, those of entry h at [defStart[h],
    // defStart[h + 1]). Entries with 2, 0 and 3 definitions give defStart 0, 2, 2, 5, so a run of
    // entries is also one run of definitions.
    for (size_t h = 0; h < n; ++h) {
        headOrder[h] = h;
        defStart[h] = defOrder.size();
        for (int i : byEntry.value(set.heads.rows[h][idCol].toLongLong()))
            defOrder.push_back(size_t(i));
    }
    defStart[n] = defOrder.size();
    // For a width of 3 this selects c0, c1, c2; the two parameters are the first place of a batch
    // and the place just past its last.
    auto select = [](qsizetype width, const char* from) {
        QStringList values;
        for (qsizetype i = 0; i < width; ++i)
            values << QStringLiteral("c%1").arg(i);
        return QStringLiteral("SELECT %1 FROM %2 WHERE first = ?1 AND past = ?2")
            .arg(values.join(QLatin1String(", ")), QLatin1String(from));
    };
    // The key columns come last, in the order the loop below pushes the keys: HeadwordKey, then
    // HeadwordSort. The extra counts 2 and 1 given to the tables must match.
    const QStringList headColumns = set.heads.columns + QStringList{QStringLiteral("HeadwordKey"), QStringLiteral("HeadwordSort")};
    const QStringList defColumns = set.definitions.columns + QStringList{QStringLiteral("HeadwordSort")};
    RowsTable headRows(conn->handle(), "quillon_put_headwords", set.heads.rows, std::move(headOrder), 2,
                       int(headColumns.size()));
    // defOrder is not moved as headOrder is, because the loop still reads it.
    RowsTable defRows(conn->handle(), "quillon_put_definitions", set.definitions.rows, defOrder, 1,
                      int(defColumns.size()));
    Statement putHeads(conn, QStringLiteral("INSERT INTO Headwords (%1) ").arg(columnList(headColumns))
                                 + select(headColumns.size(), "quillon_put_headwords"));
    Statement putDefs(conn, QStringLiteral("INSERT INTO Definitions (%1) ").arg(columnList(defColumns))
                                + select(defColumns.size(), "quillon_put_definitions"));
    for (size_t a = 0; a < n; a += 1024) {
        const size_t b = std::min(n, a + 1024);
        std::vector<QString> headKeys, defKeys;
        headKeys.reserve((b - a) * 2);
        defKeys.reserve(defStart[b] - defStart[a]);
        for (size_t h = a; h < b; ++h) {
            const QVariantList& row = set.heads.rows[h];
            // A whole batch is checked before any of it is inserted, so a clash refuses it with no
            // row of that batch written.
            if (headExists(row[idCol]))
                return refused(row[headCol].toString());
            for (size_t k = defStart[h]; k < defStart[h + 1]; ++k)
                if (defExists(set.definitions.rows[defOrder[k]][defIdCol]))
                    return refused(row[headCol].toString());
            // The sort key ends in the folded headword, after a U+0001.
            const QString headword = row[headCol].toString();
            const QString sortKey = SortKey(headword);
            // Taking the tail saves folding the headword again: if the separator is at place 3,
            // the key starts at 4. A headword that itself contains U+0001 makes the first one
            // found unreliable, so FoldKey is called instead.
            const qsizetype cut = headword.contains(QChar(0x0001)) ? -1 : sortKey.indexOf(QChar(0x0001));
            headKeys.push_back(cut >= 0 ? sortKey.mid(cut + 1) : FoldKey(headword));
            headKeys.push_back(sortKey);
            for (size_t k = defStart[h]; k < defStart[h + 1]; ++k)
                defKeys.push_back(sortKey);
        }
        // The keys must be in place before the statements run, since the INSERTs read them along
        // with the rows: two strings an entry here, one a definition below.
        headRows.setExtra(a, std::move(headKeys));
        defRows.setExtra(defStart[a], std::move(defKeys));
        putHeads.bind(1, qint64(a));
        putHeads.bind(2, qint64(b));
        putHeads.step();
        // Reset before the next round, as SQLite refuses to bind to a statement that is still
        // running.
        putHeads.reset();
        putDefs.bind(1, qint64(defStart[a]));
        putDefs.bind(2, qint64(defStart[b]));
        putDefs.step();
        putDefs.reset();
        for (size_t h = a; h < b; ++h)
            belongingOf(set.heads.rows[h][idCol].toLongLong());
        const qint64 before = done;
        done += qint64(b - a);
        // Reports when `done` passes a multiple of 1024: from 1024 to 2048 it does, from 2048 to
        // 2500 it does not. A false answer from `progress` cancels the step.
        if (progress && (done >> 10) != (before >> 10) && !progress(done, total))
            throw StepCancelled();
    }
    return {};
}

} // namespace store
