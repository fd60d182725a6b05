#include "app/VocabModel.h"

#include "store/Engine.h"

#include <QTimer>

#include <climits>

namespace {
// Keys read per request of the view when it scrolls past the rows known so
// far: a few milliseconds of reading even at a million rows.
constexpr long FetchBatch = 2000;
// Rows announced to the view at a time. Every announcement costs the view
// time in proportion to all the rows it has (QHeaderView lays out every
// section again) and to the rows announced, so keys that arrive at once are
// shown over several passes of the event loop. Measured with a fixed-size
// header at 8-10 million rows: 250000 at a time cost 14-20 ms a step, 100000
// cost 10-15 ms, under one frame. The same where the whole length is known
// from the file's index before the keys: one step of 10 million cost 60-77 ms.
constexpr int GrowStep = 100000;
} // namespace

VocabModel::VocabModel(QObject* parent) : QAbstractTableModel(parent)
{
    growTimer_.setSingleShot(true);
    growTimer_.setInterval(0);
    connect(&growTimer_, &QTimer::timeout, this, &VocabModel::growStep);
}

void VocabModel::setDataSource(store::DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &store::DataSource::refreshed, this, &VocabModel::attach);
    attach();
}

void VocabModel::attach()
{
    beginResetModel();
    readFailed_ = false;
    if (rs_)
        disconnect(rs_, nullptr, this, nullptr);
    rs_ = source_ ? source_->recordset() : nullptr;
    names_ = rs_ ? rs_->fieldNames() : QStringList();
    columns_ = int(names_.size());
    rows_ = rs_ ? int(std::min<long>(rs_->RecordCount(), INT_MAX)) : 0;
    target_ = rows_;
    if (rs_) {
        connect(rs_, &store::Recordset::keysFetched, this, &VocabModel::onKeysFetched);
        connect(rs_, &store::Recordset::rowChanged, this, &VocabModel::onRowChanged);
        connect(rs_, &QObject::destroyed, this, &VocabModel::onRecordsetDestroyed);
    }
    endResetModel();
    Q_EMIT recordsetReplaced();
}

void VocabModel::onRecordsetDestroyed()
{
    // A data source pointed at another file drops its recordset without a
    // refresh: show nothing rather than rows of a cursor that is gone.
    beginResetModel();
    rs_ = nullptr;
    names_.clear();
    columns_ = 0;
    rows_ = 0;
    target_ = 0;
    endResetModel();
    Q_EMIT recordsetReplaced();
}

void VocabModel::onKeysFetched(long)
{
    const int n = rs_ ? int(std::min<long>(rs_->RecordCount(), INT_MAX)) : 0;
    target_ = n;
    if (n < rows_) {
        // A row left the keyset (a delete through this recordset), or the
        // length counted from the index no longer holds.
        beginResetModel();
        rows_ = n;
        endResetModel();
    } else if (n == rows_) {
        // The same rows, more of their keys read: rows shown blank (the
        // sheet's length was known before its keys) are painted again. Not
        // dataChanged: no value changed, and it would give an open cell
        // editor the stored text over what is being typed.
        Q_EMIT keysArrived();
    } else if (n - rows_ <= GrowStep) {
        growTo(n);
    } else {
        growStep();
    }
}

void VocabModel::growTo(int n)
{
    if (n <= rows_)
        return;
    beginInsertRows(QModelIndex(), rows_, n - 1);
    rows_ = n;
    endInsertRows();
}

void VocabModel::growStep()
{
    growTo(std::min(target_, rows_ + GrowStep));
    if (rows_ < target_ && !growTimer_.isActive())
        growTimer_.start();
}

void VocabModel::catchUp()
{
    growTo(target_);
}

void VocabModel::onRowChanged(long)
{
    // A headword is shown on every row of its entry, and the recordset drops
    // its cached rows on every write, so every visible row may show new text.
    if (rows_ > 0 && columns_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

int VocabModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int VocabModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

bool VocabModel::isHiddenColumn(int column) const
{
    if (column < 0 || column >= columns_)
        return true;
    return column >= 2 || (rs_ && rs_->isKeyField(column));
}

QVariant VocabModel::data(const QModelIndex& index, int role) const
{
    if (!rs_ || !index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // A row whose keys are not read yet is blank until they come (the sheet
    // knows its length before it has every key): a paint never waits for
    // the keyset. Other rows read one row by key, or find it in the cache.
    if (!rs_->hasKeyAt(index.row()))
        return QVariant();
    QVariant v;
    try {
        v = rs_->value(long(index.row()), index.column());
    } catch (const store::EngineError& e) {
        // Asked while painting: the cell shows empty, and the failure is told
        // once per recordset rather than once per cell.
        if (!readFailed_) {
            readFailed_ = true;
            Q_EMIT const_cast<VocabModel*>(this)->engineFailed(e.number, e.description);
        }
        return QVariant();
    }
    if (role == Qt::EditRole && v.isNull())
        return QString();
    return v;
}

QVariant VocabModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columns_ ? QVariant(names_[section]) : QVariant();
    // The record selector column carries no row numbers.
    return QVariant();
}

Qt::ItemFlags VocabModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!isHiddenColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool VocabModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!rs_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_ || index.column() >= columns_
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const long row = index.row();
    const QVariant old = rs_->value(row, index.column());
    // An editor closed without a change writes nothing: a write reads the
    // rest of every open keyset first, which is not free at a million rows.
    if (!old.isNull() && old.typeId() == QMetaType::QString && old.toString() == value.toString())
        return true;
    store::StoredCell cell;
    QString headword;
    try {
        cell = rs_->storedCell(row, index.column());
        headword = rs_->value(row, 0).toString();
        rs_->setValue(row, index.column(), value.toString());
    } catch (const store::EngineError& e) {
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        Q_EMIT editRefused(index, value.toString(), e.number, e.description);
        return false;
    }
    Q_EMIT cellStored(cell, old, value.toString(), headword);
    return true;
}

bool VocabModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && rs_ && (rows_ < target_ || (!rs_->isComplete() && !rs_->lengthKnown()));
}

void VocabModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !rs_ || fetchPending_)
        return;
    // The keys arrive on the next pass of the event loop, never while the
    // caller (a view laying out, a model reset being announced) is still
    // inside its own notification.
    fetchPending_ = true;
    QMetaObject::invokeMethod(this, &VocabModel::fetchBatch, Qt::QueuedConnection);
}

void VocabModel::fetchBatch()
{
    fetchPending_ = false;
    if (rows_ < target_) {
        catchUp();
        return;
    }
    if (!rs_ || rs_->isComplete())
        return;
    try {
        rs_->fetchMore(FetchBatch);
    } catch (const store::EngineError& e) {
        // The file changed under the cursor (another program): the rows read
        // so far stay; the next refresh reads it anew.
        Q_EMIT engineFailed(e.number, e.description);
    }
}
