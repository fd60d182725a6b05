// The data sheet: its model over the lazy Vocabulary keyset, the grid's keys,
// cell edits written to the file and refused ones, the grid following the
// source's current row, and the main window's layout of it (column widths,
// resizing, the toolbar toggle, Refresh).

#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "app/frmVocab.h"
#include "entry/frmQSearch.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "testutil.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

using testutil::Entry;

namespace {

// Eight rows in the sheet's order: Abend/evening, byt/flat, byt/apartment,
// dum/dumb, dům/house, dům/home, kočka/cat, zítra/tomorrow.
std::vector<Entry> smallVocabulary()
{
    // IDs follow the order of this list, while sheet rows follow the sorted headwords, one row per
    // definition: 2+1+1+1+1+2 gives 8 rows. Tests address the sheet by row and the file by ID, so
    // both numberings matter. Rows 0 to 7 belong to IDs 2, 6, 6, 3, 1, 1, 4 and 5; reordering the
    // list would change the IDs that the SQL in the tests names.
    return {
        {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},   // ID 1
        {QStringLiteral("Abend"), {QStringLiteral("evening")}},                       // ID 2
        {QStringLiteral("dum"), {QStringLiteral("dumb")}},                            // ID 3
        {QStringLiteral("kočka"), {QStringLiteral("cat")}},                           // ID 4
        {QStringLiteral("zítra"), {QStringLiteral("tomorrow")}},                      // ID 5
        {QStringLiteral("byt"), {QStringLiteral("flat"), QStringLiteral("apartment")}},  // ID 6
    };
}

// Builds n entries with one definition each. The number is padded to five digits so that text
// order equals number order: entry 2500 is "w02500" and lands on row 2500. Unpadded, "w10" would
// sort before "w2". The equality holds for up to 100000 entries.
std::vector<Entry> numberedVocabulary(int n)
{
    std::vector<Entry> entries;
    entries.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        entries.push_back({QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')),
                           {QStringLiteral("definition %1").arg(i)}});
    return entries;
}

// A value read from the file through a connection of its own.
QString fileValue(const QString& path, const QString& sql)
{
    // A second connection sees what has reached the file, so a value still held only by the
    // sheet's own recordset would not satisfy a test.
    auto conn = store::Connection::open(path);
    store::Statement st(conn, sql);
    // Only the first column of the first row is read. The marker text keeps a query without rows
    // apart from one that finds an empty string.
    return st.step() ? st.column(0).toString() : QStringLiteral("<no row>");
}

// Reads the display value through the model, so the row need not be scrolled into view. Hidden
// columns can be read the same way.
QString cell(const QAbstractItemView& view, int row, int column)
{
    return view.model()->index(row, column).data().toString();
}

// A grid over its own Vocabulary data source, shown in a window with a text
// box after it (for Tab), and the model checked by the item-model tester.
struct Sheet {
    // The window owns the grid and the text box, which are its children. Members are destroyed in
    // reverse order: first the tester, then the source, and last the window with the grid in it.
    QWidget window;
    store::DataSource source{QStringLiteral("Vocabulary")};
    VocabGrid* grid = nullptr;
    QLineEdit* after = nullptr;
    // Declared last so that it is destroyed first, while the model it watches still exists.
    std::unique_ptr<QAbstractItemModelTester> tester;

    explicit Sheet(const QString& path, bool background = true)
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new VocabGrid(&window);
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(grid);
        layout->addWidget(after);
        source.setRecordSource(QStringLiteral("Vocabulary"));
        source.setDatabaseName(path);
        source.setBackgroundFetch(background);
        grid->setDataSource(&source);
        // The tester is attached before the first Refresh, so it also watches how the model
        // announces the rows of the opening keyset. A broken model rule is reported as a test
        // failure.
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Record source, database name and fetch mode are all set by now; Refresh opens the
        // recordset with them.
        source.Refresh();
        window.resize(500, 320);
        window.show();
        // A window that does not appear only gives a warning here. The tests that depend on focus
        // or painting then fail at their own checks.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("sheet window not exposed");
        // Keys typed without a named target depend on the focus, and editor() looks for the cell
        // editor there.
        grid->setFocus();
    }
    store::Recordset* rs() const { return source.recordset(); }
    int currentRow() const { return grid->currentIndex().row(); }
    int currentColumn() const { return grid->currentIndex().column(); }
    // Returns the focused line edit, or null when something else has the focus. The text box
    // `after` is a line edit too, so tests pair this with isEditingCell() or indexWidget() where
    // the difference matters.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
};

// The main window with a vocabulary opened from its command line.
struct Main {
    testutil::Window w;

