// The data sheet's rows against the vocabulary's: a row far down shown
// through the model's tail, moves across the rows not shown yet, and the page
// kept where it is while rows come in above it.

#include "app/VocabGrid.h"

#include "app/VocabModel.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

int VocabGrid::pageRows() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / rowHeight + 1);
}

void VocabGrid::showSourceRow(long position)
{
    // A row far down is shown through the tail, a page above it with it,
    // rather than by showing every row before it first.
    const int row = model_->reveal(position, pageRows());
    if (row < 0)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (model_->isHiddenColumn(column))
        column = 0;
    const QModelIndex index = model_->index(row, column);
    if (index != currentIndex()) {
        QScopedValueRollback<bool> g(syncing_, true);
        setCurrentIndex(index);
    }
    scrollTo(index);
}

QModelIndex VocabGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableView::moveCursor(cursorAction, modifiers);
    if (!model_->hasGap() || !from.isValid() || !to.isValid() || to.row() == from.row())
        return to;
    const long record = model_->recordRow(from.row());
    const long wanted = std::clamp<long>(record + (to.row() - from.row()), 0, model_->recordCount() - 1);
    if (model_->recordRow(to.row()) == wanted)
        return to;
    // The move crossed the rows not shown yet: the row as far away in the
    // vocabulary is shown first.
    const int row = model_->reveal(wanted, pageRows());
    return row < 0 ? to : model_->index(row, to.column());
}

void VocabGrid::onRowsAboutToBeInserted(int first)
{
    const int top = verticalScrollBar()->value();
    topBeforeInsert_ = model_->rowCount() > 0 && first <= top ? top : -1;
}
