/*
 * Reads, edits, adds and deletes rows of a recordset, sending each change to the base table it
 * belongs to. AddNew or Edit opens an edit buffer, setField fills it, and Update either inserts
 * the new row or passes the changed fields to writeRow; CancelUpdate drops the buffer. setValue
 * goes to writeRow directly, without the buffer. The keys held in the keyset tell which stored row
 * a position means, so inserts and deletes also change the keyset. Rows that have gone in the
 * meantime are reported as an EngineError.
 */
#include "store/Recordset.h"
#include "store/Transaction.h"

#include <algorithm>
#include <map>
#include <sqlite3.h>

namespace store {

// A value set in the open edit comes first. For a new row the rest comes from the buffer as well,
// since nothing is stored yet; for an existing row it comes from the stored row.
QVariant Recordset::field(const QString& name) const
{
    const int i = requireField(name);
    if (editMode_ == EditNone)
        const_cast<Recordset*>(this)->finishPlacing();
    if (editMode_ != EditNone && editSet_[size_t(i)])
        return editValues_[size_t(i)];
    // Unset fields of a new row are invalid variants, apart from the key, which AddNew puts in the
    // buffer without marking it as set.
    if (editMode_ == EditNew)
        return editValues_[size_t(i)];
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    auto* self = const_cast<Recordset*>(this);
    const auto* row = self->rowAt(pos_);
    if (!row)
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    return (*row)[size_t(i)];
}

void Recordset::setField(const QString& name, const QVariant& v)
{
    if (editMode_ == EditNone)
        throw EngineError(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int i = requireField(name);
    // A column without a base table, such as an expression, has nowhere to be written.
    if (columns_[size_t(i)].table.isEmpty())
        throw EngineError(errNotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(names_[i]));
    editValues_[size_t(i)] = v;
    editSet_[size_t(i)] = true;
}

void Recordset::AddNew()
{
    if (!isTable_)
        throw EngineError(errNotUpdatable, QStringLiteral("Cannot add rows to '%1'.").arg(source_));
    // Values of an edit still open are dropped, not saved.
    if (editMode_ != EditNone)
        CancelUpdate();
    editMode_ = EditNew;
    editValues_.assign(columns_.size(), QVariant());
    editSet_.assign(columns_.size(), false);
    // The new row's key is known at once, as the callers read it before Update.
    QString table = source_;
    // The key is one above both the highest stored key and the AUTOINCREMENT counter, so keys of
    // deleted rows are not used again. With rows up to 7 and a counter at 9 it is 10; with an
    // empty table and no counter row it is 1.
    Statement seq(conn_, QStringLiteral(
        "SELECT max(coalesce((SELECT max(%1) FROM %2), 0), "
        "coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?), 0)) + 1")
        .arg(QuoteIdentifier(tableKeyName_), quotedSource_));
    seq.bind(1, table);
    if (!seq.step())
        conn_->fail();
    newKey_ = seq.columnInt64(0);
    editValues_[size_t(keyColumns_[0])] = qlonglong(newKey_);
}

void Recordset::Edit()
{
    finishPlacing();
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    // Reading the row now makes a deleted one fail here, before the user of the recordset has set
    // any values.
    if (!rowAt(pos_))
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    editMode_ = EditExisting;
    editValues_.assign(columns_.size(), QVariant());
    editSet_.assign(columns_.size(), false);
}

// Touches only the buffer, so it does no harm when no edit is open. Update uses it too, to close
// an edit.
void Recordset::CancelUpdate()
{
    editMode_ = EditNone;
    editValues_.clear();
    editSet_.clear();
}

void Recordset::Update()
{
    if (editMode_ == EditNone)
        throw EngineError(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (editMode_ == EditNew) {
        QStringList cols, marks;
        std::vector<QVariant> binds;
        // The key is given explicitly, so that the stored row has the number callers read after
        // AddNew.
        cols << QuoteIdentifier(tableKeyName_);
        marks << QStringLiteral("?");
        binds.push_back(qlonglong(newKey_));
        for (size_t i = 0; i < columns_.size(); ++i) {
            // Unset fields are left out of the statement, so the table's own defaults apply
            // instead of NULL. The key is already the first column.
            if (!editSet_[i] || int(i) == keyColumns_[0])
                continue;
            cols << QuoteIdentifier(columns_[i].origin);
            marks << QStringLiteral("?");
            binds.push_back(editValues_[i]);
        }
        // Each write path here calls this before it prepares its writing statement.
        conn_->beforeWrite();
        Statement ins(conn_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quotedSource_, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
        for (size_t i = 0; i < binds.size(); ++i)
            ins.bind(int(i) + 1, binds[i]);
        ins.step();
        // The buffer is closed only after the insert has run, and the key joins the keyset only
        // once its row is stored.
        CancelUpdate();
        appendKey({newKey_});
        return;
    }
    // The set values are copied out because CancelUpdate clears the buffer. The edit is thus over
    // before writeRow starts, even if that throws. With no field set, writeRow returns without
    // writing or signalling.
    std::vector<std::pair<int, QVariant>> values;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (editSet_[i])
            values.emplace_back(int(i), editValues_[i]);
    const qint64 at = pos_;
    CancelUpdate();
    writeRow(at, values);
}

// Writes one cell at once, leaving the current position and any open edit alone.
void Recordset::setValue(long position, int index, const QVariant& v)
{
    if (index < 0 || index >= int(columns_.size()))
        throw EngineError(errInvalidArgument, QStringLiteral("Invalid argument."));
    if (columns_[size_t(index)].table.isEmpty())
        throw EngineError(errNotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(names_[index]));
    if (!rowAt(position))
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    writeRow(position, {{index, v}});
}

// Tells where a shown cell is stored: its table, the key column and key of its row there, and the
// column's own name in that table.
StoredCell Recordset::storedCell(long position, int index)
{
    const qint64* rowKeys = keysOfRow(position);
    if (index < 0 || index >= int(columns_.size()) || !rowKeys)
        throw EngineError(errInvalidArgument, QStringLiteral("Invalid argument."));
    const Column& c = columns_[size_t(index)];
    const auto target = std::find_if(keyTargets_.begin(), keyTargets_.end(),
                                     [&](const KeyTarget& t) { return t.table == c.table; });
    if (c.table.isEmpty() || target == keyTargets_.end())
        throw EngineError(errNotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(names_[index]));
    QVariant key;
    // A slot of 0 or more means the key is held in the keyset and needs no read. Otherwise it is
    // the value of a field of the row, such as a foreign key.
    if (target->slot >= 0) {
        key = qlonglong(rowKeys[target->slot]);
    } else {
        const auto* row = rowAt(position);
        if (!row)
            throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
        key = (*row)[size_t(target->viewColumn)];
    }
    return {c.table, target->column, key, c.origin};
}

void Recordset::writeRow(qint64 position, const std::vector<std::pair<int, QVariant>>& values)
{
    if (values.empty())
        return;
    // Each changed field goes to its base table's row, found by that table's
    // key among the source's fields: a stored query is updatable as it is.
    std::map<QString, std::vector<std::pair<int, QVariant>>> byTable;
    // Two fields of one table and one of another make two groups, and so two UPDATE statements.
    for (const auto& v : values)
        byTable[columns_[size_t(v.first)].table].push_back(v);
    // The key of each table to write, read before anything is written.
    std::map<QString, QVariant> keyOf;
    for (const auto& entry : byTable) {
        const QString& table = entry.first;
        const auto target = std::find_if(keyTargets_.begin(), keyTargets_.end(),
                                         [&](const KeyTarget& t) { return t.table == table; });
        if (target == keyTargets_.end())
            throw EngineError(errNotUpdatable,
                              QStringLiteral("Field '%1' is not updatable: its table's key is not part of '%2'.")
                                  .arg(names_[entry.second.front().first], source_));
        if (target->slot >= 0) {
            const qint64* rowKeys = keysOfRow(position);
            if (!rowKeys)
                throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
            keyOf[table] = qlonglong(rowKeys[target->slot]);
        } else {
            const auto* row = rowAt(position);
            if (!row)
                throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
            // This is the key from before the write. If the same call also changes the foreign key
            // field, the other table's fields still go to the row referred to until now.
            keyOf[table] = (*row)[size_t(target->viewColumn)];
        }
    }
    // The row's keys as they are now: a row far down the sheet, read from
    // its end, has them no longer once the write is made.
    const qint64* rowKeys = keysOfRow(position);
    if (!rowKeys)
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    const std::vector<qint64> written(rowKeys, rowKeys + stride());
    conn_->beforeWrite();
    // The commit is reached only when each table's UPDATE has found its row; a throw in the loop
    // leaves before it.
    Transaction tx(conn_);
    for (const auto& [table, fields] : byTable) {
        const auto target = std::find_if(keyTargets_.begin(), keyTargets_.end(),
                                         [&](const KeyTarget& t) { return t.table == table; });
        QStringList sets;
        for (const auto& f : fields)
            sets << QuoteIdentifier(columns_[size_t(f.first)].origin) + QLatin1String(" = ?");
        Statement up(conn_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(QuoteIdentifier(table), sets.join(QLatin1String(", ")),
                                     QuoteIdentifier(target->column)));
        // The placeholders follow the SET list and the key comes last: with two fields they are 1
        // and 2, and the key is 3.
        int b = 1;
        for (const auto& f : fields)
            up.bind(b++, f.second);
        up.bind(b, keyOf[table]);
        up.step();
        // SQLite counts a matched row even when the new values equal the old, so zero means no row
        // with this key was updated.
        if (sqlite3_changes(conn_->handle()) == 0)
            throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    }
    tx.commit();
    conn_->bumpGeneration();
    // The keys are recorded once however often the row is written; patchKeyset empties the list
    // after placing the changed rows.
    if (!movedKeys_.contains(written.data()))
        movedKeys_.append(written.data());
    // Signalled after the commit, so a listener that reads the row finds the stored values.
    Q_EMIT rowChanged(long(position));
}

void Recordset::Delete()
{
    finishPlacing();
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    // Only the row of the first key target is deleted; a row of another table shown beside it
    // stays.
    if (stride() != 1)
        throw EngineError(errNotUpdatable, QStringLiteral("Cannot delete rows of '%1'.").arg(source_));
    // The row leaves the keyset at once (the next becomes current), so the
    // keyset is read to its end first; the others' reads are only paused.
    if (reader_) {
        // While the keyset is still being read, the position may not hold to the end. The row's
        // key is kept, the rest is fetched, and the position is looked up again from the key.
        const std::vector<qint64> row = keyAt(pos_);
        if (row.empty())
            throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
        fetchAll();
        pos_ = keys_.find(row.data(), 0);
        if (pos_ < 0)
            throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    }
    conn_->beforeWrite();
    Statement del(conn_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                             .arg(QuoteIdentifier(keyTargets_[0].table), QuoteIdentifier(keyTargets_[0].column)));
    del.bind(1, keys_.key(pos_));
    del.step();
    if (sqlite3_changes(conn_->handle()) == 0)
        throw EngineError(errRecordDeleted, QStringLiteral("The record has been deleted."));
    conn_->bumpGeneration();
    // The deleted row leaves the keyset; the row after it becomes current.
    keys_.eraseRow(pos_);
    cache_.clear();
    // The signals come last, when keyset, cache and position agree, with the new count ahead of
    // the position.
    Q_EMIT keysFetched(long(keyCount()));
    Q_EMIT currentChanged(AbsolutePosition());
}

} // namespace store