    explicit Main(const QString& path)
    {
        w = testutil::openShown(path);
    }
    VocabGrid* grid() const { return w->Grid; }
    // The recordset is asked of the data source on each call and not kept, so a call made after a
    // refresh gets the one the source has then.
    store::Recordset* rs() const { return w->Vocabulary->recordset(); }
    // Resizes the window so that its client area is `width` × `height` px.
    void resizeClient(int width, int height)
    {
        // The height that the window has beyond its client area is measured and added back: a
        // window of 421 px around a client area of 400 px needs 21 px more than the height asked
        // for. The width is passed on unchanged.
        const int menu = w->height() - w->ClientArea->height();
        w->resize(width, height + menu);
        // The layout may settle only after some events, hence the retrying compare. On failure it
        // returns from this helper only, and the calling test carries on with the failure
        // recorded.
        QTRY_COMPARE(w->ClientArea->width(), width);
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the matching _data slot, with init()
// before and cleanup() after every run. Each test that needs a file builds it in dir_, so edits
// and deletions made by one test do not reach the next.
class tst_sheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Column widths.
    void columnWidths_data();
    void columnWidths();
    void layoutInWindow_data();
    void layoutInWindow();
    void onlyFirstColumnResizes();

    // Geometry of the main window.
    void resizeFollowsClientArea();
    void outerMinimum();
    void toolbarToggle();

    // The model and the keyset.
    void columnsAndHeaders();
    void lazyKeysetGrows();
    void ctrlEndGoesToTheLastRow();
    void gridFollowsSource();
    void gridMovesSource();
    void selectorMarksCurrentRow();
    void refreshKeepsRow();
    void refreshWithFewerRows();
    void refreshWithoutCurrentRow();

    // Keys.
    void arrowsDoNotWrap();
    void tabLeavesGrid();
    void typingRemapped_data();
    void typingRemapped();

    // Cell edits.
    void cellEditReachesFile_data();
    void cellEditReachesFile();
    void headwordEditShowsOnEveryRowOfTheEntry();
    void refusedEditComesBack_data();
    void refusedEditComesBack();
    void refusedEditCorrected();
    void editOfDeletedRow();
    void editorClosedUnchangedWritesNothing();
    void noCellEditorUnderModalWindow();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::ResponderGuard> responder_;
};

void tst_sheet::init()
{
    // A fresh directory for each run allows the tests to reuse the names words.mdb and big.mdb.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    responder_ = std::make_unique<platform::ResponderGuard>();
    // The settings are global to the process, and typingRemapped() changes them. Without this
    // reset its swapped letters would leak into the other typing tests.
    App() = AppValues();
}

void tst_sheet::cleanup()
{
    // Compared before responder_ is released, so it reads what was gathered during the test that
    // has just ended.
    QCOMPARE(platform::Responder::instance().unexpected(), QStringList());
    responder_.reset();
    App() = AppValues();
    // The windows and data sources are locals of the test functions and are already destroyed, so
    // no sheet is open on the files when the directory goes.
    dir_.reset();
}

// ------------------------------------------------------------ column widths

void tst_sheet::columnWidths_data()
{
    // All widths here are in twips. The expected values follow one rule: available = grid -
    // selector - 235; the first column gets 40 percent of that, held between 1000 and 2500, and
    // the second gets the rest but at least 1500. With `keep` set, firstWidth replaces the 40
    // percent and is not held to those bounds.
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("selector");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    // 6235 - 235 - 235 = 5765 available; 40 percent is 2306, which leaves 3459.
    QTest::newRow("designed window") << 6235 << 235 << false << 0 << 2306 << 3459;
    // 6250 available makes 40 percent exactly 2500, so the upper bound is met without cutting
    // anything.
    QTest::newRow("40 percent at the upper bound") << 6720 << 235 << false << 0 << 2500 << 3750;
    // 29530 available would give 11812; the bound cuts it to 2500 and the second column takes the
    // other 27030.
    QTest::newRow("very wide") << 30000 << 235 << false << 0 << 2500 << 27030;
    // 2500 available makes 40 percent exactly 1000 and the rest exactly 1500, so both lower bounds
    // are met at once.
    QTest::newRow("40 percent at the lower bound") << 2970 << 235 << false << 0 << 1000 << 1500;
    // 1530 available gives 612 and a small rest; both columns are raised to their minimum, and
    // together they are wider than the grid.
    QTest::newRow("narrow") << 2000 << 235 << false << 0 << 1000 << 1500;
    // The available width is negative here, -235, and the result is still the two minimum widths.
    QTest::newRow("no width at all") << 0 << 0 << false << 0 << 1000 << 1500;
    // 2533 available gives 1013.2, cut to 1013. The rest is taken from the cut value: 2533 - 1013
    // = 1520.
    QTest::newRow("fraction rounded down") << 3003 << 235 << false << 0 << 1013 << 1520;
    // 5765 - 4000 = 1765. The kept width stands although it is above the 2500 that limits a
    // computed one.
    QTest::newRow("kept first width") << 6235 << 235 << true << 4000 << 4000 << 1765;
    // Only 765 would be left, so the second column gets its minimum of 1500 while the first keeps
    // its 5000.
    QTest::newRow("kept first width too wide") << 6235 << 235 << true << 5000 << 5000 << 1500;
    // A kept width below 1000 is not raised either: 5765 - 300 = 5465.
    QTest::newRow("kept narrow first width") << 6235 << 235 << true << 300 << 300 << 5465;
}

void tst_sheet::columnWidths()
{
    QFETCH(int, grid);
    QFETCH(int, selector);
    QFETCH(bool, keep);
    QFETCH(int, firstWidth);
    QFETCH(int, first);
    QFETCH(int, second);
    const SheetColumnWidths w = ComputeColumnWidths(grid, selector, keep, firstWidth);
    QCOMPARE(w.first, first);
    QCOMPARE(w.second, second);
}

void tst_sheet::layoutInWindow_data()
{
    // The client width is chosen so that the grid's width less the left edge
    // of its column 0 is `room` pixels; widths are in pixels.
    QTest::addColumn<int>("room");
    // A pixel is 15 twips, so 400 px of room are 6000 twips. Each column is rounded to the nearest
    // pixel separately: 153.7 and 230.6 become 154 and 231, together 385 px although 5765 twips
    // are only 384.3 px.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // 6000 twips of room: 5765 available, 2306 (153.7 px) and 3459 (230.6 px).
    QTest::newRow("designed") << 400 << 154 << 231;
    // 22500 twips: 2500 (166.7 px) and 19765 (1317.7 px).
    QTest::newRow("very wide") << 1500 << 167 << 1318;
}

void tst_sheet::layoutInWindow()
{
    QFETCH(int, room);
    QFETCH(int, first);
    QFETCH(int, second);
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    // The left edge of column 0 is taken from the grid itself, so the expected widths do not
    // depend on how wide the style draws the selector and the frame.
    m.resizeClient(m.grid()->selectorRight() + room, 400);
    // Checks the premise of the width figures: the grid is as wide as the client area.
    QCOMPARE(m.grid()->width(), m.grid()->selectorRight() + room);
    QCOMPARE(m.grid()->columnWidth(0), first);
    QCOMPARE(m.grid()->columnWidth(1), second);
}

void tst_sheet::onlyFirstColumnResizes()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    m.resizeClient(m.grid()->selectorRight() + 400, 400);
    VocabGrid* g = m.grid();
    QHeaderView* header = g->horizontalHeader();
    // Half the header's height keeps the pointer inside the header during the whole drag.
    const int y = header->height() / 2;
    auto drag = [&](int column, int by) {
        // The last pixel of a section lies within the zone where a header view takes a press as
        // the start of a resize. The scroll-adjusted viewport position is used because the mouse
        // events go to the viewport.
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + by / 2, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + by, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + by, y));
    };

    // The definition column's border does not move.
    drag(1, -40);
    // These are the widths computed for 400 px of room, the same as in the "designed" row of
    // layoutInWindow().
    QCOMPARE(g->columnWidth(0), 154);
    QCOMPARE(g->columnWidth(1), 231);

    // The headword column's does; the definition column takes the rest.
    drag(0, 30);
    QCOMPARE(g->columnWidth(0), 184);
    // 184 px are 2760 twips; 5765 - 2760 = 3005 twips, which is 200 px. The first column now has a
    // width of the user's choice, and the second is computed from it.
    QCOMPARE(g->columnWidth(1), platform::TwipsToPx(5765 - platform::PxToTwips(184)));

    // Resizing the window gives both their computed widths again.
    m.resizeClient(g->selectorRight() + 401, 400);
    // The detour over 401 px is needed because asking for the present size would cause no resize,
    // and the dragged widths would stay.
    m.resizeClient(g->selectorRight() + 400, 400);
    QCOMPARE(g->columnWidth(0), 154);
    QCOMPARE(g->columnWidth(1), 231);
}

// ------------------------------------------------------------ geometry

