// Quick find: the window, its place over the main window, the data sheet
// moving as letters are typed and deleted, and closing it.

#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "app/frmVocab.h"
#include "entry/frmQSearch.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "store/ReadGate.h"
#include "testutil.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using testutil::Entry;

namespace {

// Rows in the sheet's order (one definition each unless noted):
//  0 100 sure   1 100% sure   2 a_b   3 Abend (2 rows: 3, 4)   5 abfahren
//  6 axb   7 dum   8 dům   9 dunaj   10 Haus   11 say "hi"   12 Zeit
std::vector<Entry> words()
{
    // A head without a list of its own gets the single definition x, so just Abend spells out two.
    // The heads go through fromUtf8 because dům isn't ASCII.
    auto e = [](const char* head, QStringList defs = {QStringLiteral("x")}) {
        return Entry{QString::fromUtf8(head), defs};
    };
    // Listed in a different order from the sheet's, so the rows the tests expect can't come from
    // the order of adding. Those row numbers are fixed in the tests: a word added here moves up by
    // one every word that sorts after it, and Abend already takes two rows.
    return {e("Haus"), e("dunaj"), e("abfahren"), e("Zeit"), e("dům"), e("dum"),
            e("Abend", {QStringLiteral("evening"), QStringLiteral("eve")}), e("axb"),
            e("say \"hi\""), e("100% sure"), e("100 sure"), e("a_b")};
}


struct Main {
    testutil::Window w;
    explicit Main(const QString& path)
    {
        w = testutil::openShown(path);
    }
    long position() const { return w->Vocabulary->recordset()->AbsolutePosition(); }
    // The vocabulary's row the sheet's current row shows (the sheet may show
    // its last rows below its first ones before the rows between them).
    int gridRow() const { return int(w->Grid->vocabModel()->recordRow(w->Grid->currentIndex().row())); }
    // The text the sheet shows in a row of the vocabulary (none: not shown yet).
    QVariant shown(int row) const
    {
        return w->Grid->model()->index(w->Grid->vocabModel()->viewRow(row), 0).data();
    }
    QString gridHeadword() const { return w->Grid->currentIndex().siblingAtColumn(0).data().toString(); }
};

// Opens quick find over the main window and runs `drive` in it while it waits.
void runQuickFind(Main& m, const std::function<void(frmQSearch*)>& drive)
{
    // Queued before the call below, because that call opens the window and the handler has to be
    // waiting by then. The handlers in these tests capture locals by reference, so they have to
    // run before runQuickFind returns, and each of them closes the window itself.
    platform::Responder::instance().queueModal([drive](QWidget* w) {
        auto* f = qobject_cast<frmQSearch*>(w);
        // A failed check here leaves just this handler, not the test. If another kind of window
        // opened, the cast gives null and `drive` is skipped.
        QVERIFY(f);
        drive(f);
    });
    ShowQuickFind(m.w.get(), m.w->Vocabulary);
}

// 20000 entries "slovo00001" ... in the sheet's order: more than the rows the
// sheet reads before the rest of its keyset is read in the background.
// With `editedView` the file's Vocabulary view lists the same rows in the
// same order, in other words than the template's: the sheet cannot count its
// rows from the index and reads them from the start alone.
QString largeVocabulary(QTemporaryDir& dir, bool editedView = false)
{
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("large.mdb"), {});
    testutil::execSql(path, QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
        "INSERT INTO Headwords (ID, Headword) SELECT x, printf('slovo%05d', x) FROM n;"
        "INSERT INTO Definitions (ID, Definition) SELECT ID, 'word' FROM Headwords;"));
    if (editedView) {
        QString sql = store::FileFacts::TemplateObjectSql(QLatin1StringView("Vocabulary"));
        sql.replace(QStringLiteral("ORDER BY"), QStringLiteral("-- the same order\nORDER BY"));
        testutil::execSql(path, QStringLiteral("DROP VIEW Vocabulary; ") + sql);
    }
    return path;
}

} // namespace

class tst_qsearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void window();
    void placeOverMainWindow();
    void typingAndDeleting();
    void searches_data();
    void searches();
    void noMatchStaysSilently();
    void closing_data();
    void closing();
    void nothingWhileCellEdited();
    void typedKeysNotRemapped();
    void keystrokeNeverWaitsForTheKeyset_data();
    void keystrokeNeverWaitsForTheKeyset();
    void farMatchPlacedFromTheEnd_data();
    void farMatchPlacedFromTheEnd();

private:
    // The folder is deleted together with this object, so it has to last as long as the window
    // that has path_ open.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<platform::ResponderGuard> responder_;
    QString path_;
};

