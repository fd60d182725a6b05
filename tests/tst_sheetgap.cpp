// The data sheet right after opening a large file, its keys still held where
// they are: a jump far down (Ctrl+End, a far quick find) shows the last rows
// as a tail below the first ones, and a jump to the middle a run of rows
// around the row, each with one small insertion, before the rows between them
// are in the sheet. Moving, growing, writing and the screen reader's table all
// keep to the vocabulary's own rows.

#include "app/SheetAccessible.h"
#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "entry/frmQSearch.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "largesheet.h"
#include "testutil.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace largesheet;

// The headword of a row of that vocabulary.
QString headwordOf(long row)
{
    return row < Entries - 10 ? word(int(row) + 1) : word(Entries - 9 + int(row - (Entries - 10)) / 2);
}

// The main window with `path` opened from its command line and shown, without
// a pass of the event loop: the sheet's length is not counted yet, so what
// the test does next meets the count and the sheet before it has grown.
testutil::Window openAtOnce(const QString& path)
{
    testutil::clearSettings();
    testutil::Window w = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
    w->show();
    return w;
}

VocabModel* model(const testutil::Window& w) { return w->Grid->vocabModel(); }

long currentRecord(const testutil::Window& w) { return model(w)->recordRow(w->Grid->currentIndex().row()); }

// The text the sheet shows for a row of the vocabulary ("<not shown>" for a
// row not in the sheet yet).
QString shownText(const testutil::Window& w, long row, int column = 0)
{
    const int v = model(w)->viewRow(row);
    return v < 0 ? QStringLiteral("<not shown>") : w->Grid->model()->index(v, column).data().toString();
}

// The vocabulary's row at the top of the sheet's page.
long topRecord(const testutil::Window& w) { return model(w)->recordRow(w->Grid->verticalScrollBar()->value()); }

// Every row on the sheet's page shows its own text: the mapping from the
// sheet's rows to the vocabulary's holds there.
void checkPage(const testutil::Window& w)
{
    VocabGrid* g = w->Grid;
    const int first = g->verticalScrollBar()->value();
    const int last = std::max(first, g->rowAt(g->viewport()->height() - 1));
    for (int v = first; v <= last && v < g->model()->rowCount(); ++v) {
        const long r = model(w)->recordRow(v);
        QVERIFY(r >= 0);
        if (w->Vocabulary->recordset()->hasKeyAt(r))
            QCOMPARE(g->model()->index(v, 0).data().toString(), headwordOf(r));
    }
}

// Dark pixels in the record selector of a view row, as the screen shows it:
// the marker of the current row.
int markerPixels(const testutil::Window& w, int viewRow)
{
    QHeaderView* selector = w->Grid->verticalHeader();
    const QImage image = w->grab().toImage();
    const QPoint origin = selector->viewport()->mapTo(w.get(), QPoint(0, 0));
    const int top = origin.y() + selector->sectionViewportPosition(viewRow);
    int n = 0;
    for (int y = std::max(top, origin.y()); y < top + selector->sectionSize(viewRow); ++y)
        for (int x = origin.x(); x < origin.x() + selector->viewport()->width(); ++x)
            if (y < image.height() && qGray(image.pixel(x, y)) < 64)
                ++n;
    return n;
}

// The screen reader's table names the current cell by the vocabulary's row.
void checkReaderNames(const testutil::Window& w, long row)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->Grid);
    QVERIFY(a);
    QAccessibleTableInterface* t = a->tableInterface();
    QVERIFY(t);
    QCOMPARE(long(t->rowCount()), w->Vocabulary->recordset()->RecordCount());
    QAccessibleInterface* cell = t->cellAt(int(row), 0);
    QVERIFY(cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), int(row));
    QCOMPARE(cell->text(QAccessible::Name), shownText(w, row));
    QCOMPARE(SheetAccessibleChild(w->Grid, w->Grid->currentIndex().siblingAtColumn(0)), a->indexOfChild(cell));
}

