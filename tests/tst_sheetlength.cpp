// The data sheet right after opening a large file, its keys still being read
// from the start: where the file's Vocabulary view is the template's, the
// sheet knows its whole length from the index at once, Ctrl+End shows the
// real last row, the rows not read yet are blank until their keys come, and
// whatever is written meanwhile leaves the keyset as a fresh read lists it.

#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "largesheet.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace largesheet;

// The text the sheet shows for a row of the vocabulary; a row not in the
// sheet yet (between its first rows and a tail of its last) shows nothing.
QString cell(VocabGrid* grid, int row, int column = 0)
{
    return grid->model()->index(grid->vocabModel()->viewRow(row), column).data().toString();
}

// The vocabulary's row the sheet's current row shows.
long currentRecord(VocabGrid* grid)
{
    return grid->vocabModel()->recordRow(grid->currentIndex().row());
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

class tst_sheetlength : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void lastRowWhileKeysAreRead_data();
    void lastRowWhileKeysAreRead();
    void editedViewKeepsTheOldPath();
    void typingWhileKeysArrive();
    void writesLeaveTheKeysetAsAFreshRead_data();
    void writesLeaveTheKeysetAsAFreshRead();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::ResponderGuard> responder_;
};

void tst_sheetlength::init()
{
    testutil::clearSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    responder_ = std::make_unique<platform::ResponderGuard>();
    App() = AppValues();
}

void tst_sheetlength::cleanup()
{
    QCOMPARE(platform::Responder::instance().unexpected().join(QLatin1String(" / ")), QString());
    responder_.reset();
    App() = AppValues();
    dir_.reset();
}

void tst_sheetlength::lastRowWhileKeysAreRead_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+End") << true;
    QTest::newRow("MoveLast") << false;
}

// With the readers held where they are, Ctrl+End (or MoveLast) lands on the
// real last row and paints it, RecordCount is exact at once, the unread middle
// is blank (and a row there current at once), and the rows in between are
// filled in once the readers go on.
void tst_sheetlength::lastRowWhileKeysAreRead()
{
    QFETCH(bool, byKey);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = testutil::openShown(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    if (byKey) {
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
    } else {
        rs->MoveLast();
    }
    QCOMPARE(rs->RecordCount(), Rows);
    QVERIFY(rs->lengthKnown());
    QVERIFY(!rs->isComplete());
    QCOMPARE(rs->AbsolutePosition(), Rows - 1);
    QCOMPARE(currentRecord(w->Grid), Rows - 1);
    QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), word(Entries));
    QCOMPARE(rs->field(QStringLiteral("Definition")).toString(), QStringLiteral("more"));
    // The last page is on screen, painted with its text.
    QVERIFY(w->Grid->viewport()->rect().intersects(w->Grid->visualRect(w->Grid->currentIndex())));
    QCOMPARE(cell(w->Grid, int(Rows) - 1), word(Entries));
    // The sheet grows to the whole length; the rows above the last page have
    // their keys from the end, the middle none yet: blank, and a paint there
    // waits for nothing.
    QTRY_COMPARE(w->Grid->model()->rowCount(), int(Rows));
    QCOMPARE(cell(w->Grid, int(Rows) - 30), word(19981));
    QCOMPARE(currentRecord(w->Grid), Rows - 1);
    QVERIFY(!rs->hasKeyAt(10000));
    w->Grid->scrollTo(w->Grid->model()->index(10000, 0));
    QCOMPARE(cell(w->Grid, 10000), QString());
    QTest::qWait(20);
    QVERIFY(!rs->isComplete());
    // A row there becomes current at once; its keys are waited for only
    // when its values are read.
    rs->setAbsolutePosition(10000);
    QCOMPARE(currentRecord(w->Grid), 10000L);
    QVERIFY(!rs->isComplete());

    held->release();
    QTRY_VERIFY(rs->isComplete());
    QCOMPARE(cell(w->Grid, 10000), word(10001));
    QCOMPARE(rs->RecordCount(), Rows);
    QCOMPARE(w->Grid->model()->rowCount(), int(Rows));
    QCOMPARE(rs->AbsolutePosition(), 10000L);
    QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), word(10001));
    QCOMPARE(sheetKeys(rs), freshKeys(path));
}