void tst_qsearch::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    responder_ = std::make_unique<platform::ResponderGuard>();
    // App() is shared by the whole program, and typedKeysNotRemapped() changes it, so each test
    // starts from the default values.
    App() = AppValues();
    path_ = testutil::makeVocabulary(*dir_, QStringLiteral("words.mdb"), words());
}

// Runs after every test and data row, so each of them also fails if the responder recorded
// something unexpected or any message box. No test here expects one.
void tst_qsearch::cleanup()
{
    QCOMPARE(platform::Responder::instance().unexpected(), QStringList());
    QVERIFY(platform::Responder::instance().msgBoxes().isEmpty());
    responder_.reset();
    App() = AppValues();
    dir_.reset();
}

void tst_qsearch::window()
{
    Main m(path_);
    // The checks sit in a handler that might not be called at all. Without this flag the test
    // would then pass without having checked anything.
    bool ran = false;
    runQuickFind(m, [&](frmQSearch* f) {
        ran = true;
        QCOMPARE(f->objectName(), QStringLiteral("frmQSearch"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Quick Find"));
        // Too narrow for its title bar, so the title is its accessible name too.
        QCOMPARE(f->accessibleName(), QStringLiteral("Quick Find"));
        QCOMPARE(f->size(), platform::TwipsSize(1830, 315));
        // Equal minimum and maximum sizes mean the window can't be resized.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QVERIFY(!(f->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f->parentWidget(), m.w.get());   // no taskbar button of its own
        QVERIFY(f->isModal() || f->windowModality() == Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), f);
        QCOMPARE(f->txtWord->objectName(), QStringLiteral("txtWord"));
        // The box is 9 twips taller than the window (324 against 315) and 6 narrower (1824 against
        // 1830), so its lower edge falls outside the window.
        QCOMPARE(f->txtWord->geometry(), platform::TwipsRect(0, 0, 1824, 324));
        QCOMPARE(f->txtWord->text(), QString());
        QCOMPARE(f->txtWord->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f->txtWord->font().pointSizeF(), 9.75);
        // Focus arrives through the event loop after the window is shown, so this is polled and
        // not checked at once.
        QTRY_VERIFY(f->txtWord->hasFocus());
        QTest::keyClick(f->txtWord, Qt::Key_Escape);
    });
    QVERIFY(ran);

    // Each opening is a new window with an empty box.
    runQuickFind(m, [&](frmQSearch* f) {
        // Leaves "ha" in the box on closing, so that the next opening would show it if the window
        // or its text were kept.
        testutil::typeKeys(f->txtWord, QStringLiteral("ha"));
        QTest::keyClick(f->txtWord, Qt::Key_Return);
    });
    runQuickFind(m, [&](frmQSearch* f) {
        QCOMPARE(f->txtWord->text(), QString());
        QTest::keyClick(f->txtWord, Qt::Key_Return);
    });
    // Polled, because a closed window may be destroyed only once events have been processed.
    QTRY_VERIFY(platform::FormsNamed(QStringLiteral("frmQSearch")).isEmpty());
}

void tst_qsearch::placeOverMainWindow()
{
    Main m(path_);
    // Two places, so a window that opened at a fixed spot would fail at least one of them.
    for (const QPoint at : {QPoint(40, 60), QPoint(300, 150)}) {
        m.w->move(at);
        // A move may take effect later, and the place expected below is worked out from this
        // corner, so wait until the frame has arrived.
        QTRY_COMPARE(m.w->frameGeometry().topLeft(), at);
        runQuickFind(m, [&](frmQSearch* f) {
            // Measured from frame corner to frame corner: quick find lies 50 twips right of and
            // 250 below the main window's outer edge.
            QCOMPARE(f->frameGeometry().topLeft(), at + platform::TwipsPoint(50, 250));
            QTest::keyClick(f->txtWord, Qt::Key_Escape);
        });
    }
}

void tst_qsearch::typingAndDeleting()
{
    Main m(path_);
    // Starts on Haus, below the words searched for. The first "d" has to go back from row 10 to
    // row 7, so a search running just forward from the current row would fail.
    m.w->Vocabulary->recordset()->setAbsolutePosition(10);
    QStringList seen;
    runQuickFind(m, [&](frmQSearch* f) {
        auto step = [&](const QString& keys) {
            // The marker stands for one Backspace press, since typeKeys is given plain text.
            if (keys == QLatin1String("<bs>"))
                QTest::keyClick(f->txtWord, Qt::Key_Backspace);
            else
                testutil::typeKeys(f->txtWord, keys);
            // Checked straight after each key with no waiting, so recordset and grid have to move
            // together while the key is being handled.
            QCOMPARE(m.gridRow(), int(m.position()));
            seen << QStringLiteral("%1:%2").arg(f->txtWord->text(), m.gridHeadword());
        };
        step(QStringLiteral("d"));
        step(QStringLiteral("u"));
        step(QStringLiteral("n"));
        step(QStringLiteral("<bs>"));
        step(QStringLiteral("<bs>"));
        step(QStringLiteral("<bs>"));   // empty: every row matches
        step(QStringLiteral("a"));
        step(QStringLiteral("b"));
        step(QStringLiteral("f"));
        QTest::keyClick(f->txtWord, Qt::Key_Return);
    });
    // Each entry is the box's text and the headword reached. "du" stops at dum (row 7), ahead of
    // dům (row 8), and "dun" goes on to dunaj. Deleting searches again, so "du" returns to dum.
    // "a" finds a_b (row 2), "ab" skips it for Abend (row 3), and "abf" reaches abfahren.
    QCOMPARE(seen, (QStringList{QStringLiteral("d:dum"), QStringLiteral("du:dum"), QStringLiteral("dun:dunaj"),
                                QStringLiteral("du:dum"), QStringLiteral("d:dum"), QStringLiteral(":100 sure"),
                                QStringLiteral("a:a_b"), QStringLiteral("ab:Abend"),
                                QStringLiteral("abf:abfahren")}));
    // The sheet stays on the row found last.
    QCOMPARE(m.position(), 5L);
    // abfahren is row 5 and not 4, because Abend fills rows 3 and 4 with its two definitions.
    QCOMPARE(m.gridRow(), 5);
}

void tst_qsearch::searches_data()
{
    QTest::addColumn<QString>("text");
    // Typed text is searched after every character, so a shorter beginning can move the sheet
    // before the whole text fails. Typed, "zeitgeist" would stay on Zeit, found at "zeit". Pasted,
    // it is searched once, and the sheet keeps its starting row 10.
    QTest::addColumn<bool>("paste");   // one change (Ctrl+V) instead of a key per character
    QTest::addColumn<int>("row");      // where the sheet ends; it starts on row 10

    QTest::newRow("capital stored, lower typed") << "haus" << false << 10;
    QTest::newRow("lower stored, capital typed") << "DUN" << false << 9;
    QTest::newRow("diacritic typed") << "dů" << false << 8;
    // dů finds dům, and no headword begins with důn: the sheet stays there.
    QTest::newRow("diacritic counts") << "důn" << false << 8;
    QTest::newRow("double quote") << "say \"" << false << 11;
    QTest::newRow("double quote whole") << "say \"hi\"" << false << 11;
    QTest::newRow("lone double quote") << "\"" << false << 10;
    QTest::newRow("doubled double quote pasted") << "say \"\"" << true << 10;
    // Tells the two 100 rows apart: with % standing for any text, "100%" would stop at "100 sure"
    // in row 0.
    QTest::newRow("percent is a character") << "100%" << false << 1;
    // With % as any text this would find "100 sure". Taken literally it matches nothing, so row 10
    // stays.
    QTest::newRow("percent not any text") << "1%s" << true << 10;
    QTest::newRow("underscore is a character") << "a_" << false << 2;
    // With _ as one character this would find Abend in row 3. The row above can't show that, as
    // a_b comes first either way.
    QTest::newRow("underscore not one character") << "ab_" << true << 10;
    // Matches as a beginning too: Abend has an n after its a, and a_b before it has none.
    QTest::newRow("asterisk any text") << "a*n" << true << 3;
    // dum and dům fail on their third letter, so dunaj in row 9 is the first match.
    QTest::newRow("question mark one character") << "d?n" << true << 9;
    QTest::newRow("whole headword") << "zeit" << false << 12;
    QTest::newRow("longer than any headword") << "zeitgeist" << true << 10;
    QTest::newRow("space") << "100 " << false << 0;
}

void tst_qsearch::searches()
{
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(int, row);
    Main m(path_);
    m.w->Vocabulary->recordset()->setAbsolutePosition(10);
    runQuickFind(m, [&](frmQSearch* f) {
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(f->txtWord, Qt::Key_V, Qt::ControlModifier);
        } else {
            testutil::typeKeys(f->txtWord, text);
        }
        // Makes sure the box really holds the text, quotes and wildcards included, before the row
        // is judged.
        QCOMPARE(f->txtWord->text(), text);
        QTest::keyClick(f->txtWord, Qt::Key_Return);
    });
    QCOMPARE(m.position(), long(row));
    QCOMPARE(m.gridRow(), row);
}