// The sheet's rows map one to one onto rows of the vocabulary, in its order.
void checkMapping(const testutil::Window& w)
{
    const VocabModel* m = model(w);
    long last = -1;
    for (int v = 0; v < m->rowCount(); ++v) {
        const long r = m->recordRow(v);
        if (r <= last || m->viewRow(r) != v)
            QFAIL(qPrintable(QStringLiteral("view row %1 shows row %2 after row %3; row %2 maps to view row %4")
                                 .arg(v).arg(r).arg(last).arg(m->viewRow(r))));
        last = r;
    }
    QVERIFY(last < m->recordCount());
}

// The rows on screen for a page key, give or take the one cut off.
int pageOf(const testutil::Window& w)
{
    return w->Grid->viewport()->height() / w->Grid->verticalHeader()->defaultSectionSize();
}

// A key on the sheet moves to the vocabulary's row that far away, shown on
// the page with its own text (where its keys are known).
void moveAndCheck(const testutil::Window& w, Qt::Key key)
{
    store::Recordset* rs = w->Vocabulary->recordset();
    const long before = rs->AbsolutePosition();
    QTest::keyClick(w->Grid, key);
    const long moved = rs->AbsolutePosition() - before;
    const int page = pageOf(w);
    const QString what = QStringLiteral("moved %1 from row %2 (a page: %3)").arg(moved).arg(before).arg(page);
    switch (key) {
    case Qt::Key_Up:
        QVERIFY2(moved == -1, qPrintable(what));
        break;
    case Qt::Key_Down:
        QVERIFY2(moved == 1, qPrintable(what));
        break;
    case Qt::Key_PageUp:
        QVERIFY2(-moved >= page - 2 && -moved <= page + 2, qPrintable(what));
        break;
    default:
        QVERIFY2(moved >= page - 2 && moved <= page + 2, qPrintable(what));
        break;
    }
    const long now = rs->AbsolutePosition();
    QCOMPARE(currentRecord(w), now);
    if (rs->hasKeyAt(now))
        QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), headwordOf(now));
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    checkPage(w);
    checkMapping(w);
}

// The quick find window, `text` typed into it and Enter before its match is
// placed: the sheet ends on the match.
void quickFind(const testutil::Window& w, const QString& text)
{
    auto* find = new frmQSearch(w.get(), w->Vocabulary);
    find->setAttribute(Qt::WA_DeleteOnClose);
    find->Form_Load();
    find->show();
    testutil::typeKeys(find->txtWord, text);
    QTest::keyClick(find->txtWord, Qt::Key_Return);
    QVERIFY(!find->isVisible());
    w->Grid->setFocus();
}

// A jump of a test: "end" (Ctrl+End), "position N" (AbsolutePosition = N)
// or "find TEXT" (the quick find).
void jump(const testutil::Window& w, const QString& how)
{
    if (how == u"end") {
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
    } else if (how.startsWith(u"position ")) {
        w->Vocabulary->recordset()->setAbsolutePosition(how.mid(9).toLong());
        w->Grid->setFocus();
    } else {
        quickFind(w, how.mid(5));
    }
}

frmAdd* newestEntryWindow()
{
    const QList<frmAdd*> all = platform::FormsOf<frmAdd>();
    return all.isEmpty() ? nullptr : all.last();
}

// Lets the held readers go a moment after a command started waiting for them.
class LetGo {
public:
    explicit LetGo(testutil::HeldReaders& held)
        : thread_([&held] {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              held.release();
          })
    {
    }
    ~LetGo() { thread_.join(); }

private:
    std::thread thread_;
};

} // namespace

class tst_sheetgap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lastPageThroughTheTail();
    void farQuickFindThroughTheTail_data();
    void farQuickFindThroughTheTail();
    void middleJumpThroughARunOfItsOwn_data();
    void middleJumpThroughARunOfItsOwn();
    void secondFarJump_data();
    void secondFarJump();
    void writesWhileTheTailIsShown_data();
    void writesWhileTheTailIsShown();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::ResponderGuard> responder_;
};

void tst_sheetgap::init()
{
    testutil::clearSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    responder_ = std::make_unique<platform::ResponderGuard>();
    App() = AppValues();
}