void tst_sheet::resizeFollowsClientArea()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    // The sizes change width and height in opposite directions, so a layout that follows only one
    // of them is caught.
    for (const QSize client : {QSize(600, 400), QSize(350, 500), QSize(900, 300)}) {
        m.resizeClient(client.width(), client.height());
        QTRY_COMPARE(m.w->ClientArea->size(), client);
        // 420 twips are 28 px, the height of the toolbar strip. For a client area of 600 × 400 the
        // sheet is expected at y = 28 with 600 × 372 px.
        const QRect expected(0, platform::TwipsToPx(420), client.width(), client.height() - platform::TwipsToPx(420));
        QCOMPARE(m.grid()->geometry(), expected);
        // Blank and the grid are given the same rectangle, so either can take the other's place
        // without a new layout.
        QCOMPARE(m.w->Blank->geometry(), expected);
    }
}

void tst_sheet::outerMinimum()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    // 3000 twips are 200 px, measured over the window frame and not over the client area.
    const int minimum = platform::TwipsToPx(3000);
    m.w->resize(60, 40);
    // The size may be corrected only after the resize has been handled, so both directions are
    // polled before the exact comparison.
    QTRY_VERIFY(m.w->frameGeometry().width() >= minimum);
    QTRY_VERIFY(m.w->frameGeometry().height() >= minimum);
    // Exactly the minimum, frame included, when asked for less.
    QCOMPARE(m.w->frameGeometry().size(), QSize(minimum, minimum));
    // A larger size is left alone.
    m.w->resize(400, 300);
    // size() leaves the frame out, unlike the frameGeometry() used for the minimum; 400 × 300 is
    // above the minimum in both directions.
    QTRY_COMPARE(m.w->size(), QSize(400, 300));
}

void tst_sheet::toolbarToggle()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    m.resizeClient(500, 400);
    // 28 px, so the grid starts with 372 of the 400 px of client height.
    const int bar = platform::TwipsToPx(420);
    QVERIFY(m.w->mnuViewToolbar->isChecked());
    QVERIFY(m.w->Toolbar1->isVisible());
    QCOMPARE(m.grid()->geometry(), QRect(0, bar, 500, 400 - bar));

    // Triggering the action flips its check mark and runs its handler, as choosing the menu item
    // does.
    m.w->mnuViewToolbar->trigger();
    QVERIFY(!m.w->mnuViewToolbar->isChecked());
    QVERIFY(!m.w->Toolbar1->isVisible());
    // Frame1 has to go together with the toolbar, because the grid now covers the strip from y =
    // 0.
    QVERIFY(!m.w->Frame1->isVisible());
    QCOMPARE(m.grid()->geometry(), QRect(0, 0, 500, 400));
    QCOMPARE(m.w->Blank->geometry(), QRect(0, 0, 500, 400));

    // The sheet keeps its place through a resize while the toolbar is hidden.
    m.resizeClient(520, 380);
    QCOMPARE(m.grid()->geometry(), QRect(0, 0, 520, 380));

    // The window has changed size since the toolbar was hidden, so the rectangle must be computed
    // from the present 520 × 380 px and not restored from the earlier one; the height becomes 352
    // px.
    m.w->mnuViewToolbar->trigger();
    QVERIFY(m.w->mnuViewToolbar->isChecked());
    QVERIFY(m.w->Toolbar1->isVisible());
    QVERIFY(m.w->Frame1->isVisible());
    QCOMPARE(m.grid()->geometry(), QRect(0, bar, 520, 380 - bar));
    QCOMPARE(m.w->Blank->geometry(), QRect(0, bar, 520, 380 - bar));
}

// ------------------------------------------------------------ model and keyset

void tst_sheet::columnsAndHeaders()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    VocabGrid* g = m.grid();
    // Lives through both refreshes below, so the way the model announces its reset is watched as
    // well.
    QAbstractItemModelTester tester(g->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Run three times with the same expectations: after opening, after the window's own refresh
    // and after a refresh of the source alone. A failed compare leaves only the lambda, not the
    // test.
    auto check = [&] {
        const QStringList fields = m.rs()->fieldNames();
        // The model has a column for each field of the recordset. Columns from the third on are
        // hidden and not dropped, so the ID stays readable through the model.
        QCOMPARE(g->model()->columnCount(), fields.size());
        for (int c = 0; c < fields.size(); ++c) {
            QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), fields[c]);
            QCOMPARE(g->isColumnHidden(c), c >= 2);
        }
        QCOMPARE(fields.mid(0, 3), (QStringList{QStringLiteral("Headword"), QStringLiteral("Definition"),
                                                 QStringLiteral("ID")}));
        QCOMPARE(g->model()->rowCount(), 8);
        const QStringList expected{QStringLiteral("Abend"), QStringLiteral("byt"), QStringLiteral("byt"),
                                   QStringLiteral("dum"), QStringLiteral("dům"), QStringLiteral("dům"),
                                   QStringLiteral("kočka"), QStringLiteral("zítra")};
        for (int r = 0; r < 8; ++r)
            QCOMPARE(cell(*g, r, 0), expected[r]);
        // Definitions of one headword keep their stored order: "apartment" comes after "flat"
        // although it sorts before it.
        QCOMPARE(cell(*g, 2, 1), QStringLiteral("apartment"));
        QCOMPARE(cell(*g, 4, 1), QStringLiteral("house"));
        // The record selector column carries no numbers and is narrow.
        QCOMPARE(g->model()->headerData(0, Qt::Vertical).toString(), QString());
        // 235 twips are 15.7 px, so the selector is 16 px wide.
        QCOMPARE(g->verticalHeader()->width(), platform::TwipsToPx(235));
        // Rows keep one height.
        QCOMPARE(g->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(g->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(g->font().pointSizeF(), 9.75);
        QCOMPARE(g->horizontalHeader()->font().pointSizeF(), 8.25);
    };
    check();
    m.w->DataRefresh();
    check();
    // A refresh that another window makes on the source alone keeps the sheet's look too.
    m.w->Vocabulary->Refresh();
    check();
    // No column was dragged, so the first width must be the freshly computed one, without a kept
    // width, even after the refreshes.
    QCOMPARE(g->columnWidth(0), platform::TwipsToPx(ComputeColumnWidths(platform::PxToTwips(g->width()),
                                                                         platform::PxToTwips(g->selectorRight()),
                                                                         false, 0).first));
}