void tst_qsearch::noMatchStaysSilently()
{
    Main m(path_);
    runQuickFind(m, [&](frmQSearch* f) {
        testutil::typeKeys(f->txtWord, QStringLiteral("ha"));
        // "ha" has to reach Haus first, so the checks below show a sheet that stayed put after a
        // match.
        QCOMPARE(m.position(), 10L);
        // Further letters that match nothing leave the sheet on Haus.
        testutil::typeKeys(f->txtWord, QStringLiteral("qq"));
        QCOMPARE(m.position(), 10L);
        QCOMPARE(m.gridRow(), 10);
        QCOMPARE(m.gridHeadword(), QStringLiteral("Haus"));
        QVERIFY(f->isVisible());
        QTest::keyClick(f->txtWord, Qt::Key_Escape);
    });
    // cleanup() checks that no message box was shown.
}

void tst_qsearch::closing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Enter") << 0;
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs its
    // own row.
    QTest::newRow("keypad Enter") << 1;
    QTest::newRow("Esc") << 2;
    QTest::newRow("title bar") << 3;
}

void tst_qsearch::closing()
{
    QFETCH(int, how);
    Main m(path_);
    // Becomes null by itself when the window is destroyed, which lets the test see the deletion
    // after the handler has returned.
    QPointer<frmQSearch> form;
    runQuickFind(m, [&](frmQSearch* f) {
        form = f;
        testutil::typeKeys(f->txtWord, QStringLiteral("ze"));
        switch (how) {
        case 0: QTest::keyClick(f->txtWord, Qt::Key_Return); break;
        case 1: QTest::keyClick(f->txtWord, Qt::Key_Enter, Qt::KeypadModifier); break;
        case 2: QTest::keyClick(f->txtWord, Qt::Key_Escape); break;
        default: f->close(); break;
        }
        // The window is hidden at once but has to exist until the handler ends, as `f` is still
        // used here.
        QVERIFY(!f->isVisible());
    });
    QTRY_VERIFY(form.isNull());   // gone, nothing kept for the next opening
    // Esc and the title bar don't take the sheet back to where it was: all four ways leave it on
    // Zeit, found by "ze".
    QCOMPARE(m.position(), 12L);
    QCOMPARE(m.gridRow(), 12);
}

