#include "app/VocabModel.h"

#include "store/Engine.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// Keys read per request of the view when it scrolls past the rows known so
// far: a few milliseconds of reading even at a million rows.
constexpr long FetchBatch = 2000;
// Every insertion costs the view time in proportion to all the rows it has
// (QHeaderView lays out every section again) and to the rows inserted, so
// rows are shown over several passes of the event loop, each step sized from
// the last one's time to stay within this budget, half a frame. Measured with
// Qt 6.4 in the main window: the layout of every section about 0.5 ms at a
// million rows and 6 ms at ten million, each row inserted 8-15 ns more; the
// steps settle near 220,000 rows at a million and 150,000 at ten million
// (the header alone, with a fixed size per section: 6.3 ms and 15 ns).
constexpr double StepBudgetMs = 8.0;
constexpr int FirstStep = 100000;
constexpr int MinStep = 10000;
constexpr int MaxStep = 4000000;
constexpr int FrameMs = 16;
// Between two steps the window has a few milliseconds for its other work:
// the keys handed over, a find asking again, input and paint. Back to back
// at ten million rows, a quick find's match near the start was shown in 31 ms
// rather than 18.
constexpr int StepGapMs = 4;
} // namespace

VocabModel::VocabModel(QObject* parent) : QAbstractTableModel(parent)
{
    growTimer_.setSingleShot(true);
    growTimer_.setInterval(StepGapMs);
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
    const int n = rs_ ? int(std::min<long>(rs_->RecordCount(), INT_MAX)) : 0;
    runs_.reset(n, n);
    step_ = FirstStep;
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
    runs_.reset(0, 0);
    endResetModel();
    Q_EMIT recordsetReplaced();
}

void VocabModel::onKeysFetched(long)
{
    const int n = rs_ ? int(std::min<long>(rs_->RecordCount(), INT_MAX)) : 0;
    if (n < runs_.rows() || (runs_.hasGap() && n != runs_.target())) {
        // A row left the keyset (a delete through this recordset), or the
        // length counted from the index no longer holds, or rows were added
        // while a tail or a middle run is shown: their rows are no longer
        // where they were, and the rows shown are the first ones again.
        beginResetModel();
        runs_.reset(n, std::min(runs_.head(), n));
        endResetModel();
        if (runs_.rows() < n && !growTimer_.isActive())
            growTimer_.start();
        Q_EMIT rowsReset();
        return;
    }
    const bool same = n == runs_.target();
    if (!runs_.hasGap())
        runs_.reset(n, runs_.head());
    if (same && runs_.rows() == n) {
        // The same rows, more of their keys read: rows shown blank (the
        // sheet's length was known before its keys) are painted again. Not
        // dataChanged: no value changed, and it would give an open cell
        // editor the stored text over what is being typed.
        Q_EMIT keysArrived();
        return;
    }
    if (same)
        Q_EMIT keysArrived();
    // Keys read from the start are shown at once, up to a step. A length
    // counted from the index grows on the timer: the pass that brought it
    // (Ctrl+End waiting for the count) shows its own row first.
    if (!runs_.hasGap() && !rs_->lengthKnown() && n - runs_.rows() <= step_)
        growTo(n);
    else if (!growTimer_.isActive())
        growTimer_.start();
}

bool VocabModel::lengthFixed() const
{
    return rs_ && (rs_->lengthKnown() || rs_->isComplete());
}

void VocabModel::growHead(int count)
{
    count = int(std::min<long>(count, runs_.gapAfterHead()));
    if (count <= 0)
        return;
    beginInsertRows(QModelIndex(), runs_.head(), runs_.head() + count - 1);
    runs_.growHead(count);
    endInsertRows();
}

void VocabModel::growTo(int n)
{
    growHead(n - runs_.head());
}

void VocabModel::growStep()
{
    growTimer_.setInterval(StepGapMs);
    if (runs_.rows() >= runs_.target())
        return;
    // Up to the next run shown at most: the head takes it in, and the next
    // step goes on from its end.
    const int count = int(std::min<long>(step_, runs_.gapAfterHead()));
    QElapsedTimer t;
    t.start();
    growHead(count);
    // The next step is sized from this one's time (the view's work included),
    // never more than half as large again or less than half of it: a step
    // costs more than its share once the header's room for its sections is
    // copied to a larger block.
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (count == step_) {
        const double factor = ms > 0.01 ? std::clamp(StepBudgetMs / ms, 0.5, 1.5) : 1.5;
        step_ = int(std::clamp(double(step_) * factor, double(MinStep), double(MaxStep)));
    }
    if (runs_.rows() < runs_.target() && !growTimer_.isActive())
        growTimer_.start();
}

void VocabModel::catchUp()
{
    // The head grows up to each run shown below it in turn, which takes it in.
    while (runs_.rows() < runs_.target() && runs_.gapAfterHead() > 0)
        growHead(int(runs_.gapAfterHead()));
}

int VocabModel::reveal(long record, int page)
{
    if (record < 0 || record >= runs_.target())
        return -1;
    if (const int v = viewRow(record); v >= 0)
        return v;
    // A gap of a few thousand rows costs the header a fraction of a
    // millisecond: shown whole, the sheet has no seam to scroll over.
    if (!lengthFixed() || runs_.target() - runs_.rows() <= MinStep) {
        catchUp();
        return viewRow(record);
    }
    // The fewer rows inserted (or removed), the less the view's header pays:
    // every row of a middle run shown elsewhere costs as much to remove as a
    // row to insert, so a far second jump replaces a small run and widens
    // one that would cost more to remove than the rows between.
    const SheetRuns::Step step = runs_.plan(record, page);
    if (step.kind == SheetRuns::Kind::None)
        return viewRow(record);
    if (step.kind == SheetRuns::Kind::ReplaceMid) {
        beginRemoveRows(QModelIndex(), runs_.head(), runs_.head() + runs_.mid() - 1);
        runs_.dropMid();
        endRemoveRows();
    }
    const int at = runs_.insertionRow(step);
    beginInsertRows(QModelIndex(), at, at + step.count - 1);
    runs_.apply(step);
    endInsertRows();
    // The page jumped to is painted before the next step grows the rows
    // above it.
    if (runs_.rows() < runs_.target())
        growTimer_.start(FrameMs);
    return viewRow(record);
}

void VocabModel::onRowChanged(long)
{
    // A headword is shown on every row of its entry, and the recordset drops
    // its cached rows on every write, so every visible row may show new text.
    if (runs_.rows() > 0 && columns_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(runs_.rows() - 1, columns_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

int VocabModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : runs_.rows();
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
    if (!rs_ || !index.isValid() || index.row() >= runs_.rows() || index.column() >= columns_)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // A row whose keys are not read yet is blank until they come (the sheet
    // knows its length before it has every key): a paint never waits for
    // the keyset. Other rows read one row by key, or find it in the cache.
    const long row = recordRow(index.row());
    if (!rs_->hasKeyAt(row))
        return QVariant();
    QVariant v;
    try {
        v = rs_->value(row, index.column());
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
    if (!rs_ || role != Qt::EditRole || !index.isValid() || index.row() >= runs_.rows() || index.column() >= columns_
        || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const long row = recordRow(index.row());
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
    // Not while a tail or a middle run is shown: the rows above them come by
    // growth, a step at a time.
    return !parent.isValid() && rs_
        && ((runs_.rows() < runs_.target() && !runs_.hasGap()) || (!rs_->isComplete() && !rs_->lengthKnown()));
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
    if (runs_.rows() < runs_.target()) {
        growStep();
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