void tst_sheetgap::cleanup()
{
    QCOMPARE(platform::Responder::instance().unexpected().join(QLatin1String(" / ")), QString());
    responder_.reset();
    App() = AppValues();
    dir_.reset();
}

// Ctrl+End right after opening, the keys held: the last rows show with their
// text at once while the sheet has far fewer rows than the vocabulary; Up and
// Page Up move over the right rows, across the rows not shown yet too; the
// sheet then grows to its whole length and the keys come without the page or
// the current row moving.
void tst_sheetgap::lastPageThroughTheTail()
{
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = openAtOnce(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete() && !rs->lengthKnown());
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(rs->lengthKnown() && !rs->isComplete());
    QCOMPARE(rs->AbsolutePosition(), Rows - 1);
    QVERIFY2(w->Grid->model()->rowCount() < int(Rows) / 4, qPrintable(QString::number(w->Grid->model()->rowCount())));
    QVERIFY(model(w)->hasGap());
    QCOMPARE(currentRecord(w), Rows - 1);
    QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), word(Entries));
    QCOMPARE(w->Grid->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("more"));
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    checkPage(w);
    QVERIFY(topRecord(w) > Rows - 40);
    QVERIFY(markerPixels(w, w->Grid->currentIndex().row()) > 4);
    checkReaderNames(w, Rows - 1);
    QCOMPARE(shownText(w, 10000), QStringLiteral("<not shown>"));

    // Up moves one row of the vocabulary, Page Up a page of them each time,
    // also where the page crosses the top of the tail.
    QTest::keyClick(w->Grid, Qt::Key_Up);
    QCOMPARE(rs->AbsolutePosition(), Rows - 2);
    QCOMPARE(currentRecord(w), Rows - 2);
    QCOMPARE(w->Grid->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("word"));
    long before = rs->AbsolutePosition();
    const int page = w->Grid->viewport()->height() / w->Grid->verticalHeader()->defaultSectionSize();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w->Grid, Qt::Key_PageUp);
        // About a page: the rows on screen, give or take the one cut off.
        const long moved = before - rs->AbsolutePosition();
        QVERIFY2(moved >= page - 2 && moved <= page + 2, qPrintable(QStringLiteral("%1 of %2").arg(moved).arg(page)));
        QCOMPARE(currentRecord(w), rs->AbsolutePosition());
        QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), headwordOf(rs->AbsolutePosition()));
        checkPage(w);
        before = rs->AbsolutePosition();
    }
    QVERIFY(model(w)->hasGap());
    QTest::keyClick(w->Grid, Qt::Key_Down);
    QCOMPARE(rs->AbsolutePosition(), before + 1);
    QCOMPARE(currentRecord(w), before + 1);
    // A click on a cell or on a record selector of the tail makes its own
    // row of the vocabulary current.
    const int clicked = w->Grid->verticalScrollBar()->value() + 3;
    QTest::mouseClick(w->Grid->viewport(), Qt::LeftButton, {},
                      w->Grid->visualRect(w->Grid->model()->index(clicked, 1)).center());
    QCOMPARE(rs->AbsolutePosition(), model(w)->recordRow(clicked));
    QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), headwordOf(rs->AbsolutePosition()));
    QHeaderView* selector = w->Grid->verticalHeader();
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {},
                      QPoint(selector->width() / 2,
                             selector->sectionViewportPosition(clicked + 1) + selector->sectionSize(clicked + 1) / 2));
    QCOMPARE(rs->AbsolutePosition(), model(w)->recordRow(clicked + 1));
    QVERIFY(model(w)->hasGap());
    const long current = rs->AbsolutePosition();
    const long top = topRecord(w);

    // The rows between grow in above the page, blank while their keys are
    // held: the page and the current row stay on the same rows.
    QTRY_COMPARE(w->Grid->model()->rowCount(), int(Rows));
    QVERIFY(!model(w)->hasGap());
    QVERIFY(!rs->isComplete());
    QCOMPARE(topRecord(w), top);
    QCOMPARE(currentRecord(w), current);
    QCOMPARE(w->Grid->currentIndex().row(), int(current));
    QCOMPARE(rs->AbsolutePosition(), current);
    checkPage(w);
    QVERIFY(markerPixels(w, int(current)) > 4);
    QCOMPARE(shownText(w, 10000), QString());

    held->release();
    QTRY_VERIFY(rs->isComplete());
    QTRY_COMPARE(shownText(w, 10000), word(10001));
    QCOMPARE(topRecord(w), top);
    QCOMPARE(currentRecord(w), current);
    QCOMPARE(rs->AbsolutePosition(), current);
    checkReaderNames(w, current);
    QCOMPARE(sheetKeys(rs), freshKeys(path));
}