void tst_qsearch::nothingWhileCellEdited()
{
    Main m(path_);
    VocabGrid* g = m.w->Grid;
    g->setFocus();
    QTRY_VERIFY(g->hasFocus());
    // Typing opens the cell's editor (F2 is the window's New command).
    testutil::typeKeys(g, QStringLiteral("x"));
    QVERIFY(g->isEditingCell());
    m.w->mnuEntryFind->trigger();   // F7 would reach the cell editor
    // No handler was queued for this trigger, so an opened window would be listed here.
    QVERIFY(platform::Responder::instance().modals().isEmpty());
    QVERIFY(g->isEditingCell());
    // Sent to the widget with the focus, because the open editor has it and not the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!g->isEditingCell());

    // Once the editor is closed the command works again.
    bool shown = false;
    runQuickFind(m, [&](frmQSearch* f) {
        shown = true;
        QTest::keyClick(f->txtWord, Qt::Key_Escape);
    });
    QVERIFY(shown);
}

void tst_qsearch::typedKeysNotRemapped()
{
    Main m(path_);
    // Set straight in the program-wide values, after the main window is open. If y and z were
    // swapped in the box, "ze" would become "ye", which no headword begins with, and the sheet
    // wouldn't reach Zeit.
    App().SwapYZ = 31;
    App().TildeSubst = 15;
    App().TildeSubstChar = QStringLiteral("e");
    runQuickFind(m, [&](frmQSearch* f) {
        testutil::typeKeys(f->txtWord, QStringLiteral("ze"));
        QCOMPARE(f->txtWord->text(), QStringLiteral("ze"));
        QTest::keyClick(f->txtWord, Qt::Key_Return);
    });
    QCOMPARE(m.position(), 12L);
}

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(tst_qsearch)
#include "tst_qsearch.moc"

void tst_qsearch::keystrokeNeverWaitsForTheKeyset_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("the keys come in") << QStringLiteral("wait");
    QTest::newRow("Enter at once") << QStringLiteral("Enter");
    QTest::newRow("Esc at once") << QStringLiteral("Esc");
}