void tst_sheet::lazyKeysetGrows()
{
    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("big.mdb"), numberedVocabulary(3000));
    Sheet s(path);
    // The first page is there at once; the rest arrives while the loop idles.
    QVERIFY(s.grid->model()->rowCount() > 0);
    // The retry loop of this macro runs the event loop, which gives the background reading its
    // chance to finish.
    QTRY_VERIFY(s.rs()->isComplete());
    QCOMPARE(s.grid->model()->rowCount(), 3000);
    QCOMPARE(cell(*s.grid, 2999, 0), QStringLiteral("w02999"));

    // Without the background reading, the view asks for more as it scrolls.
    Sheet t(path, /*background=*/false);
    // With background reading off, the row count stays at what opening read until somebody asks
    // for more.
    const int first = t.grid->model()->rowCount();
    QVERIFY(first < 3000);
    QVERIFY(t.grid->model()->canFetchMore(QModelIndex()));
    // A Qt item view calls fetchMore() when its scroll bar reaches the maximum. New rows raise the
    // maximum, so each round jumps to the new end. The limit of 50 rounds makes a model that stops
    // growing fail at the compare below and not hang.
    for (int i = 0; i < 50 && t.grid->model()->rowCount() < 3000; ++i) {
        t.grid->verticalScrollBar()->setValue(t.grid->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(t.grid->model()->rowCount(), 3000);
    // Once everything is read the model must say so, or the view would go on asking for more.
    QVERIFY(!t.grid->model()->canFetchMore(QModelIndex()));
}

void tst_sheet::ctrlEndGoesToTheLastRow()
{
    Sheet s(testutil::makeVocabulary(*dir_, QStringLiteral("big.mdb"), numberedVocabulary(3000)),
            /*background=*/false);
    // The precondition of this test: the last row is not loaded yet, so Ctrl+End has to bring in
    // the rest of the keyset before it can go there.
    QVERIFY(s.grid->model()->rowCount() < 3000);
    QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
    // Positions count from 0, so the last of 3000 rows is 2999. Source and grid are compared
    // separately because either could move without the other.
    QCOMPARE(s.rs()->AbsolutePosition(), 2999L);
    QCOMPARE(s.currentRow(), 2999);
    QCOMPARE(cell(*s.grid, s.currentRow(), 0), QStringLiteral("w02999"));
    // The last row is on screen.
    const QRect r = s.grid->visualRect(s.grid->currentIndex());
    // The current index alone would not show whether the view scrolled; for a row off screen,
    // visualRect() lies outside the viewport.
    QVERIFY(s.grid->viewport()->rect().intersects(r));

    QTest::keyClick(s.grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(s.rs()->AbsolutePosition(), 0L);
    QCOMPARE(s.currentRow(), 0);
}

void tst_sheet::gridFollowsSource()
{
    Sheet s(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    QCOMPARE(s.currentRow(), 0);
    // The search ignores case but not diacritics: "DŮM" finds dům on row 4 and passes over dum on
    // row 3.
    s.rs()->FindFirst(QStringLiteral("Headword = \"DŮM\""));
    QCOMPARE(s.currentRow(), 4);
    // byt fills rows 1 and 2, and searching for the last one must give row 2.
    s.rs()->FindLast(QStringLiteral("Headword = \"byt\""));
    QCOMPARE(s.currentRow(), 2);
    s.rs()->setAbsolutePosition(7);
    QCOMPARE(s.currentRow(), 7);
    // No match leaves both where they were.
    s.rs()->FindFirst(QStringLiteral("Headword = \"nothing\""));
    // The text "nothing" is in no headword, so NoMatch is set and the current row must stay at 7.
    QVERIFY(s.rs()->NoMatch());
    QCOMPARE(s.currentRow(), 7);
    // The column the user was in is kept.
    QTest::keyClick(s.grid, Qt::Key_Right);
    QCOMPARE(s.currentColumn(), 1);
    // A move made by the source carries only a row; the grid has to combine it with its own
    // column, here 1.
    s.rs()->FindFirst(QStringLiteral("ID = 3"));
    QCOMPARE(s.currentRow(), 3);
    QCOMPARE(s.currentColumn(), 1);

    // Far down a long sheet, the found row is scrolled into view.
    Sheet big(testutil::makeVocabulary(*dir_, QStringLiteral("big.mdb"), numberedVocabulary(3000)));
    // The keyset may still be incomplete at this moment, so the search must reach rows that the
    // grid has not shown yet.
    big.rs()->FindFirst(QStringLiteral("Headword = \"w02500\""));
    QCOMPARE(big.currentRow(), 2500);
    QVERIFY(big.grid->viewport()->rect().intersects(big.grid->visualRect(big.grid->currentIndex())));
}

void tst_sheet::gridMovesSource()
{
    Sheet s(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    // Two steps down from row 0 lead to row 2, byt / apartment. Reading a field as well as the
    // position shows that the source's record has moved along.
    QTest::keyClick(s.grid, Qt::Key_Down);
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.rs()->AbsolutePosition(), 2L);
    QCOMPARE(s.rs()->field(QStringLiteral("Definition")).toString(), QStringLiteral("apartment"));
    QTest::keyClick(s.grid, Qt::Key_Up);
    QCOMPARE(s.rs()->AbsolutePosition(), 1L);
    // A click on a cell.
    const QRect r = s.grid->visualRect(s.grid->model()->index(6, 1));
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the grid.
    QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(s.rs()->AbsolutePosition(), 6L);
    QCOMPARE(s.rs()->field(QStringLiteral("Headword")).toString(), QStringLiteral("kočka"));
    // A click on a record selector.
    QHeaderView* selector = s.grid->verticalHeader();
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {},
                      QPoint(selector->width() / 2,
                             selector->sectionViewportPosition(3) + selector->sectionSize(3) / 2));
    QCOMPARE(s.rs()->AbsolutePosition(), 3L);
}

void tst_sheet::selectorMarksCurrentRow()
{
    Sheet s(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    QHeaderView* selector = s.grid->verticalHeader();
    // Counts the dark pixels, with a gray value under 64, in the selector cell of one row. Points
    // are mapped into the window's coordinates and used as image pixels, which relies on one image
    // pixel per logical pixel.
    auto darkPixels = [&](int row) {
        // The whole window, as the screen shows it.
        const QImage image = s.window.grab().toImage();
        const QPoint origin = selector->viewport()->mapTo(&s.window, QPoint(0, 0));
        const int top = origin.y() + selector->sectionViewportPosition(row);
        int n = 0;
        for (int y = top; y < top + selector->sectionSize(row); ++y)
            for (int x = origin.x(); x < origin.x() + selector->viewport()->width(); ++x)
                if (qGray(image.pixel(x, y)) < 64)
                    ++n;
        return n;
    };
    s.rs()->setAbsolutePosition(2);
    // A marked row must show more than 4 dark pixels and an unmarked one none, so the test does
    // not depend on the exact shape of the mark. The retry leaves time for the repaint.
    QTRY_VERIFY(darkPixels(2) > 4);
    QCOMPARE(darkPixels(1), 0);
    QTest::keyClick(s.grid, Qt::Key_Down);
    QTRY_VERIFY(darkPixels(3) > 4);
    // The row that has just been left must be repainted too, or two rows would carry the mark.
    QCOMPARE(darkPixels(2), 0);
}

void tst_sheet::refreshKeepsRow()
{
    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    Main m(path);
    m.rs()->setAbsolutePosition(5);
    QCOMPARE(m.grid()->currentIndex().row(), 5);
    // Another window changed data and the user asks for a refresh.
    m.w->mnuViewRefresh->setEnabled(true);
    // An action that has been disabled ignores trigger(), which is why it is enabled first.
    m.w->mnuViewRefresh->trigger();
    QCOMPARE(m.rs()->AbsolutePosition(), 5L);
    QCOMPARE(m.grid()->currentIndex().row(), 5);
    // Row 5 is dům / home; the text shows that the row has real content again and not just the
    // same number.
    QCOMPARE(cell(*m.grid(), 5, 1), QStringLiteral("home"));
    // Refreshing rebuilds the model's contents, and the columns from the third on must still be
    // hidden afterwards.
    QVERIFY(m.grid()->isColumnHidden(2));
    // DataRefresh itself goes back to the first row.
    m.w->DataRefresh();
    QCOMPARE(m.rs()->AbsolutePosition(), 0L);
    QCOMPARE(m.grid()->currentIndex().row(), 0);
}

void tst_sheet::refreshWithFewerRows()
{
    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    Main m(path);
    // All eight keys must be in the keyset before the deletion; with a partly read one, the
    // deleted entries might be missing from it from the start.
    QTRY_VERIFY(m.rs()->isComplete());
    // Row 7 is zítra, entry 5, one of the three that are deleted next.
    m.rs()->setAbsolutePosition(7);
    // Another program deletes three entries meanwhile.
    testutil::execSql(path, QStringLiteral("DELETE FROM Definitions WHERE ID IN (4, 5, 1);"
                                           "DELETE FROM Headwords WHERE ID IN (4, 5, 1);"));
    // Typing in a row whose entry is gone is refused with a message and
    // writes nothing.
    auto& r = platform::Responder::instance();
    // The answer has to be queued before the text is committed, because the message is raised
    // while the commit is still being handled.
    r.queueMsgBox(platform::vbOK);
    m.grid()->setFocus();
    QTRY_VERIFY(m.grid()->hasFocus());
    testutil::typeKeys(nullptr, QStringLiteral("zejtra"));
    // The first typed character opened the editor, so the focus widget is now the editor, and
    // Return stores its text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(r.msgBoxes().size(), 1);
    QCOMPARE(r.msgBoxes()[0].prompt, QStringLiteral("The record has been deleted."));
    // Six entries less three leave 3. A row written for the deleted entry would make it 4.
    QCOMPARE(fileValue(path, QStringLiteral("SELECT count(*) FROM Headwords")), QStringLiteral("3"));
    // The refused text comes back in its editor; the user gives it up.
    QTRY_VERIFY(m.grid()->isEditingCell());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!m.grid()->isEditingCell());
    // The action is enabled by hand so that trigger() is not ignored.
    m.w->mnuViewRefresh->setEnabled(true);
    m.w->mnuViewRefresh->trigger();
    // Entries 2, 6 and 3 remain, with 1, 2 and 1 definitions: four rows. The old position 7 no
    // longer exists, so the refresh goes to the last row, 3, which is dum.
    QCOMPARE(m.grid()->model()->rowCount(), 4);
    QCOMPARE(m.rs()->AbsolutePosition(), 3L);
    QCOMPARE(m.grid()->currentIndex().row(), 3);
    QCOMPARE(cell(*m.grid(), 3, 0), QStringLiteral("dum"));
}

void tst_sheet::refreshWithoutCurrentRow()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    m.rs()->MoveLast();
    // One step beyond the last row leaves the recordset at EOF without a current record, so the
    // refresh has no position to return to and must settle on the first row.
    m.rs()->MoveNext();
    QVERIFY(m.rs()->isEOF());
    m.w->mnuViewRefresh->setEnabled(true);
    m.w->mnuViewRefresh->trigger();
    QCOMPARE(m.rs()->AbsolutePosition(), 0L);
    QCOMPARE(m.grid()->currentIndex().row(), 0);
}

// ------------------------------------------------------------ keys

void tst_sheet::arrowsDoNotWrap()
{
    Sheet s(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    s.rs()->setAbsolutePosition(3);
    QCOMPARE(s.currentColumn(), 0);
    // Left in the first column must not jump to the end of the previous row.
    QTest::keyClick(s.grid, Qt::Key_Left);
    QCOMPARE(s.currentRow(), 3);
    QCOMPARE(s.currentColumn(), 0);
    QTest::keyClick(s.grid, Qt::Key_Right);
    QCOMPARE(s.currentColumn(), 1);
    // Past the definition only hidden columns follow; the cell stays.
    QTest::keyClick(s.grid, Qt::Key_Right);
    QCOMPARE(s.currentRow(), 3);
    QCOMPARE(s.currentColumn(), 1);
    // Moving by row after the stop at the right edge shows that the cell is still in the visible
    // column 1.
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.currentRow(), 4);
    QCOMPARE(s.currentColumn(), 1);
    QCOMPARE(s.rs()->AbsolutePosition(), 4L);
    // At the last row Down stays.
    s.rs()->setAbsolutePosition(7);
    // Row 7 is the last one; a wrapping grid would go to row 0 here.
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.currentRow(), 7);
}

