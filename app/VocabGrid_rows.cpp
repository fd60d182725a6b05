// The data sheet's rows against the vocabulary's: a row far down shown
// through the model's tail or a middle run, moves across the rows not shown yet, and the page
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
    // A row far down is shown through the tail or a middle run, a page
    // beside it, rather than by showing every row before it first. A middle
    // run shown elsewhere may be removed on the way, the current row with
    // it: the view's own move off it is not the source's.
    int row;
    {
        QScopedValueRollback<bool> g(syncing_, true);
        row = model_->reveal(position, pageRows());
    }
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
    if (!model_->hasGap() || !from.isValid() || !to.isValid())
        return to;
    int by = to.row() - from.row();
    // The view's last row is a middle run's with rows left out below it:
    // a move down stops there in the view's rows, not in the vocabulary's.
    const int last = model_->rowCount() - 1;
    if (to.row() == last && model_->recordRow(last) < model_->recordCount() - 1) {
        const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
        if (cursorAction == MoveDown)
            by = 1;
        else if (cursorAction == MovePageDown)
            by = std::max(by, (rowHeight - 1 + viewport()->height()) / rowHeight);
    }
    if (by == 0)
        return to;
    const long record = model_->recordRow(from.row());
    const long wanted = std::clamp<long>(record + by, 0, model_->recordCount() - 1);
    if (model_->recordRow(to.row()) == wanted)
        return to;
    // The move crossed the rows not shown yet: the row as far away in the
    // vocabulary is shown first.
    int row;
    {
        QScopedValueRollback<bool> g(syncing_, true);
        row = model_->reveal(wanted, pageRows());
    }
    return row < 0 ? to : model_->index(row, to.column());
}

void VocabGrid::onRowsAboutToBeInserted(int first)
{
    const int top = verticalScrollBar()->value();
    topBeforeInsert_ = model_->rowCount() > 0 && first <= top ? top : -1;
}
