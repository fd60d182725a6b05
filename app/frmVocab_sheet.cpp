// The data sheet of the main window: refreshing it, its column widths, and the
// geometry it follows when the window is resized or the toolbar toggled.

#include "app/frmVocab.h"

#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "platform/ErrorBox.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QToolBar>

#include <algorithm>


void frmVocab::WireSheet()
{
    if (sheetWired_ || !Grid || !Vocabulary)
        return;
    sheetWired_ = true;
    // The first page shows at once; the rest of the keyset is read while the
    // window is idle, so a million rows never freeze it.
    Vocabulary->setBackgroundFetch(true);
    Grid->setDataSource(Vocabulary);
    connect(Grid, &VocabGrid::ColResize, this, &frmVocab::VocabGrid_ColResize);
}

void frmVocab::DataRefresh()
{
    WireSheet();
    if (!Vocabulary)
        return;
    try {
        Vocabulary->Refresh();
    } catch (const store::EngineError& e) {
        // The file went away or changed beyond reading under the program: the
        // sheet shows nothing and says why, rather than stopping the program.
        platform::ShowEngineError(QString(), e);
    }
    if (Grid) {
        Grid->viewport()->update();
        LayoutColumns(false);
        Grid->hideKeyColumns();
    }
}

void frmVocab::LayoutColumns(bool KeepFirstWidth)
{
    if (!Grid || Grid->model()->columnCount() < 2)
        return;
    const SheetColumnWidths w =
        ComputeColumnWidths(platform::PxToTwips(Grid->width()), platform::PxToTwips(Grid->selectorRight()),
                            KeepFirstWidth, Grid->columnWidthTwips(0));
    if (!KeepFirstWidth)
        Grid->setColumnWidthTwips(0, w.first);
    Grid->setColumnWidthTwips(1, w.second);
}

void frmVocab::Form_Resize()
{
    WireSheet();
    if (isMinimized())
        return;
    // The minimum is an outer size: the frame counts, and it is known only
    // once the window is shown.
    const QSize frameExtra = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    const int minOuter = platform::TwipsToPx(MinOuterTwips);
    const QSize minClient(std::max(0, minOuter - frameExtra.width()), std::max(0, minOuter - frameExtra.height()));
    if (minimumSize() != minClient)
        setMinimumSize(minClient);
    if (!isMaximized() && !isFullScreen() && (width() < minClient.width() || height() < minClient.height()))
        resize(std::max(width(), minClient.width()), std::max(height(), minClient.height()));

    if (!ClientArea || !Grid)
        return;
    const int top = Grid->y();
    const QRect place(0, top, ClientArea->width(), std::max(0, ClientArea->height() - top));
    Grid->setGeometry(place);
    if (Blank)
        Blank->setGeometry(place);
    LayoutColumns(false);
}

void frmVocab::VocabGrid_ColResize(int column, int oldWidth, int)
{
    if (!Grid)
        return;
    if (column != 0) {
        Grid->setColumnWidthTwips(column, platform::PxToTwips(oldWidth));
        return;
    }
    LayoutColumns(true);
}

void frmVocab::mnuViewToolbar_Click()
{
    WireSheet();
    if (!mnuViewToolbar || !Toolbar1 || !Grid)
        return;
    const bool show = !mnuViewToolbar->isChecked();
    mnuViewToolbar->setChecked(show);
    const int height = Toolbar1->height();
    const int shift = show ? height : -height;
    Grid->move(Grid->x(), Grid->y() + shift);
    if (Blank)
        Blank->move(Blank->x(), Blank->y() + shift);
    Toolbar1->setVisible(show);
    if (Frame1)
        Frame1->setVisible(show);
    Form_Resize();
    if (Grid->isVisible())
        Grid->viewport()->update();
}

bool frmVocab::FinishCellEdit()
{
    // Every command starts here: the row an entry window stored is the
    // sheet's current row by then, even while the keys are still read.
    if (store::Recordset* rs = Vocabulary ? Vocabulary->recordset() : nullptr) {
        try {
            rs->finishPlacing();
        } catch (const store::EngineError& e) {
            platform::ShowEngineError(QString(), e);
        }
    }
    return !Grid || Grid->finishCellEdit();
}

void frmVocab::mnuViewRefresh_Click()
{
    WireSheet();
    if (!FinishCellEdit())
        return;
    store::Recordset* rs = Vocabulary ? Vocabulary->recordset() : nullptr;
    const long position = rs ? rs->AbsolutePosition() : -1;
    DataRefresh();
    rs = Vocabulary ? Vocabulary->recordset() : nullptr;
    if (position < 0 || !rs)
        return;
    try {
        try {
            rs->setAbsolutePosition(position);
        } catch (const store::EngineError& e) {
            if (e.number != store::errInvalidArgument)
                throw;
            // Fewer rows than before (another program deleted some): the last
            // row is the nearest to where the sheet was.
            rs->MoveLast();
        }
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot return to the row shown before."), e);
    }
}