void tst_sheetgap::farQuickFindThroughTheTail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pending");
    // Among the last rows read with the count, a match is placed as soon as
    // the count is in; further up its place is counted after the key.
    QTest::newRow("near the end") << QStringLiteral("slovo1999") << 19989L << int(Qt::Key_Return) << false;
    QTest::newRow("the last entry") << QStringLiteral("slovo20000") << Rows - 2 << int(Qt::Key_Return) << false;
    QTest::newRow("further up, Enter") << QStringLiteral("slovo12") << 11999L << int(Qt::Key_Return) << true;
    QTest::newRow("further up, Esc") << QStringLiteral("slovo15") << 14999L << int(Qt::Key_Escape) << true;
    QTest::newRow("nearer the start, Enter") << QStringLiteral("slovo08") << 7999L << int(Qt::Key_Return) << true;
}

// The quick find's text typed right after opening, the keys held, and Enter
// (or Esc) before its match is placed: the window waits for the place counted
// from the end, and the sheet ends on the match, shown through the tail with
// the page above it, while far fewer rows than the vocabulary's are in it.
void tst_sheetgap::farQuickFindThroughTheTail()
{
    QFETCH(QString, text);
    QFETCH(long, row);
    QFETCH(int, key);
    QFETCH(bool, pending);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = openAtOnce(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete() && !rs->lengthKnown());
    auto* find = new frmQSearch(w.get(), w->Vocabulary);
    find->setAttribute(Qt::WA_DeleteOnClose);
    find->Form_Load();
    find->show();
    testutil::typeKeys(find->txtWord, text);
    if (pending) {
        QVERIFY(find->isSeeking());
        QCOMPARE(rs->AbsolutePosition(), 0L);
    }
    QTest::keyClick(find->txtWord, Qt::Key(key));
    QVERIFY(!find->isVisible());
    QCOMPARE(rs->AbsolutePosition(), row);
    QVERIFY(!rs->isComplete());
    QVERIFY2(w->Grid->model()->rowCount() < int(Rows) - 4000, qPrintable(QString::number(w->Grid->model()->rowCount())));
    QCOMPARE(currentRecord(w), row);
    QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), headwordOf(row));
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    QCOMPARE(shownText(w, row - 5), headwordOf(row - 5));
    checkPage(w);
    QVERIFY(markerPixels(w, w->Grid->currentIndex().row()) > 4);

    held->release();
    QTRY_VERIFY(rs->isComplete());
    QTRY_COMPARE(w->Grid->model()->rowCount(), int(Rows));
    QCOMPARE(currentRecord(w), row);
    QCOMPARE(w->Grid->currentIndex().row(), int(row));
    QCOMPARE(shownText(w, 5000), word(5001));
    checkPage(w);
}

void tst_sheetgap::middleJumpThroughARunOfItsOwn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<long>("row");
    // The quick find's match comes with the keys around it; a row set by
    // its number is blank until the keys come.
    QTest::newRow("quick find") << QStringLiteral("find slovo10") << 9999L;
    QTest::newRow("AbsolutePosition") << QStringLiteral("position 10000") << 10000L;
}