void tst_sheet::tabLeavesGrid()
{
    Sheet s(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    QTRY_VERIFY(s.grid->hasFocus());
    // Tab must go to the next widget in the window and not to the next cell, so the current cell
    // stays at row 0, column 0.
    QTest::keyClick(s.grid, Qt::Key_Tab);
    QTRY_VERIFY(s.after->hasFocus());
    QCOMPARE(s.currentColumn(), 0);
    QCOMPARE(s.currentRow(), 0);

    // From a cell being edited Tab stores the text and leaves too.
    s.grid->setFocus();
    QTRY_VERIFY(s.grid->hasFocus());
    testutil::typeKeys(nullptr, QStringLiteral("Abendrot"));
    QVERIFY(s.grid->isEditingCell());
    // The key goes to the editor, which has the focus. It has to commit the text, close the editor
    // and then pass the focus on to the widget after the grid.
    QTest::keyClick(s.editor(), Qt::Key_Tab);
    QTRY_VERIFY(s.after->hasFocus());
    QVERIFY(!s.grid->isEditingCell());
    QCOMPARE(s.currentColumn(), 0);
    // The row keeps its place after the edit, so the new text is looked for on row 0.
    QTRY_COMPARE(cell(*s.grid, 0, 0), QStringLiteral("Abendrot"));
}

void tst_sheet::typingRemapped_data()
{
    QTest::addColumn<int>("swapYZ");
    QTest::addColumn<int>("tildeSubst");
    QTest::addColumn<QString>("tildeChar");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("openFirst");   // F2 opens the editor before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // With SwapYZ at 1 the headword column is swapped and the definition column is not; 2 does the
    // reverse, and 12 changes nothing in the headword column. Upper case stays upper case: "yzYZ"
    // becomes "zyZY".
    QTest::newRow("swap 1 headword") << 1 << 0 << "" << 0 << false << "yzYZ" << "zyZY";
    QTest::newRow("swap 1 headword in editor") << 1 << 0 << "" << 0 << true << "yzYZ" << "zyZY";
    QTest::newRow("swap 1 definition") << 1 << 0 << "" << 1 << false << "yzYZ" << "yzYZ";
    QTest::newRow("swap 2 headword") << 2 << 0 << "" << 0 << false << "yz" << "yz";
    QTest::newRow("swap 2 definition") << 2 << 0 << "" << 1 << false << "yz" << "zy";
    QTest::newRow("swap 2 definition in editor") << 2 << 0 << "" << 1 << true << "yz" << "zy";
    QTest::newRow("swap 12 sheet") << 12 << 0 << "" << 0 << false << "yz" << "yz";
    // The text begins with the substitute character, so the key that opens the editor must be
    // translated just like the ones typed into the open editor.
    QTest::newRow("tilde 2 definition") << 0 << 2 << ";" << 1 << false << ";a;b" << "~a~b";
    QTest::newRow("tilde 2 definition in editor") << 0 << 2 << ";" << 1 << true << "a;b" << "a~b";
    QTest::newRow("tilde 2 headword") << 0 << 2 << ";" << 0 << false << "a;b" << "a;b";
    // TildeSubst at 2 acts on definitions; at 8 the same character in the same column is left
    // alone.
    QTest::newRow("tilde 8 definition") << 0 << 8 << ";" << 1 << false << "a;b" << "a;b";
    // The order of the two steps shows here. The swap comes first: y becomes z, which is then the
    // substitute character and turns into ~. The typed z becomes y and stays so, and x is
    // untouched, giving "~yx".
    QTest::newRow("swap and tilde") << 2 << 2 << "z" << 1 << false << "yzx" << "~yx";
}

void tst_sheet::typingRemapped()
{
    QFETCH(int, swapYZ);
    QFETCH(int, tildeSubst);
    QFETCH(QString, tildeChar);
    QFETCH(int, column);
    QFETCH(bool, openFirst);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    Sheet s(path);
    // Set after the grid was built, so the grid has to use the settings in force at the time of
    // typing.
    App().SwapYZ = qint16(swapYZ);
    App().TildeSubst = qint16(tildeSubst);
    App().TildeSubstChar = tildeChar;
    s.rs()->setAbsolutePosition(3);   // dum / dumb, entry 3
    // Moving the source changes only the row; the cell is still in column 0, and one Right reaches
    // the definition.
    if (column == 1)
        QTest::keyClick(s.grid, Qt::Key_Right);
    QCOMPARE(s.currentColumn(), column);
    if (openFirst) {
        QTest::keyClick(s.grid, Qt::Key_F2);
        QVERIFY(s.grid->isEditingCell());
        // F2 opens the editor with the stored text in it, so that text is removed first. Typing
        // straight into the cell replaces the text by itself.
        s.editor()->clear();
    }
    testutil::typeKeys(nullptr, typed);
    QVERIFY(s.grid->isEditingCell());
    // The translation is already visible in the editor, before anything is stored.
    QCOMPARE(s.editor()->text(), stored);
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_VERIFY(!s.grid->isEditingCell());
    QTRY_COMPARE(cell(*s.grid, 3, column), stored);
    // Entry 3 has a single definition, so the second query needs no ordering.
    const QString sql = column == 0 ? QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 3")
                                    : QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 3");
    QCOMPARE(fileValue(path, sql), stored);
}

// ------------------------------------------------------------ cell edits

void tst_sheet::cellEditReachesFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("unchangedSql");
    QTest::addColumn<QString>("unchanged");

    // dům is the entry most easily confused with dum, so it is the one checked for staying
    // unchanged.
    QTest::newRow("headword") << 3 << 0 << QStringLiteral("duma")
                              << QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 3")
                              << QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 1")
                              << QStringLiteral("dům");
    // The second definition of an entry: only that Definitions row changes.
    QTest::newRow("definition") << 5 << 1 << QStringLiteral("dwelling")
                                << QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 1 ORDER BY DefID LIMIT 1 OFFSET 1")
                                << QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 1 ORDER BY DefID LIMIT 1")
                                << QStringLiteral("house");
    // Both kinds of quote must arrive as plain text; they would break a statement that was put
    // together from the typed characters.
    QTest::newRow("text with quotes and diacritics")
        << 0 << 1 << QStringLiteral("\"večer\" 'soir'")
        << QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 2")
        << QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 2") << QStringLiteral("Abend");
}