// A file whose Vocabulary view is not the template's text keeps reading from
// the start alone: no length before the keys, and Ctrl+End waits for them.
void tst_sheetlength::editedViewKeepsTheOldPath()
{
    const QString path = largeVocabulary(*dir_, QStringLiteral("large.mdb"), /*editedView=*/true);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = testutil::openShown(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    QTest::qWait(50);
    QVERIFY(!rs->lengthKnown());
    QVERIFY(rs->RecordCount() < Rows);
    QVERIFY(w->Grid->model()->rowCount() < int(Rows));
    {
        LetGo letGo(*held);
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(rs->isComplete());   // it waited for every key
    }
    QCOMPARE(rs->AbsolutePosition(), Rows - 1);
    QCOMPARE(rs->RecordCount(), Rows);
    QCOMPARE(cell(w->Grid, int(Rows) - 1), word(Entries));
}

// A cell is being typed over while the rest of the keys come in and the rows
// shown blank are painted: the editor keeps what is typed, and Enter stores it.
void tst_sheetlength::typingWhileKeysArrive()
{
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = testutil::openShown(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Grid->setFocus();
    QTRY_VERIFY(rs->lengthKnown());
    testutil::typeKeys(nullptr, QStringLiteral("ñandú"));
    QVERIFY(w->Grid->isEditingCell());
    held->release();
    QTRY_VERIFY(rs->isComplete());
    QTest::qWait(20);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("ñandú"));
    testutil::typeKeys(nullptr, QStringLiteral("\n"));
    QTRY_VERIFY(!w->Grid->isEditingCell());
    QCOMPARE(rs->value(0, 0).toString(), QStringLiteral("ñandú"));
    QCOMPARE(platform::Responder::instance().unexpected().join(QLatin1String(" / ")), QString());
}

void tst_sheetlength::writesLeaveTheKeysetAsAFreshRead_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("cell edit of the last row") << QStringLiteral("cell");
    QTest::newRow("cell edit of the first row") << QStringLiteral("cell first");
    QTest::newRow("add") << QStringLiteral("add");
    QTest::newRow("delete of the last entry") << QStringLiteral("delete");
    QTest::newRow("delete, undone") << QStringLiteral("undo");
}

// The keys read from the end are in place (Ctrl+End, a row placed far down)
// when a write comes: it waits for the readers as every write does, and the
// keyset after it is the one a fresh read lists, the sheet as long.
void tst_sheetlength::writesLeaveTheKeysetAsAFreshRead()
{
    QFETCH(QString, step);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    testutil::Window w = testutil::openShown(path);
    store::Recordset* rs = w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // A find that waits is placed from the end too, the keys before it
    // still held.
    rs->FindFirst(QStringLiteral("Headword = \"%1\"").arg(word(9000)));
    QCOMPARE(rs->AbsolutePosition(), 8999L);
    QCOMPARE(currentRecord(w->Grid), 8999L);
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(rs->AbsolutePosition(), Rows - 1);
    QVERIFY(rs->lengthKnown() && !rs->isComplete());
    {
        LetGo letGo(*held);
        if (step == u"cell" || step == u"cell first") {
            if (step == u"cell first") {
                // Among the keys read from the start: the write goes on
                // while the rest are still read, and the sheet is those keys
                // again until the rest come.
                QTest::keyClick(w->Grid, Qt::Key_Home, Qt::ControlModifier);
                QCOMPARE(rs->AbsolutePosition(), 0L);
            }
            testutil::typeKeys(nullptr, QStringLiteral("aaa\n"));
            QTRY_VERIFY(!w->Grid->isEditingCell());
            // The sheet stays on the row written, and holds no length the
            // write may have changed.
            QCOMPARE(rs->AbsolutePosition(), step == u"cell" ? Rows - 1 : 0L);
            QVERIFY(!rs->lengthKnown());
            QCOMPARE(rs->value(step == u"cell" ? Rows - 1 : 0, 0).toString(), QStringLiteral("aaa"));
        } else if (step == u"add") {
            w->mnuEntryAdd->trigger();
            frmAdd* f = newestEntryWindow();
            QVERIFY(f);
            testutil::typeKeys(f->txtHead, QStringLiteral("slovo15000b"));
            f->txtDef->setPlainText(QStringLiteral("new"));
            QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            f->close();
        } else if (step == u"delete" || step == u"undo") {
            w->mnuEntryEdit->trigger();
            frmAdd* f = newestEntryWindow();
            QVERIFY(f);
            QVERIFY(QTest::qWaitForWindowExposed(f));
            QCOMPARE(f->txtHead->text(), word(Entries));
            QTest::mouseClick(f->cmdDel, Qt::LeftButton);
            QTRY_VERIFY(!newestEntryWindow());
            if (step == u"undo") {
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w.get()));
                QTest::keyClick(w->Grid, Qt::Key_Z, Qt::ControlModifier);
            }
        }
    }
    // A row written here stays where the sheet showed it until the next
    // refresh puts it in its place.
    w->mnuViewRefresh->trigger();
    rs = w->Vocabulary->recordset();
    QTRY_VERIFY(rs->isComplete());
    const std::vector<qint64> fresh = freshKeys(path);
    const long expected = step == u"delete" ? Rows - 2 : step == u"add" ? Rows + 1 : Rows;
    QCOMPARE(long(fresh.size()), expected);
    QCOMPARE(sheetKeys(rs), fresh);
    QCOMPARE(rs->RecordCount(), expected);
    QTRY_COMPARE(w->Grid->model()->rowCount(), int(expected));
}

QTEST_MAIN(tst_sheetlength)
#include "tst_sheetlength.moc"