// A jump to the middle right after opening, the keys held: the row shows at
// once through a run of rows around it while the sheet has far fewer rows
// than the vocabulary, with rows left out both above and below it; Up, Down
// and the page keys across either edge of the run go to the vocabulary's
// next rows; the rows then grow in above the page, the head taking in the
// run and then the rest, without the page or the current row moving.
void tst_sheetgap::middleJumpThroughARunOfItsOwn()
{
    QFETCH(QString, how);
    QFETCH(long, row);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = openAtOnce(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete() && !rs->lengthKnown());
    jump(w, how);
    QVERIFY(rs->lengthKnown() && !rs->isComplete());
    QCOMPARE(rs->AbsolutePosition(), row);
    QCOMPARE(currentRecord(w), row);
    QVERIFY2(w->Grid->model()->rowCount() < int(Rows) / 4, qPrintable(QString::number(w->Grid->model()->rowCount())));
    QVERIFY(model(w)->hasGap());
    QCOMPARE(shownText(w, row - 2000), QStringLiteral("<not shown>"));
    QCOMPARE(shownText(w, row + 2000), QStringLiteral("<not shown>"));
    if (how.startsWith(u"find")) {
        QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), headwordOf(row));
        QCOMPARE(shownText(w, row - 5), headwordOf(row - 5));
        QCOMPARE(shownText(w, row + 5), headwordOf(row + 5));
    }
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    checkPage(w);
    checkMapping(w);
    QVERIFY(markerPixels(w, w->Grid->currentIndex().row()) > 4);
    checkReaderNames(w, row);

    // Up to the run's first row, and on over the rows above it.
    for (int i = 0; i < 200 && model(w)->viewRow(rs->AbsolutePosition() - 1) >= 0; ++i) {
        moveAndCheck(w, Qt::Key_Up);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(model(w)->viewRow(rs->AbsolutePosition() - 1), -1);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_Down}) {
        moveAndCheck(w, key);
        if (QTest::currentTestFailed())
            return;
    }
    // Down to its last row, and on over the rows below it.
    for (int i = 0; i < 400 && model(w)->viewRow(rs->AbsolutePosition() + 1) >= 0; ++i) {
        moveAndCheck(w, Qt::Key_Down);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(model(w)->viewRow(rs->AbsolutePosition() + 1), -1);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_PageUp}) {
        moveAndCheck(w, key);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(model(w)->hasGap());
    QVERIFY(!rs->isComplete());
    const long current = rs->AbsolutePosition();
    const long top = topRecord(w);

    QTRY_COMPARE(w->Grid->model()->rowCount(), int(Rows));
    QVERIFY(!model(w)->hasGap());
    QCOMPARE(topRecord(w), top);
    QCOMPARE(currentRecord(w), current);
    QCOMPARE(w->Grid->currentIndex().row(), int(current));
    QCOMPARE(rs->AbsolutePosition(), current);
    checkPage(w);
    checkMapping(w);
    QVERIFY(markerPixels(w, int(current)) > 4);

    held->release();
    QTRY_VERIFY(rs->isComplete());
    QTRY_COMPARE(shownText(w, current), headwordOf(current));
    QCOMPARE(topRecord(w), top);
    QCOMPARE(currentRecord(w), current);
    checkPage(w);
    checkReaderNames(w, current);
    QCOMPARE(sheetKeys(rs), freshKeys(path));
}

void tst_sheetgap::secondFarJump_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<long>("row");
    // Whether the first jump's row is still in the sheet after the second:
    // a run next to the row is widened where that inserts fewer rows than
    // removing the middle run and showing one of its own.
    QTest::addColumn<bool>("firstKept");
    QTest::newRow("middle, then Ctrl+End") << QStringLiteral("find slovo10") << QStringLiteral("end") << Rows - 1 << true;
    QTest::newRow("Ctrl+End, then middle") << QStringLiteral("end") << QStringLiteral("find slovo10") << 9999L << true;
    QTest::newRow("AbsolutePosition, then Ctrl+End")
        << QStringLiteral("position 10000") << QStringLiteral("end") << Rows - 1 << true;
    QTest::newRow("middle, then further down")
        << QStringLiteral("find slovo10") << QStringLiteral("find slovo15") << 14999L << false;
    QTest::newRow("middle, then nearer the start")
        << QStringLiteral("find slovo10") << QStringLiteral("find slovo06") << 5999L << false;
    // The quick find moves on each letter typed where its match is placed:
    // a row set by its number goes there alone.
    QTest::newRow("middle, then just below it")
        << QStringLiteral("find slovo10") << QStringLiteral("position 10050") << 10050L << true;
    QTest::newRow("middle, then just above it")
        << QStringLiteral("find slovo10") << QStringLiteral("position 9950") << 9950L << true;
    QTest::newRow("Ctrl+End, middle, then further down")
        << QStringLiteral("end;find slovo10") << QStringLiteral("find slovo15") << 14999L << false;
}