void tst_sheet::cellEditReachesFile()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, sql);
    QFETCH(QString, unchangedSql);
    QFETCH(QString, unchanged);

    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    Main m(path);
    VocabGrid* g = m.grid();
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    // Puts the grid on the row through its source; the column stays 0 until Right is pressed.
    m.rs()->setAbsolutePosition(row);
    if (column == 1)
        QTest::keyClick(g, Qt::Key_Right);
    testutil::typeKeys(nullptr, typed);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The write may follow the key press a little later, so the file is polled.
    QTRY_COMPARE(fileValue(path, sql), typed);
    QCOMPARE(fileValue(path, unchangedSql), unchanged);
    QCOMPARE(cell(*g, row, column), typed);
    // Return stores the text and does not move on to the next row.
    QCOMPARE(g->currentIndex().row(), row);
    // An accepted edit must not raise a message.
    QVERIFY(platform::Responder::instance().msgBoxes().isEmpty());
}

void tst_sheet::headwordEditShowsOnEveryRowOfTheEntry()
{
    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    Sheet s(path);
    s.rs()->setAbsolutePosition(1);   // byt / flat; byt / apartment is row 2
    testutil::typeKeys(nullptr, QStringLiteral("flat"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    // The headword is stored once in Headwords, as entry 6, and is shown by both rows.
    QTRY_COMPARE(fileValue(path, QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 6")),
                 QStringLiteral("flat"));
    QCOMPARE(cell(*s.grid, 1, 0), QStringLiteral("flat"));
    // Row 2 was not edited, but it shows the same entry, so it must pick up the new text without a
    // refresh.
    QCOMPARE(cell(*s.grid, 2, 0), QStringLiteral("flat"));
    // The rows stay where they were until the sheet is refreshed.
    QCOMPARE(cell(*s.grid, 2, 1), QStringLiteral("apartment"));
}

// A vocabulary whose own rules refuse a definition.
const char* const NoBadWords =
    "CREATE TRIGGER NoBadWords BEFORE UPDATE OF Definition ON Definitions "
    "WHEN NEW.Definition LIKE '%bad%' BEGIN SELECT RAISE(ABORT, 'no bad words'); END;";

void tst_sheet::refusedEditComesBack_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commitKey");   // the key that stores the text
    QTest::addColumn<QString>("message"); // the box's text, or a part of it
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("stored");

    const QString cat = QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 4");
    // Row 6 is kočka / cat.
    QTest::newRow("file's rule, Enter") << 6 << 1 << QStringLiteral("bad colour") << int(Qt::Key_Return)
                                        << QStringLiteral("no bad words") << true << cat << QStringLiteral("cat");
    // An arrow key would normally store the text and move to row 7. After the refusal the current
    // row must still be 6.
    QTest::newRow("file's rule, arrow key") << 6 << 1 << QStringLiteral("bad colour") << int(Qt::Key_Down)
                                            << QStringLiteral("no bad words") << true << cat << QStringLiteral("cat");
    // Tab would normally take the focus to the text box after the grid; a refusal has to bring it
    // back to the cell.
    QTest::newRow("file's rule, Tab") << 6 << 1 << QStringLiteral("bad colour") << int(Qt::Key_Tab)
                                      << QStringLiteral("no bad words") << true << cat << QStringLiteral("cat");
    // Row 0 is Abend / evening. The editor cuts nothing: the file's limits
    // refuse the text with their own message.
    QTest::newRow("headword of 60") << 0 << 0 << QString(60, QLatin1Char('h')) << int(Qt::Key_Return)
                                    << QStringLiteral("at most 50 characters") << false
                                    << QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 2")
                                    << QStringLiteral("Abend");
    // One character over the limit of 100, while the headword row above is ten over its limit of
    // 50.
    QTest::newRow("definition of 101") << 0 << 1 << QString(101, QLatin1Char('d')) << int(Qt::Key_Return)
                                       << QStringLiteral("at most 100 characters") << false
                                       << QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 2")
                                       << QStringLiteral("evening");
}

void tst_sheet::refusedEditComesBack()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, commitKey);
    QFETCH(QString, message);
    QFETCH(bool, exact);
    QFETCH(QString, sql);
    QFETCH(QString, stored);

    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    // The trigger is added after the vocabulary is filled and fires on updates of Definition
    // alone, so the headword row is refused by the length limit and not by it. RAISE(ABORT) undoes
    // the statement, which leaves the stored value in place.
    testutil::execSql(path, QString::fromLatin1(NoBadWords));
    Sheet s(path);
    auto& r = platform::Responder::instance();
    r.queueMsgBox(platform::vbOK);
    s.rs()->setAbsolutePosition(row);
    if (column == 1)
        QTest::keyClick(s.grid, Qt::Key_Right);
    testutil::typeKeys(nullptr, typed);
    // The whole text is in the editor, including the 60 and 101 character ones, and no alert was
    // raised while it was typed. The refusal comes only with the commit.
    QCOMPARE(s.editor()->text(), typed);
    QCOMPARE(r.alerts(), 0);
    QTest::keyClick(s.editor(), Qt::Key(commitKey));
    QTRY_COMPARE(r.msgBoxes().size(), 1);
    const platform::MsgBoxRecord box = r.msgBoxes()[0];
    // The message of the trigger must be shown word for word; for the length limits only the
    // telling part is compared.
    if (exact)
        QCOMPARE(box.prompt, message);
    else
        QVERIFY2(box.prompt.contains(message), qPrintable(box.prompt));
    QCOMPARE(box.title, QStringLiteral("Quillon"));
    QCOMPARE(box.icon(), platform::vbExclamation);
    QCOMPARE(box.buttonSet(), platform::vbOKOnly);

    // After the message the same cell is edited again with what was typed,
    // the cursor at its end; the file and the cell keep the stored value.
    QTRY_VERIFY(s.grid->isEditingCell());
    QCOMPARE(s.currentRow(), row);
    QCOMPARE(s.currentColumn(), column);
    // The source must not have moved on either, which matters most for the Down key.
    QCOMPARE(s.rs()->AbsolutePosition(), long(row));
    QLineEdit* editor = s.editor();
    QVERIFY(editor);
    // The focus alone does not prove which cell is being edited; indexWidget() ties the editor to
    // the refused cell.
    QCOMPARE(s.grid->indexWidget(s.grid->model()->index(row, column)), editor);
    QCOMPARE(editor->text(), typed);
    QCOMPARE(editor->cursorPosition(), int(typed.size()));
    // With the text selected, the next key would replace everything that was typed.
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(fileValue(path, sql), stored);
    QCOMPARE(cell(*s.grid, row, column), stored);

    // Esc gives the text up: the stored value stays, with no further message.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!s.grid->isEditingCell());
    QCOMPARE(cell(*s.grid, row, column), stored);
    QCOMPARE(fileValue(path, sql), stored);
    QCOMPARE(s.currentRow(), row);
    // Still one box: giving the text up must not try to store it a second time.
    QCOMPARE(r.msgBoxes().size(), 1);
}

