#include "store/EntrySet.h"
#include "store/EntryChecks.h"
#include "store/AnswerHistory.h"
#include "store/FileFacts.h"
#include "store/KeyRepair.h"
#include "store/EntryPut.h"
#include "store/TextKey.h"

#include <QHash>

#include <algorithm>

#include <sqlite3.h>

namespace store {

namespace {

// The headword keys are the connection's to make: an insert without them has
// them made, exactly as they were, by the connection's own triggers.
bool isKeyColumn(const QString& table, const QString& column)
{
    return (table == QLatin1String("Headwords") && column == QLatin1String("HeadwordKey"))
        || ((table == QLatin1String("Headwords") || table == QLatin1String("Definitions"))
            && column == QLatin1String("HeadwordSort"));
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuoteIdentifier(c);
    return quoted.join(QLatin1String(", "));
}

TableRows emptyRows(const ConnectionPtr& conn, const QString& table)
{
    TableRows t;
    t.table = table;
    t.columns = WritableColumns(conn, table);
    return t;
}

// Other tables whose rows belong to an entry by its ID and go with it: the
// answer history, where the file keeps one.
std::vector<TableRows> belongingShapes(const ConnectionPtr& conn)
{
    std::vector<TableRows> out;
    if (FileFacts::Probe(conn).answers)
        out.push_back(emptyRows(conn, QStringLiteral("Answers")));
    return out;
}

// A value bound as it was read: text stays text, a blob a blob.
void bindValue(Statement& st, int index, const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        if (sqlite3_bind_blob(st.get(), index, b.constData(), int(b.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            throw EngineError(SQLITE_ERROR, QStringLiteral("Cannot bind a value."));
        return;
    }
    st.bind(index, v);
}

// Reads rows of `t.table` matching `where` (one parameter) into `t`.
class RowReader {
public:
    RowReader(const ConnectionPtr& conn, const TableRows& shape, const QString& where)
        : st_(conn, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(columnList(shape.columns), QuoteIdentifier(shape.table), where)),
          width_(int(shape.columns.size()))
    {
    }
    // Appends the rows for `key` to `out`; returns how many.
    int read(const QVariant& key, std::vector<QVariantList>& out)
    {
        bindValue(st_, 1, key);
        return collect(out);
    }
    // The same for a statement of two parameters, a range of keys.
    int readRange(qint64 from, qint64 to, std::vector<QVariantList>& out)
    {
        st_.bind(1, from);
        st_.bind(2, to);
        return collect(out);
    }

private:
    int collect(std::vector<QVariantList>& out)
    {
        int n = 0;
        while (st_.step()) {
            QVariantList row;
            row.reserve(width_);
            for (int i = 0; i < width_; ++i)
                row << st_.column(i);
            out.push_back(std::move(row));
            ++n;
        }
        st_.reset();
        return n;
    }

    Statement st_;
    int width_;
};

class RowWriter {
public:
    RowWriter(const ConnectionPtr& conn, const TableRows& shape)
        : st_(conn, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QuoteIdentifier(shape.table), columnList(shape.columns),
                             QStringList(shape.columns.size(), QStringLiteral("?")).join(QLatin1String(", "))))
    {
    }
    void write(const QVariantList& row) { write(row, {}); }
    // With values for columns the shape has after the row's.
    void write(const QVariantList& row, std::initializer_list<QVariant> more)
    {
        int i = 0;
        for (; i < row.size(); ++i)
            bindValue(st_, i + 1, row[i]);
        for (const QVariant& v : more)
            bindValue(st_, ++i, v);
        st_.step();
        st_.reset();
    }

private:
    Statement st_;
};

// Rows of a table that belong to an entry (answers), whose own key is not
// the entry's: another entry's new row may have taken a key since, as an
// INTEGER PRIMARY KEY without AUTOINCREMENT reuses the highest one. Such a
// row comes back under a new key; one still there as it was (a file whose
// cascade does not delete them) is left as it is.
class BelongingWriter {
public:
    BelongingWriter(const ConnectionPtr& conn, const TableRows& shape) : conn_(conn), all_(conn, shape)
    {
        Statement info(conn, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
        info.bind(1, shape.table);
        int keys = 0;
        QString keyName;
        while (info.step()) {
            if (info.column(2).toInt() > 0) {
                ++keys;
                if (info.column(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    keyName = info.column(0).toString();
            }
        }
        key_ = keys == 1 ? int(shape.columns.indexOf(keyName)) : -1;
        if (key_ < 0)
            return;
        TableRows rest = shape;
        rest.columns.removeAt(key_);
        rest_ = std::make_unique<RowWriter>(conn, rest);
        same_ = std::make_unique<RowReader>(conn, shape, QuoteIdentifier(keyName) + QLatin1String(" = ?"));
    }
    void write(const QVariantList& row)
    {
        if (key_ >= 0) {
            std::vector<QVariantList> there;
            if (same_->read(row[key_], there) > 0) {
                if (sameRowOf(there.front(), row))
                    return;
                QVariantList rest = row;
                rest.removeAt(key_);
                rest_->write(rest);
                return;
            }
        }
        all_.write(row);
    }

private:
    static bool sameRowOf(const QVariantList& a, const QVariantList& b);
    ConnectionPtr conn_;
    RowWriter all_;
    int key_ = -1;
    std::unique_ptr<RowWriter> rest_;
    std::unique_ptr<RowReader> same_;
};

class Exists {
public:
    Exists(const ConnectionPtr& conn, const QString& table, const QString& column)
        : st_(conn, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QuoteIdentifier(table), QuoteIdentifier(column)))
    {
    }
    bool operator()(const QVariant& key)
    {
        bindValue(st_, 1, key);
        const bool found = st_.step();
        st_.reset();
        return found;
    }

private:
    Statement st_;
};

class Deleter {
public:
    Deleter(const ConnectionPtr& conn, const QString& table, const QString& column)
        : st_(conn, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QuoteIdentifier(table), QuoteIdentifier(column)))
    {
    }
    void operator()(const QVariant& key)
    {
        bindValue(st_, 1, key);
        st_.step();
        st_.reset();
    }

private:
    Statement st_;
};

// Deletes the rows of the entries whose IDs are from..to.
class RangeDeleter {
public:
    RangeDeleter(const ConnectionPtr& conn, const QString& table)
        : st_(conn, QStringLiteral("DELETE FROM %1 WHERE ID BETWEEN ?1 AND ?2").arg(QuoteIdentifier(table)))
    {
    }
    void operator()(qint64 from, qint64 to)
    {
        st_.bind(1, from);
        st_.bind(2, to);
        st_.step();
        st_.reset();
    }

private:
    Statement st_;
};

// Rows compared as stored: the same type and the same value.
bool sameRow(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull() || a[i].typeId() != b[i].typeId() || a[i] != b[i])
            return false;
    }
    return true;
}

bool BelongingWriter::sameRowOf(const QVariantList& a, const QVariantList& b) { return sameRow(a, b); }

Refusal refusal(const QString& headword)
{
    return Refusal{headword.isEmpty() ? QStringLiteral("?") : headword};
}

// The definitions of `set` by their entry, for checking them entry by entry.
QHash<qint64, std::vector<int>> definitionsByEntry(const EntrySet& set)
{
    QHash<qint64, std::vector<int>> out;
    const int idCol = set.definitions.column(QStringLiteral("ID"));
    for (int i = 0; i < int(set.definitions.rows.size()); ++i)
        out[set.definitions.rows[size_t(i)][idCol].toLongLong()].push_back(i);
    return out;
}

QHash<qint64, int> definitionsById(const EntrySet& set)
{
    QHash<qint64, int> out;
    const int defCol = set.definitions.column(QStringLiteral("DefID"));
    for (int i = 0; i < int(set.definitions.rows.size()); ++i)
        out.insert(set.definitions.rows[size_t(i)][defCol].toLongLong(), i);
    return out;
}

bool tick(const StepProgress& progress, qint64 done, qint64 total)
{
    return !progress || (done & 1023) != 0 || progress(done, total);
}

} // namespace

QString EntrySet::firstHeadword() const
{
    const int h = heads.column(QStringLiteral("Headword"));
    return heads.rows.empty() || h < 0 ? QString() : heads.rows.front()[h].toString();
}

namespace {

// Reads the rows of `shape.table` whose ID is one of the sorted `ids`. IDs
// close together (an import's, which are one run) are read as one range in
// key order, skipping what lies between; scattered ones one by one. At 100k
// entries the range is read in a tenth of the time.
void readById(const ConnectionPtr& conn, TableRows& shape, const std::vector<qint64>& ids, const QString& order)
{
    if (ids.empty())
        return;
    const int idCol = shape.column(QStringLiteral("ID"));
    if (ids.size() > 16 && ids.back() - ids.front() < qint64(ids.size()) * 2) {
        RowReader range(conn, shape, QStringLiteral("ID BETWEEN ?1 AND ?2 ORDER BY ID") + order);
        std::vector<QVariantList> rows;
        range.readRange(ids.front(), ids.back(), rows);
        for (QVariantList& row : rows)
            if (std::binary_search(ids.begin(), ids.end(), row[idCol].toLongLong()))
                shape.rows.push_back(std::move(row));
        return;
    }
    RowReader one(conn, shape, QStringLiteral("ID = ?") + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ID") + order));
    for (qint64 id : ids)
        one.read(id, shape.rows);
}

} // namespace

QStringList WritableColumns(const ConnectionPtr& conn, const QString& table)
{
    QStringList out;
    // table_info lists no generated column, which an insert may not name.
    Statement st(conn, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    st.bind(1, table);
    while (st.step()) {
        const QString name = st.column(0).toString();
        if (!isKeyColumn(table, name))
            out << name;
    }
    return out;
}

EntrySet ReadEntries(const ConnectionPtr& conn, const std::vector<qint64>& entryIds,
                     const std::vector<qint64>& looseDefIds)
{
    EntrySet set;
    set.heads = emptyRows(conn, QStringLiteral("Headwords"));
    set.definitions = emptyRows(conn, QStringLiteral("Definitions"));
    set.belonging = belongingShapes(conn);
    std::vector<qint64> ids = entryIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    readById(conn, set.heads, ids, QString());
    // Only entries that are there: their definitions, in DefID order.
    std::vector<qint64> present;
    const int idCol = set.heads.column(QStringLiteral("ID"));
    for (const QVariantList& row : set.heads.rows)
        present.push_back(row[idCol].toLongLong());
    readById(conn, set.definitions, present, QStringLiteral(", DefID"));
    for (TableRows& t : set.belonging)
        readById(conn, t, present, QString());
    RowReader loose(conn, set.definitions, QStringLiteral("DefID = ?"));
    for (qint64 defId : looseDefIds)
        if (loose.read(defId, set.definitions.rows) > 0)
            set.loose.push_back(defId);
    return set;
}

Refusal TakeEntries(const ConnectionPtr& conn, const EntrySet& expected, EntrySet& taken, const StepProgress& progress)
{
    return TakeEntries(conn, ChecksOf(expected), taken, progress);
}

Refusal TakeEntries(const ConnectionPtr& conn, const EntryChecks& expected, EntrySet& taken, const StepProgress& progress)
{
    conn->beforeWrite();
    // The file's columns must be the ones the step read: compared by name.
    if (WritableColumns(conn, QStringLiteral("Headwords")) != expected.headColumns
        || WritableColumns(conn, QStringLiteral("Definitions")) != expected.definitionColumns)
        return refusal(expected.firstHeadword());

    std::vector<qint64> ids, looseIds;
    ids.reserve(expected.entries.size());
    for (const EntryChecks::Entry& e : expected.entries)
        ids.push_back(e.id);
    for (const EntryChecks::Loose& l : expected.loose)
        looseIds.push_back(l.defId);
    // What is there now, read before anything is deleted and kept for
    // putting back; the checks compare its digests with the step's.
    taken = ReadEntries(conn, ids, looseIds);
    {
        const EntryChecks now = ChecksOf(taken);
        QHash<qint64, size_t> have;
        have.reserve(qsizetype(now.entries.size()));
        for (size_t i = 0; i < now.entries.size(); ++i)
            have.insert(now.entries[i].id, i);
        for (const EntryChecks::Entry& want : expected.entries) {
            const QString headword = want.headword.toString();
            const auto at = have.constFind(want.id);
            if (at == have.constEnd())
                return refusal(headword);
            const EntryChecks::Entry& there = now.entries[*at];
            if (there.headword.typeId() != want.headword.typeId() || there.headword.toString() != headword
                || !(there.definitions == want.definitions))
                return refusal(headword);
        }
        QHash<qint64, size_t> haveLoose;
        for (size_t i = 0; i < now.loose.size(); ++i)
            haveLoose.insert(now.loose[i].defId, i);
        for (const EntryChecks::Loose& want : expected.loose) {
            const auto at = haveLoose.constFind(want.defId);
            if (at == haveLoose.constEnd() || !(now.loose[*at].row == want.row))
                return refusal(HeadwordOf(conn, want.entry).value_or(QString()));
        }
    }

    std::vector<Deleter> otherDeletes;
    std::vector<RangeDeleter> otherRanges;
    for (const TableRows& t : taken.belonging) {
        otherDeletes.emplace_back(conn, t.table, QStringLiteral("ID"));
        otherRanges.emplace_back(conn, t.table);
    }
    Deleter deleteHead(conn, QStringLiteral("Headwords"), QStringLiteral("ID"));
    Deleter deleteDefsOf(conn, QStringLiteral("Definitions"), QStringLiteral("ID"));
    Deleter deleteDef(conn, QStringLiteral("Definitions"), QStringLiteral("DefID"));
    RangeDeleter headRange(conn, QStringLiteral("Headwords"));
    RangeDeleter defsRange(conn, QStringLiteral("Definitions"));
    const qint64 total = qint64(ids.size() + looseIds.size());
    qint64 done = 0;
    for (qint64 defId : looseIds) {
        deleteDef(defId);
        if (!tick(progress, ++done, total))
            throw StepCancelled();
    }
    // Entries whose IDs follow one another (an import's) go up to a
    // thousand at a time, each table by the range of their IDs, which holds
    // no other entry: 100k entries in half the time of one by one.
    std::vector<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (size_t i = 0; i < sorted.size();) {
        size_t end = i + 1;
        while (end < sorted.size() && end - i < 1024 && sorted[end] == sorted[end - 1] + 1)
            ++end;
        if (end - i > 1) {
            for (RangeDeleter& d : otherRanges)
                d(sorted[i], sorted[end - 1]);
            defsRange(sorted[i], sorted[end - 1]);
            headRange(sorted[i], sorted[end - 1]);
        } else {
            for (Deleter& d : otherDeletes)
                d(sorted[i]);
            // The file's own trigger deletes the definitions too; a file
            // without it must not keep them.
            deleteDefsOf(sorted[i]);
            deleteHead(sorted[i]);
        }
        const qint64 before = done;
        done += qint64(end - i);
        if (progress && (done >> 10) != (before >> 10) && !progress(done, total))
            throw StepCancelled();
        i = end;
    }
    conn->bumpGeneration();
    return {};
}

Refusal PutEntries(const ConnectionPtr& conn, const EntrySet& set, const StepProgress& progress)
{
    conn->beforeWrite();
    if (WritableColumns(conn, QStringLiteral("Headwords")) != set.heads.columns
        || WritableColumns(conn, QStringLiteral("Definitions")) != set.definitions.columns)
        return refusal(set.firstHeadword());
    const int idCol = set.heads.column(QStringLiteral("ID"));
    const int headCol = set.heads.column(QStringLiteral("Headword"));
    const int defIdCol = set.definitions.column(QStringLiteral("DefID"));
    const int defEntryCol = set.definitions.column(QStringLiteral("ID"));
    const auto byEntry = definitionsByEntry(set);
    const auto byDefId = definitionsById(set);

    Exists headExists(conn, QStringLiteral("Headwords"), QStringLiteral("ID"));
    Exists defExists(conn, QStringLiteral("Definitions"), QStringLiteral("DefID"));
    // A large put (the redo of an import) stores each headword with its keys
    // and each of its definitions with its sort key, made as the connection's
    // triggers make them, with those triggers set aside until the end (a
    // rollback brings them back), a thousand entries a statement (EntryPut):
    // row by row, each followed by an update of its keys, the redo of a 100k
    // import took three times its undo.
    const bool keyed = PutsKeys(conn, set);
    if (keyed)
        SuspendKeyTriggers(conn);
    RowWriter heads(conn, set.heads);
    RowWriter defs(conn, set.definitions);
    std::vector<BelongingWriter> others;
    for (const TableRows& t : set.belonging)
        others.emplace_back(conn, t);
    // The rows other tables hold, by entry.
    std::vector<QHash<qint64, std::vector<int>>> otherRows(set.belonging.size());
    for (size_t t = 0; t < set.belonging.size(); ++t) {
        const int c = set.belonging[t].column(QStringLiteral("ID"));
        for (int i = 0; i < int(set.belonging[t].rows.size()); ++i)
            otherRows[t][set.belonging[t].rows[size_t(i)][c].toLongLong()].push_back(i);
    }
    // A table the file no longer has (or has anew) is not written.
    std::vector<bool> otherHere;
    for (const TableRows& t : set.belonging)
        otherHere.push_back(WritableColumns(conn, t.table) == t.columns);

    const qint64 total = qint64(set.heads.rows.size() + set.loose.size());
    qint64 done = 0;
    // The entries by INSERT ... SELECT, each chunk's checked first, or one
    // by one.
    auto belongingOf = [&](qint64 id) {
        for (size_t t = 0; t < others.size(); ++t)
            if (otherHere[t])
                for (int i : otherRows[t].value(id))
                    others[t].write(set.belonging[t].rows[size_t(i)]);
    };
    if (keyed) {
        if (const Refusal r = PutKeyed(conn, set, byEntry, [&](const QVariant& id) { return headExists(id); },
                                       [&](const QVariant& id) { return defExists(id); }, belongingOf, progress, done, total))
            return r;
    }
    for (const QVariantList& row : set.heads.rows) {
        if (keyed)
            break;
        const qint64 id = row[idCol].toLongLong();
        if (headExists(id))
            return refusal(row[headCol].toString());
        heads.write(row);
        for (int i : byEntry.value(id)) {
            const QVariantList& d = set.definitions.rows[size_t(i)];
            if (defExists(d[defIdCol]))
                return refusal(row[headCol].toString());
            defs.write(d);
        }
        belongingOf(id);
        if (!tick(progress, ++done, total))
            throw StepCancelled();
    }
    for (qint64 defId : set.loose) {
        const QVariantList& d = set.definitions.rows[size_t(byDefId.value(defId))];
        const qint64 entry = d[defEntryCol].toLongLong();
        if (!headExists(entry) || defExists(defId))
            return refusal(HeadwordOf(conn, entry).value_or(QString()));
        // Its entry's key is the file's: the trigger copies it.
        defs.write(d);
        if (!tick(progress, ++done, total))
            throw StepCancelled();
    }
    if (keyed)
        RestoreKeyTriggers(conn);
    conn->bumpGeneration();
    return {};
}

bool SwapCell(const ConnectionPtr& conn, const StoredCell& cell, const QVariant& from, const QVariant& to)
{
    conn->beforeWrite();
    Statement up(conn, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 IS ?")
                           .arg(QuoteIdentifier(cell.table), QuoteIdentifier(cell.column), QuoteIdentifier(cell.keyColumn)));
    bindValue(up, 1, to);
    bindValue(up, 2, cell.key);
    bindValue(up, 3, from);
    up.step();
    conn->bumpGeneration();
    return sqlite3_changes(conn->handle()) == 1;
}

std::optional<QString> HeadwordOf(const ConnectionPtr& conn, qint64 entryId)
{
    Statement st(conn, QStringLiteral("SELECT Headword FROM Headwords WHERE ID = ?"));
    st.bind(1, entryId);
    if (!st.step())
        return std::nullopt;
    return st.column(0).toString();
}

} // namespace store