// A second far jump, the keys still held: the sheet ends on its row with its
// text, the moves from there cross the rows left out to the next rows of the
// vocabulary, and the sheet grows to its whole length without the page or
// the current row moving; its keys are then those a fresh read lists.
void tst_sheetgap::secondFarJump()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(long, row);
    QFETCH(bool, firstKept);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = openAtOnce(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete() && !rs->lengthKnown());
    for (const QString& how : first.split(QLatin1Char(';')))
        jump(w, how);
    const long firstRow = rs->AbsolutePosition();
    QVERIFY(model(w)->hasGap());
    jump(w, second);
    QCOMPARE(rs->AbsolutePosition(), row);
    QCOMPARE(currentRecord(w), row);
    QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), headwordOf(row));
    QVERIFY2(w->Grid->model()->rowCount() < int(Rows) / 4, qPrintable(QString::number(w->Grid->model()->rowCount())));
    QVERIFY(model(w)->hasGap());
    QCOMPARE(model(w)->viewRow(firstRow) >= 0, firstKept);
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    checkPage(w);
    checkMapping(w);
    QVERIFY(markerPixels(w, w->Grid->currentIndex().row()) > 4);
    checkReaderNames(w, row);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageDown,
                        Qt::Key_PageDown, Qt::Key_Down}) {
        moveAndCheck(w, key);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(model(w)->hasGap());
    const long current = rs->AbsolutePosition();
    const long top = topRecord(w);

    QTRY_COMPARE(w->Grid->model()->rowCount(), int(Rows));
    QVERIFY(!model(w)->hasGap());
    QCOMPARE(topRecord(w), top);
    QCOMPARE(currentRecord(w), current);
    QCOMPARE(rs->AbsolutePosition(), current);
    checkPage(w);
    checkMapping(w);

    held->release();
    QTRY_VERIFY(rs->isComplete());
    QTRY_COMPARE(shownText(w, firstRow), headwordOf(firstRow));
    QCOMPARE(currentRecord(w), current);
    QCOMPARE(sheetKeys(rs), freshKeys(path));
}

void tst_sheetgap::writesWhileTheTailIsShown_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("step");
    QTest::newRow("cell edit of the last row") << QStringLiteral("end") << QStringLiteral("cell");
    QTest::newRow("cell edit after Up") << QStringLiteral("end") << QStringLiteral("cell up");
    QTest::newRow("add") << QStringLiteral("end") << QStringLiteral("add");
    QTest::newRow("cell edit in the middle") << QStringLiteral("find slovo10") << QStringLiteral("cell");
    QTest::newRow("cell edit above the middle run")
        << QStringLiteral("find slovo10") << QStringLiteral("cell above");
    QTest::newRow("cell edit below the middle run")
        << QStringLiteral("find slovo10") << QStringLiteral("cell below");
    QTest::newRow("cell edit in the middle, after Ctrl+End")
        << QStringLiteral("end;find slovo10") << QStringLiteral("cell");
    // The vocabulary one row longer: the rows shown are the first ones again.
    QTest::newRow("add after a middle jump") << QStringLiteral("find slovo10") << QStringLiteral("add");
}