void tst_sheet::refusedEditCorrected()
{
    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    testutil::execSql(path, QString::fromLatin1(NoBadWords));
    Sheet s(path);
    auto& r = platform::Responder::instance();

    // A headword of 60 characters, cut back to 50 in the reopened editor.
    r.queueMsgBox(platform::vbOK);
    // The sheet opens on row 0, column 0, so this text goes to Abend, entry 2.
    testutil::typeKeys(nullptr, QString(60, QLatin1Char('h')));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_COMPARE(r.msgBoxes().size(), 1);
    QTRY_VERIFY(s.grid->isEditingCell());
    // The cursor stands at the end of the returned text, so ten Backspaces cut 60 characters to
    // the 50 that are allowed.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(s.editor(), Qt::Key_Backspace);
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_COMPARE(fileValue(path, QStringLiteral("SELECT Headword FROM Headwords WHERE ID = 2")),
                 QString(50, QLatin1Char('h')));
    QTRY_VERIFY(!s.grid->isEditingCell());
    QCOMPARE(cell(*s.grid, 0, 0), QString(50, QLatin1Char('h')));

    // A refused definition changed in the reopened editor, refused a second
    // time, then replaced.
    r.queueMsgBox(platform::vbOK);
    // Two answers are needed, because both "bad colour" and "bad colours" contain the refused
    // word.
    r.queueMsgBox(platform::vbOK);
    s.rs()->setAbsolutePosition(6);   // kočka / cat
    QTest::keyClick(s.grid, Qt::Key_Right);
    testutil::typeKeys(nullptr, QStringLiteral("bad colour"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_COMPARE(r.msgBoxes().size(), 2);
    QTRY_VERIFY(s.grid->isEditingCell());
    // Typed at the cursor, the letter is appended to the returned text, as the compare with "bad
    // colours" shows.
    testutil::typeKeys(nullptr, QStringLiteral("s"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    // The count covers the whole test: one box for the headword and two for the definition.
    QTRY_COMPARE(r.msgBoxes().size(), 3);
    QTRY_VERIFY(s.grid->isEditingCell());
    QCOMPARE(s.editor()->text(), QStringLiteral("bad colours"));
    // With all of it selected, the typed word replaces the refused text.
    s.editor()->selectAll();
    testutil::typeKeys(nullptr, QStringLiteral("tomcat"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_COMPARE(fileValue(path, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 4")),
                 QStringLiteral("tomcat"));
    QTRY_VERIFY(!s.grid->isEditingCell());
    QCOMPARE(cell(*s.grid, 6, 1), QStringLiteral("tomcat"));

    // The grid goes on working: move and edit another cell.
    QTest::keyClick(s.grid, Qt::Key_Down);
    // Down goes from row 6 to row 7, zítra, and keeps the definition column, so the next text is
    // stored as the definition of entry 5.
    QCOMPARE(s.rs()->AbsolutePosition(), 7L);
    testutil::typeKeys(nullptr, QStringLiteral("next day"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_COMPARE(fileValue(path, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = 5")),
                 QStringLiteral("next day"));
    QCOMPARE(r.msgBoxes().size(), 3);
}

void tst_sheet::editOfDeletedRow()
{
    const QString path = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary());
    Sheet s(path);
    // The keyset must hold the key of row 6 before its entry is deleted; otherwise there would be
    // no deleted row to edit.
    QTRY_VERIFY(s.rs()->isComplete());
    // Another window deletes the entry kočka through its own data source.
    store::DataSource headwords(QStringLiteral("Headwords"));
    headwords.setRecordSource(QStringLiteral("Headwords"));
    headwords.setDatabaseName(path);
    headwords.Refresh();
    headwords.recordset()->FindFirst(QStringLiteral("ID = 4"));
    // Delete() works on the current record, so the search must have found entry 4 first.
    QVERIFY(!headwords.recordset()->NoMatch());
    headwords.recordset()->Delete();

    auto& r = platform::Responder::instance();
    r.queueMsgBox(platform::vbOK);
    // The deleted entry keeps its place in the keyset: row 6 can still be made current, and its
    // cells read as empty.
    s.rs()->setAbsolutePosition(6);
    s.grid->viewport()->update();
    QCOMPARE(cell(*s.grid, 6, 0), QString());
    testutil::typeKeys(nullptr, QStringLiteral("pes"));
    QTest::keyClick(s.editor(), Qt::Key_Return);
    QTRY_COMPARE(r.msgBoxes().size(), 1);
    QCOMPARE(r.msgBoxes()[0].prompt, QStringLiteral("The record has been deleted."));
    // The refused text must not have been inserted as a new headword either.
    QCOMPARE(fileValue(path, QStringLiteral("SELECT count(*) FROM Headwords WHERE Headword = 'pes'")),
             QStringLiteral("0"));
    // The typed text is still there to copy; Esc gives it up.
    QTRY_VERIFY(s.grid->isEditingCell());
    QCOMPARE(s.editor()->text(), QStringLiteral("pes"));
    QTest::keyClick(s.editor(), Qt::Key_Escape);
    QTRY_VERIFY(!s.grid->isEditingCell());
    // The other rows are still there and editable.
    QTest::keyClick(s.grid, Qt::Key_Up);
    // Up leads to row 5, dům / home, whose contents are unaffected by the deletion.
    QCOMPARE(cell(*s.grid, s.currentRow(), 0), QStringLiteral("dům"));
}

void tst_sheet::editorClosedUnchangedWritesNothing()
{
    // A write would first read the rest of every open keyset; opening and
    // closing an editor without a change writes nothing.
    const QString big = testutil::makeVocabulary(*dir_, QStringLiteral("big.mdb"), numberedVocabulary(3000));
    Sheet t(big, /*background=*/false);
    // The connection's generation is noted before the editor opens and compared after it closes;
    // an equal value means that no write went through this connection.
    const quint64 writes = t.rs()->connection()->generation();
    QTest::keyClick(t.grid, Qt::Key_F2);
    QVERIFY(t.grid->isEditingCell());
    QTest::keyClick(t.editor(), Qt::Key_Return);
    QTRY_VERIFY(!t.grid->isEditingCell());
    QCOMPARE(t.rs()->connection()->generation(), writes);
    QCOMPARE(cell(*t.grid, 0, 0), QStringLiteral("w00000"));
}

void tst_sheet::noCellEditorUnderModalWindow()
{
    Main m(testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), smallVocabulary()));
    VocabGrid* g = m.grid();
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    m.rs()->setAbsolutePosition(3);
    // The view waits out a double click before it opens an editor; a short
    // interval keeps this test's waits short.
    QStyleHints* hints = QGuiApplication::styleHints();
    // The interval belongs to the whole application, so the guard on the next line puts it back on
    // every way out of the test, including a failed check that returns early.
    const int saved = hints->mouseDoubleClickInterval();
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(saved); });
    const int interval = 50;
    hints->setMouseDoubleClickInterval(interval);
    const QPoint inCell = g->visualRect(g->currentIndex()).center();

    // A click on the current cell opens its editor once no double click can
    // follow any more.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, inCell);
    // Directly after the click no editor may be open, since a second click could still follow; it
    // opens once the delay has run out.
    QVERIFY(!g->isEditingCell());
    QTRY_VERIFY(g->isEditingCell());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!g->isEditingCell());
    QTRY_VERIFY(g->hasFocus());
    // A press just after an editor closed only closes it: wait that out.
    QTest::qWait(interval * 2);

    // F7 at once after such a click: quick find opens, and while it waits no
    // editor opens underneath it, nor after it closes.
    bool driven = false;
    // Both flags start with the failing value, so a handler that is not called, or that stops
    // early, makes the test fail.
    bool editedUnderneath = true;
    // The handler must be queued before F7 is sent, because the key press does not return until
    // the quick find window has closed.
    platform::Responder::instance().queueModal([&](QWidget* w) {
        auto* f = qobject_cast<frmQSearch*>(w);
        QVERIFY(f);
        // 200 ms, four times the double click interval, so the view's delayed edit falls due while
        // the window is open.
        QTest::qWait(interval * 4);
        // The search by object name also finds an editor widget that exists although the grid does
        // not report that it is editing.
        editedUnderneath = g->isEditingCell() || g->findChild<QLineEdit*>(QStringLiteral("VocabGridEditor"));
        driven = true;
        // Escape closes the window and lets the key press that opened it return, so it comes after
        // both flags are set.
        QTest::keyClick(f->txtWord, Qt::Key_Escape);
    });
    // The view's delayed edit does run under the window, and is turned down.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    // Qt Test fails a test whose expected message does not arrive, so the ignoreMessage call also
    // proves that the delayed edit was attempted and turned down.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, inCell);
    QTest::keyClick(g, Qt::Key_F7);
    QVERIFY(driven);
    QVERIFY(!editedUnderneath);
    // A further 100 ms give an edit that was merely put off the time to show up after the window
    // has closed.
    QTest::qWait(interval * 2);
    QVERIFY(!g->isEditingCell());
    QCOMPARE(platform::Responder::instance().modals().size(), 1);
}

QTEST_MAIN(tst_sheet)
#include "tst_sheet.moc"