// Right after opening, the rest of the keyset is still being read: a
// keystroke whose match lies past the rows read so far shows its letter and
// returns without moving the sheet; the sheet moves once the keys are in, and
// Enter or Esc before then waits for them and ends on the match of the whole
// text.
void tst_qsearch::keystrokeNeverWaitsForTheKeyset()
{
    QFETCH(QString, then);
    // The sheet's rows are not counted from the index here (see
    // farMatchPlacedFromTheEnd for those that are).
    const QString path = largeVocabulary(*dir_, /*editedView=*/true);
    auto held = std::make_unique<testutil::HeldReaders>();
    Main m(path);
    store::Recordset* rs = m.w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    QCOMPARE(m.position(), 0L);
    std::thread letGo;
    runQuickFind(m, [&](frmQSearch* f) {
        testutil::typeKeys(f->txtWord, QStringLiteral("slovo1999"));
        QCOMPARE(f->txtWord->text(), QStringLiteral("slovo1999"));
        QVERIFY(f->isSeeking());
        QCOMPARE(m.position(), 0L);   // not placed yet, and nothing waited for it
        if (then == QLatin1String("wait")) {
            held->release();
            QTRY_VERIFY(!f->isSeeking());
            QCOMPARE(m.position(), 19989L);
            QTest::keyClick(f->txtWord, Qt::Key_Return);
            return;
        }
        // The readers go on a moment after the key, while the window waits.
        letGo = std::thread([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            held->release();
        });
        QTest::keyClick(f->txtWord, then == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    });
    if (letGo.joinable())
        letGo.join();
    QCOMPARE(m.position(), 19989L);   // slovo19990 is the first match
    QCOMPARE(m.gridHeadword(), QStringLiteral("slovo19990"));
}

void tst_qsearch::farMatchPlacedFromTheEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("row");
    QTest::newRow("near the end") << QStringLiteral("slovo1999") << 19989L;
    QTest::newRow("the last row") << QStringLiteral("slovo20000") << 19999L;
    QTest::newRow("in the middle") << QStringLiteral("slovo1") << 9999L;
}

// A file whose Vocabulary view is the template's: right after opening, with
// the keys from the start held where they are, a match far down is placed by
// counting the rows after it, and the sheet shows it with the rows around it
// while the keys before it are still not read.
void tst_qsearch::farMatchPlacedFromTheEnd()
{
    QFETCH(QString, text);
    QFETCH(long, row);
    const QString path = largeVocabulary(*dir_);
    auto held = std::make_unique<testutil::HeldReaders>();
    Main m(path);
    store::Recordset* rs = m.w->Vocabulary->recordset();
    QVERIFY(rs && !rs->isComplete());
    runQuickFind(m, [&](frmQSearch* f) {
        testutil::typeKeys(f->txtWord, text);
        QCOMPARE(f->txtWord->text(), text);
        QTRY_VERIFY(!f->isSeeking());
        QCOMPARE(m.position(), row);
        QCOMPARE(m.gridRow(), int(row));
        QVERIFY(!rs->isComplete());   // the readers are still held
        QCOMPARE(rs->RecordCount(), 20000L);
        // The match and the rows above it on the page are painted with
        // their text, the unread middle blank.
        QCOMPARE(m.gridHeadword(), QStringLiteral("slovo%1").arg(row + 1, 5, 10, QLatin1Char('0')));
        QVERIFY(m.w->Grid->viewport()->rect().intersects(m.w->Grid->visualRect(m.w->Grid->currentIndex())));
        QCOMPARE(m.shown(int(row) - 5).toString(), QStringLiteral("slovo%1").arg(row - 4, 5, 10, QLatin1Char('0')));
        QCOMPARE(m.shown(5000), QVariant());
        QTRY_COMPARE(m.w->Grid->model()->rowCount(), 20000);
        QCOMPARE(m.gridRow(), int(row));
        QTest::keyClick(f->txtWord, Qt::Key_Return);
        QVERIFY(!f->isVisible());
    });
    QCOMPARE(m.position(), row);
    // Let go, the keys read from the start join those read from the end.
    held->release();
    QTRY_VERIFY(rs->isComplete());
    QCOMPARE(m.position(), row);
    QCOMPARE(rs->RecordCount(), 20000L);
    QCOMPARE(m.w->Grid->model()->rowCount(), 20000);
    QCOMPARE(m.w->Grid->model()->index(5000, 0).data().toString(), QStringLiteral("slovo05001"));
    QCOMPARE(m.gridHeadword(), QStringLiteral("slovo%1").arg(row + 1, 5, 10, QLatin1Char('0')));
}