// A write while the tail or a middle run is shown, the keys held: it waits for the readers as
// every write does, the sheet shows the written row at its own row of the
// vocabulary, and the selector and the screen reader name that row; the
// keyset after a refresh is the one a fresh read lists.
void tst_sheetgap::writesWhileTheTailIsShown()
{
    QFETCH(QString, how);
    QFETCH(QString, step);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = openAtOnce(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    w->activateWindow();
    w->Grid->setFocus();
    for (const QString& to : how.split(QLatin1Char(';')))
        jump(w, to);
    QVERIFY(model(w)->hasGap());
    long written = rs->AbsolutePosition();
    if (step == u"cell up") {
        QTest::keyClick(w->Grid, Qt::Key_Up);
        written -= 1;
    } else if (step == u"cell above" || step == u"cell below") {
        // Over the edge of the run to the first row left out of it.
        const int by = step == u"cell above" ? -1 : 1;
        while (model(w)->viewRow(written + by) >= 0)
            written += by;
        written += by;
        for (int i = 0; i < 200 && rs->AbsolutePosition() != written; ++i)
            QTest::keyClick(w->Grid, by < 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(currentRecord(w), written);
    QString headword;
    {
        LetGo letGo(*held);
        if (step.startsWith(u"cell")) {
            headword = QStringLiteral("aaa");
            QTest::keyClick(w->Grid, Qt::Key_F2);
            QVERIFY(w->Grid->isEditingCell());
            auto* editor = w->Grid->viewport()->findChild<QLineEdit*>(QStringLiteral("VocabGridEditor"));
            QVERIFY(editor);
            QCOMPARE(editor->text(), headwordOf(written));
            editor->selectAll();
            testutil::typeKeys(editor, headword + QLatin1Char('\n'));
            QTRY_VERIFY(!w->Grid->isEditingCell());
        } else {
            // Above a middle run, so the rows after it move down one.
            headword = how == u"end" ? QStringLiteral("slovo15000b") : QStringLiteral("slovo05000b");
            written = how == u"end" ? 15000 : 5000;
            w->mnuEntryAdd->trigger();
            frmAdd* f = newestEntryWindow();
            QVERIFY(f);
            testutil::typeKeys(f->txtHead, headword);
            f->txtDef->setPlainText(QStringLiteral("new"));
            QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            f->close();
        }
    }
    QTRY_COMPARE(rs->AbsolutePosition(), written);
    QTRY_COMPARE(currentRecord(w), written);
    QCOMPARE(rs->value(written, 0).toString(), headword);
    QTRY_COMPARE(shownText(w, written), headword);
    QCOMPARE(w->Grid->currentIndex().siblingAtColumn(0).data().toString(), headword);
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    QTRY_VERIFY(markerPixels(w, w->Grid->currentIndex().row()) > 4);
    checkReaderNames(w, written);
    if (step.startsWith(u"cell") && how == u"end") {
        // Both rows of the last entry have its new headword; the row above
        // them is the one it was.
        QCOMPARE(shownText(w, Rows - 2), headword);
        QCOMPARE(shownText(w, Rows - 1), headword);
        QCOMPARE(shownText(w, Rows - 3), headwordOf(Rows - 3));
    } else if (step.startsWith(u"cell")) {
        // An entry of one definition: the rows on either side are the ones
        // they were.
        QCOMPARE(shownText(w, written - 1), headwordOf(written - 1));
        QCOMPARE(shownText(w, written + 1), headwordOf(written + 1));
    }
    checkMapping(w);
    // The sheet grows to the vocabulary's whole length, the written row kept.
    QTRY_COMPARE(long(w->Grid->model()->rowCount()), rs->RecordCount());
    QCOMPARE(currentRecord(w), written);
    checkMapping(w);

    w->mnuViewRefresh->trigger();
    rs = w->Vocabulary->recordset();
    QTRY_VERIFY(rs->isComplete());
    const std::vector<qint64> fresh = freshKeys(path);
    QCOMPARE(sheetKeys(rs), fresh);
    QTRY_COMPARE(w->Grid->model()->rowCount(), int(fresh.size()));
}

QTEST_MAIN(tst_sheetgap)
#include "tst_sheetgap.moc"
