// The testing windows driven as a learner drives them: real windows, real keys
// and clicks, a real vocabulary file, the mistake, result and entry windows
// answered through the responder; and the rules beside them as tables.

#include "app/frmVocab.h"
#include "entry/ShowEntryForm.h"
#include "entry/frmAdd.h"
#include "platform/ErrorBox.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/HelpDocument.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "platform/WhatsThis.h"
#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "store/Engine.h"
#include "drill/TestRules.h"
#include "drill/frmMistake.h"
#include "drill/frmResult.h"
#include "drill/frmTest.h"
#include "drill/MarkedTextEdit.h"
#include "testutil.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QWhatsThis>
#include <QtTest>

#include <functional>

using namespace platform;
using testutil::Entry;

namespace {

// The position in this list becomes the entry's ID: dům is 1, pes 2, kočka 3 and strom 4. Tests
// read statistics by these numbers and expect modes to offer the entries in this order, so
// reordering or inserting breaks them. Only the first entry has two definitions, which the
// definitions box shows on two lines as "house\nhome".
const std::vector<Entry> FourEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},
    {QStringLiteral("strom"), {QStringLiteral("tree")}},
};

// One entry's stored statistics. The defaults double as the sign of a missing row: an entry that
// exists but was never tested holds lastOK -1 and its creation date, so it never equals Stats{}.
struct Stats {
    int tested = 0;
    int correct = 0;
    int lastOK = 0;
    int streak = 0;
    QString lastTestedOn;
    // QCOMPARE needs this operator. The dates are compared as text, so both sides must use the ISO
    // form that today() gives.
    bool operator==(const Stats& o) const
    {
        return tested == o.tested && correct == o.correct && lastOK == o.lastOK && streak == o.streak
            && lastTestedOn == o.lastTestedOn;
    }
};

// QCOMPARE finds this overload through the argument's namespace and prints both values when they
// differ. The test library frees the returned text with delete[], so it has to come from qstrdup
// and not from a temporary's buffer.
char* toString(const Stats& s)
{
    return qstrdup(QStringLiteral("{tested %1, correct %2, lastOK %3, streak %4, %5}")
                       .arg(s.tested).arg(s.correct).arg(s.lastOK).arg(s.streak).arg(s.lastTestedOn)
                       .toUtf8().constData());
}

// What the file holds for an entry, read through a connection of its own.
Stats storedStats(const QString& path, qint64 id)
{
    auto conn = store::Connection::open(path, true);
    store::Statement st(conn, QStringLiteral(
        "SELECT Tested, Correct, LastOK, Streak, LastTestedOn FROM Headwords WHERE ID = ?"));
    // Parameters are numbered from 1, the columns read below from 0.
    st.bind(1, id);
    Stats s;
    // An ID without a row skips this block and gives the default Stats, which is how a test can
    // show that an entry's old row has gone.
    if (st.step()) {
        s.tested = st.column(0).toInt();
        s.correct = st.column(1).toInt();
        s.lastOK = st.column(2).toInt();
        s.streak = st.column(3).toInt();
        s.lastTestedOn = st.column(4).toString();
    }
    return s;
}

// The same text form the file holds in LastTestedOn, so stored dates can be compared with it
// directly.
QString today() { return QDate::currentDate().toString(Qt::ISODate); }
// A new entry's date is the day it was made: the fixtures are made today.
QString created() { return today(); }

// The main window as the test window's host, loaded with the vocabulary and
// not shown: the test window works on its sources.
testutil::Window hiddenHost(const QString& path)
{
    return testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
}

// Gives null for any other kind of window, so a caller that cannot be sure what it was handed has
// to check the result.
frmTest* asTest(QWidget* w) { return qobject_cast<frmTest*>(w); }

// Answers through key events and not by calling the check directly. A wrong answer opens the
// mistake window and the last answer may open the result window, both before this returns, so
// their drivers must be queued before the call.
void answer(frmTest* t, const QString& text)
{
    testutil::typeKeys(t->txtGuess, text);
    QTest::keyClick(t->txtGuess, Qt::Key_Return);
}

// A test window over the main window's vocabulary, loaded and shown (not
// modal, so the test body drives it).
std::unique_ptr<frmTest> openTest(frmVocab* main, const QString& mode)
{
    // The mode has to be set before Form_Load, which starts the run from it. A message box that
    // the mode causes appears while this function runs, so tests that expect one queue its answer
    // before calling openTest.
    auto t = std::make_unique<frmTest>(*main);
    t->Mode = mode;
    t->Form_Load();
    t->show();
    // Only a warning here, because QVERIFY leaves with a plain return and cannot be used in a
    // function that returns a value.
    if (!QTest::qWaitForWindowExposed(t.get()))
        qWarning("test window not exposed");
    return t;
}

// The result window's numbers as a driver saw them.
struct ResultSeen {
    // Copies of the label texts, since the result window has closed by the time a test compares
    // them. If the driver never ran, the strings stay empty and the comparison fails.
    QString mode, correct, incorrect, tested;
    QString testProgress;   // the test window's progress while the result shows
};

// Builds a driver that copies the numbers and then closes the window. It keeps a reference to
// seen, which must therefore live until the driver has run. Tests that hold the test window pass
// it in; the runs started from the menu have no pointer to it and rely on the result window's
// parent.
ModalDriver readResult(ResultSeen& seen, QWidget* testWindow = nullptr)
{
    return [&seen, testWindow](QWidget* w) {
        auto* r = qobject_cast<frmResult*>(w);
        // Inside a driver a failed check leaves only the lambda, not the test that queued it.
        QVERIFY(r);
        seen.mode = r->lblMode->text();
        seen.correct = r->lblCorrect->text();
        seen.incorrect = r->lblIncorrect->text();
        seen.tested = r->lblTested->text();
        if (auto* t = asTest(testWindow ? testWindow : r->parentWidget()))
            seen.testProgress = t->lblProgress->text();
        // Comes last, because this closes the window whose labels were read above and lets the
        // code that opened it go on.
        QTest::keyClick(r->cmdOK, Qt::Key_Return);
    };
}

} // namespace

class TestTesting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each row of a table. Several tests store settings such as
    // Details or the start form, and one changes App().SwapYZ; without this reset those values
    // would carry over into the next row.
    void init() { testutil::clearSettings(); App() = AppValues(); }

    void wholeRunFromTheMenu();
    void answerComparison_data();
    void answerComparison();
    void statisticsAfterAnAnswer_data();
    void statisticsAfterAnAnswer();
    void pieGeometry_data();
    void pieGeometry();
    void piePainting_data();
    void piePainting();
    void leavingEarly_data();
    void leavingEarly();
    void modeWithoutRows_data();
    void modeWithoutRows();
    void detailsPanel_data();
    void detailsPanel();
    void detailsShowStoredStatistics_data();
    void detailsShowStoredStatistics();
    void detailsValuesFitTheirText_data();
    void detailsValuesFitTheirText();
    void dateText_data();
    void dateText();
    void everyRowOnceWhileAnswersMoveThem_data();
    void everyRowOnceWhileAnswersMoveThem();
    void refusedAnswerCountsNothing_data();
    void refusedAnswerCountsNothing();
    void answerBoxSwapsYZOnlyWithItsBit_data();
    void answerBoxSwapsYZOnlyWithItsBit();
    void dueTodayAtIntervalEdges_data();
    void dueTodayAtIntervalEdges();
    void markedHeadword_data();
    void markedHeadword();
    void mistakeWindowDrawsExtraLetters();
    void marksKeepTheirContrast_data();
    void marksKeepTheirContrast();
    void whatsThis();
    void progressCountsTheWholeMode();
    void fixedDialogComesBackWhenMinimised();
    void editFromTheMistakeWindowKeepsTheAnswerWrong();
    void editOfAnEntryEditedElsewhere();
    void enterPressesTheFocusedButton();
    void modesFollowTheTestAfterwards();
    void readOnlyVocabularyCountsButStoresNothing();
    void restartRunsTheQueryAgain();
    void startFormTest_data();
    void startFormTest();
};

// F9 on the main window: right, skipped, edited and (last) wrong answers, the
// mistake window, the result window, the Ended state, and what the file holds.
void TestTesting::wholeRunFromTheMenu()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = testutil::openShown(path);
    ResponderGuard r;

    QStringList seen;         // progress and definitions as each entry showed
    QString mistakeText;
    QRect mistakeFrame, testFrame;
    ResultSeen result;
    QString endProgress;
    bool restartShown = false;
    bool finishFocused = false;
    // Modal windows are answered in the order the drivers are queued: test, entry, mistake,
    // result. The calls nest: this driver is still running, inside a click or a key press, while
    // the later three answer the windows opened from it.
    r->queueModal([&](QWidget* w) {
        frmTest* t = asTest(w);
        QVERIFY(t);
        QCOMPARE(t->Mode, QStringLiteral("All"));
        // Focus arrives with later window events, so the check is retried until the answer box has
        // it.
        QTRY_VERIFY(t->txtGuess->hasFocus());
        // Records each entry before anything is done to it, so the list compared at the end shows
        // both the order and the progress count.
        auto showing = [&] { seen << t->lblProgress->text() + QLatin1Char(' ') + t->txtDef->toPlainText(); };
        showing();
        // A right answer opens no window and moves straight on, so this step has no driver in the
        // queue.
        answer(t, QStringLiteral("dům"));
        showing();
        QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
        showing();
        // The entry window opens and closes inside this click. Although nothing was changed in it,
        // the run moves on from entry 3 to entry 4.
        QTest::mouseClick(t->cmdEdit, Qt::LeftButton);
        showing();
        // Taken before the answer, because the mistake window that the answer opens is compared
        // with this position.
        testFrame = t->frameGeometry();
        // Wrong by letter case alone. As it answers the last entry, the mistake window and then
        // the result window both open and close before this call returns.
        answer(t, QStringLiteral("Strom"));
        endProgress = t->lblProgress->text();
        // The end state has to be read here, before Finish closes the window: Restart has taken
        // the place of OK.
        restartShown = t->cmdRestart->isVisible() && !t->cmdOK->isVisible();
        finishFocused = t->focusWidget() == t->cmdFinish;
        QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
    });
    // Edit opens the entry window over the test, modally; closed unchanged.
    QVariant editedId;
    r->queueModal([&](QWidget* w) {
        auto* e = qobject_cast<frmAdd*>(w);
        QVERIFY(e);
        editedId = e->EntryID;
        QTest::mouseClick(e->cmdClose, Qt::LeftButton);
    });
    r->queueModal([&](QWidget* w) {
        auto* m = qobject_cast<frmMistake*>(w);
        QVERIFY(m);
        mistakeText = m->txtCorrect->toPlainText();
        mistakeFrame = m->frameGeometry();
        // Return is sent to OK below, so this first proves that a learner pressing Enter would
        // reach the same button.
        QVERIFY(m->cmdOK->hasFocus());
        QTest::keyClick(m->cmdOK, Qt::Key_Return);
    });
    r->queueModal(readResult(result));

    // Returns only when the whole test is over, so everything below can look at the outcome
    // without waiting.
    QTest::keyClick(w.get(), Qt::Key_F9);

    QCOMPARE(seen, QStringList({QStringLiteral("1 of 4 house\nhome"), QStringLiteral("2 of 4 dog"),
                                QStringLiteral("3 of 4 cat"), QStringLiteral("4 of 4 tree")}));
    // ID 3 is kočka, the entry on screen when Edit was clicked.
    QCOMPARE(editedId.toInt(), 3);
    // The window shows the right headword as plain text, not the "Strom" that was typed.
    QCOMPARE(mistakeText, QStringLiteral("strom"));
    // Beside the test window: 15 twips left of it, centred on it vertically.
    QCOMPARE(mistakeFrame.left(), testFrame.left() - TwipsToPx(15));
    QVERIFY(qAbs(mistakeFrame.center().y() - testFrame.center().y()) <= 1);
    // The result of the finished run shows over the last entry; the end
    // state comes after it.
    QCOMPARE(result.mode, QStringLiteral("All"));
    QCOMPARE(result.correct, QStringLiteral("1"));
    QCOMPARE(result.incorrect, QStringLiteral("1"));
    // Of four entries only two count: the right answer to dům and the wrong one to strom. The
    // skipped and the edited entry are in neither number.
    QCOMPARE(result.tested, QStringLiteral("2"));
    QCOMPARE(result.testProgress, QStringLiteral("4 of 4"));
    QCOMPARE(endProgress, QStringLiteral("No more entries"));
    QVERIFY(restartShown);
    QVERIFY(finishFocused);
    QStringList order;
    for (const ModalRecord& m : r->modals())
        order << m.objectName;
    // The windows are listed in the order they opened, so frmTest is first although it closes
    // last.
    QCOMPARE(order, QStringList({QStringLiteral("frmTest"), QStringLiteral("frmAdd"), QStringLiteral("frmMistake"),
                                 QStringLiteral("frmResult")}));
    QCOMPARE(r->alerts(), 2);   // the mistake and the result
    QVERIFY(r->unexpected().isEmpty());
    QVERIFY(r->msgBoxes().isEmpty());

    // dům moves to one tested, one correct and a streak of 1. Entries 2 and 3 keep lastOK -1, the
    // mark of an entry without an answer, and their creation date. strom gets a test and today's
    // date, but lastOK 0 and no streak.
    QCOMPARE(storedStats(path, 1), (Stats{1, 1, 1, 1, today()}));
    QCOMPARE(storedStats(path, 2), (Stats{0, 0, -1, 0, created()}));
    QCOMPARE(storedStats(path, 3), (Stats{0, 0, -1, 0, created()}));
    QCOMPARE(storedStats(path, 4), (Stats{1, 0, 0, 0, today()}));

    // Back in the main window: the modes follow what the test stored.
    QTRY_VERIFY(!w->isMinimized());
    QVERIFY(w->isEnabled());
    QCOMPARE(w->mnuTestMode.size() > 1, true);
}

// Right only for the same text: case, spaces, diacritics and punctuation all
// count; only canonically equivalent text is the same text.
void TestTesting::answerComparison_data()
{
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::newRow("same") << QStringLiteral("House") << QStringLiteral("House") << true;
    QTest::newRow("letter case") << QStringLiteral("House") << QStringLiteral("house") << false;
    QTest::newRow("trailing space") << QStringLiteral("House") << QStringLiteral("House ") << false;
    QTest::newRow("leading space") << QStringLiteral("House") << QStringLiteral(" House") << false;
    QTest::newRow("empty answer") << QStringLiteral("House") << QString() << false;
    QTest::newRow("missing diacritic") << QStringLiteral("dům") << QStringLiteral("dum") << false;
    QTest::newRow("diacritic") << QStringLiteral("dům") << QStringLiteral("dům") << true;
    // ů typed as u and a combining ring: the same letter, canonically.
    QTest::newRow("decomposed") << QStringLiteral("dům") << QStringLiteral("du\u030Am") << true;
    QTest::newRow("stored decomposed") << QStringLiteral("du\u030Am") << QStringLiteral("dům") << true;
    QTest::newRow("punctuation") << QStringLiteral("to je") << QStringLiteral("to je.") << false;
    QTest::newRow("capital sharp s") << QStringLiteral("Straße") << QStringLiteral("Strasse") << false;
}

void TestTesting::answerComparison()
{
    QFETCH(QString, headword);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    QCOMPARE(TestRules::AnswerMatches(headword, answer), right);
}

// Each row gives the statistics before an answer, whether it was right, and the four values
// expected after it. A lastOK of -1 stands for an entry without any answer yet.
void TestTesting::statisticsAfterAnAnswer_data()
{
    QTest::addColumn<int>("tested");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("lastOK");
    QTest::addColumn<int>("streak");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QList<int>>("after");   // tested, correct, lastOK, streak
    QTest::newRow("first, right") << 0 << 0 << -1 << 0 << true << QList<int>{1, 1, 1, 1};
    QTest::newRow("first, wrong") << 0 << 0 << -1 << 0 << false << QList<int>{1, 0, 0, 0};
    // A wrong answer to 3 of 4 gives 3 of 5: tested grows, correct stays, and the streak of 2
    // drops to 0 instead of going down by one.
    QTest::newRow("4/3 wrong") << 4 << 3 << 1 << 2 << false << QList<int>{5, 3, 0, 0};
    QTest::newRow("4/3 right") << 4 << 3 << 1 << 2 << true << QList<int>{5, 4, 1, 3};
    // The counters stop at 32767, the largest signed 16-bit number, instead of wrapping to a
    // negative value. Each one stops by itself: in the next row tested is held while lastOK and
    // the streak still change.
    QTest::newRow("at the limit, right") << 32767 << 32767 << 1 << 32767 << true
                                         << QList<int>{32767, 32767, 1, 32767};
    QTest::newRow("at the limit, wrong") << 32767 << 100 << 1 << 5 << false << QList<int>{32767, 100, 0, 0};
}

void TestTesting::statisticsAfterAnAnswer()
{
    QFETCH(int, tested);
    QFETCH(int, correct);
    QFETCH(int, lastOK);
    QFETCH(int, streak);
    QFETCH(bool, right);
    QFETCH(QList<int>, after);
    // The braces fill the structure by position, so the order must stay tested, correct, lastOK,
    // streak.
    const TestRules::Statistics s = TestRules::AfterAnswer({tested, correct, lastOK, streak}, right);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QList<int>{s.tested, s.correct, s.lastOK, s.streak}), after);
}

// The written cases of the percentage and the chart: labels and their places.
void TestTesting::pieGeometry_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("tested");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("correctShown");
    QTest::addColumn<bool>("incorrectShown");
    // The expected offsets agree with 350 × cos and −350 × sin of the percentage taken as a share
    // of 180°, rounded down. They start from the whole percentage: 33% is 59.4°, giving 178.2 →
    // 178 and −301.3 → −302, where an exact third would give 175 across.
    QTest::newRow("1 of 3") << 1 << 3 << 33 << 178 << -302 << true << true;
    // At 45° both offsets are 247.5 in size. Rounding down and not towards zero makes them 247 and
    // −248.
    QTest::newRow("25%") << 1 << 4 << 25 << 247 << -248 << true << true;
    QTest::newRow("50%") << 1 << 2 << 50 << 0 << -350 << true << true;
    // This row and the next three fix the limits for the labels: a share of 14% is too small for
    // its label and 15% is enough. The same holds for the incorrect share, whose label goes when
    // the correct one reaches 86%.
    QTest::newRow("14%") << 14 << 100 << 14 << 316 << -150 << false << true;
    QTest::newRow("15%") << 15 << 100 << 15 << 311 << -159 << true << true;
    QTest::newRow("85%") << 85 << 100 << 85 << -312 << -159 << true << true;
    QTest::newRow("86%") << 86 << 100 << 86 << -317 << -150 << true << false;
    // With nothing or everything right there is one slice, so the offsets are 0 and its single
    // label sits at the centre instead of 350 twips to one side.
    QTest::newRow("0%") << 0 << 5 << 0 << 0 << 0 << false << true;
    QTest::newRow("100%") << 5 << 5 << 100 << 0 << 0 << true << false;
    // 12.5% rounds up to 13, and the angle and the hidden label follow from that 13.
    QTest::newRow("1 of 8") << 1 << 8 << 13 << 321 << -140 << false << true;
    QTest::newRow("5 of 7") << 5 << 7 << 71 << -215 << -277 << true << true;
    QTest::newRow("328 of 400") << 328 << 400 << 82 << -296 << -188 << true << true;
    QTest::newRow("400 of 400") << 400 << 400 << 100 << 0 << 0 << true << false;
    // 99.9975% rounds to 100, so the chart is laid out as if every answer were right although one
    // was wrong. The count also lies beyond 32767, so the calculation must not be held to 16 bits.
    QTest::newRow("40000 answers") << 39999 << 40000 << 100 << 0 << 0 << true << false;
}

void TestTesting::pieGeometry()
{
    QFETCH(int, correct);
    QFETCH(int, tested);
    QFETCH(int, percent);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, correctShown);
    QFETCH(bool, incorrectShown);
    // An outer height of 3945 twips (a 375-twip frame): the centre lies at
    // (3945 − 1035) ÷ 2 + 1035 − 300 = 2190; the width's half, 1612.5, goes to 1612.
    const TestRules::PieGeometry g = TestRules::ComputePie(correct, tested, 3225, 3945);
    QCOMPARE(g.centerX, 1612);
    QCOMPARE(g.centerY, 2190);
    QCOMPARE(g.correctPercent, percent);
    QCOMPARE(g.dx, dx);
    QCOMPARE(g.dy, dy);
    QCOMPARE(g.correctLabelVisible, correctShown);
    QCOMPARE(g.incorrectLabelVisible, incorrectShown);
    // Worked for 25%: the correct label's left is 1612 + 247 − 337.5 + 50 = 1571.5 and its top
    // 2190 − 248 − 135 = 1807. The incorrect label uses the same offsets with opposite signs,
    // which puts it across the centre at 1077.5 and 2325.5.
    QCOMPARE(g.correctLabelLeft, g.centerX + dx - 337.5 + 50);
    QCOMPARE(g.correctLabelTop, g.centerY + dy - 135.0);
    QCOMPARE(g.incorrectLabelLeft, g.centerX - dx - 337.5 + 50);
    QCOMPARE(g.incorrectLabelTop, g.centerY - dy - 112.5);
}

// The chart as painted: green counterclockwise from 3 o'clock, red for the
// rest, the shadow at the lower right. Points sit between the labels and the edge.
void TestTesting::piePainting_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("tested");
    QTest::addColumn<QString>("upperRight");   // 20° above 3 o'clock
    QTest::addColumn<QString>("upperLeft");    // 160°
    QTest::addColumn<QString>("lowerLeft");    // 200°
    QTest::addColumn<QString>("lowerRight");   // 340°
    // The correct share starts at 3 o'clock, so 25% fills 0° to 90° and only the point at 20° is
    // green. At 75% it reaches 270°, which takes in 160° and 200° but leaves 340° red.
    QTest::newRow("25%") << 1 << 4 << "green" << "red" << "red" << "red";
    QTest::newRow("50%") << 1 << 2 << "green" << "green" << "red" << "red";
    QTest::newRow("75%") << 3 << 4 << "green" << "green" << "green" << "red";
    QTest::newRow("0%") << 0 << 3 << "red" << "red" << "red" << "red";
    QTest::newRow("100%") << 3 << 3 << "green" << "green" << "green" << "green";
}

// Paints a real result window, grabs it as an image and names the colour at chosen points. The
// points are calculated from the window's own geometry, so they move with the chart if its size
// changes.
void TestTesting::piePainting()
{
    QFETCH(int, correct);
    QFETCH(int, tested);
    QFETCH(QString, upperRight);
    QFETCH(QString, upperLeft);
    QFETCH(QString, lowerLeft);
    QFETCH(QString, lowerRight);
    ResponderGuard r;
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    frmResult w(&owner, QStringLiteral("All"));
    // Both numbers must be set before Form_Load, because the geometry read from pie() below
    // depends on them.
    w.Correct = correct;
    w.Tested = tested;
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // One result window gives exactly one alert, counted over loading and showing together.
    QCOMPARE(r->alerts(), 1);
    const QImage image = w.grab().toImage();
    // On a high-density screen the grabbed image has more pixels than the widget, so points have
    // to be scaled before they are looked up.
    const double k = double(image.width()) / w.width();   // device pixels per pixel
    const TestRules::PieGeometry& g = w.pie();
    // Turns an angle and a distance in twips into an image pixel. The sine is subtracted because y
    // grows downwards on screen while the angles run counterclockwise.
    auto colourAt = [&](double degrees, double radiusTwips) {
        const double a = degrees * M_PI / 180;
        const double x = (g.centerX + radiusTwips * std::cos(a)) / TwipsPerPixel;
        const double y = (g.centerY - radiusTwips * std::sin(a)) / TwipsPerPixel;
        const QColor c = image.pixelColor(int(x * k), int(y * k));
        if (c == QColor(0, 255, 0))
            return QStringLiteral("green");
        if (c == QColor(255, 0, 0))
            return QStringLiteral("red");
        // Palette colours are compared by their 8-bit values, since comparing QColor objects
        // directly also compares how the colour is stored.
        if (c.rgb() == w.palette().color(QPalette::Dark).rgb())
            return QStringLiteral("shadow");
        if (c.rgb() == w.palette().color(QPalette::Window).rgb())
            return QStringLiteral("window");
        // Any other colour comes back as its own name, so a failing comparison tells what was
        // really painted there.
        return c.name();
    };
    // 600 twips lies outside the labels, which are centred about 350 from the middle, and still
    // inside the pie. The two points at 730 below are just beyond its edge.
    QCOMPARE(colourAt(20, 600), upperRight);
    QCOMPARE(colourAt(160, 600), upperLeft);
    QCOMPARE(colourAt(200, 600), lowerLeft);
    QCOMPARE(colourAt(340, 600), lowerRight);
    // Just outside the pie, below its centre: only the offset shadow.
    QCOMPARE(colourAt(-80, 730), QStringLiteral("shadow"));
    // This point lies exactly opposite the shadow point. Finding the plain background here shows
    // that the shadow is moved to one side and is not a ring around the pie.
    QCOMPARE(colourAt(100, 730), QStringLiteral("window"));
}

// Finish, another mode and a double-click on the progress leave the run: its
// result shows first when it has answers, under the mode being left.
void TestTesting::leavingEarly_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answers");
    // Three ways of leaving, each with no answer and with one, make six rows.
    for (const char* how : {"finish", "mode", "double-click"}) {
        QTest::addRow("%s, no answers", how) << QString::fromLatin1(how) << 0;
        QTest::addRow("%s, one answer", how) << QString::fromLatin1(how) << 1;
    }
}

// The number of answers also serves as the number of windows expected: no answer, no result
// window; one answer, one result window.
void TestTesting::leavingEarly()
{
    QFETCH(QString, how);
    QFETCH(int, answers);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 4"));
    if (answers)
        answer(t.get(), QStringLiteral("dům"));
    ResultSeen result;
    // Queued only when there is an answer. Without one, a result window would find no driver and
    // the checks at the end would catch it.
    if (answers)
        r->queueModal(readResult(result, t.get()));

    if (how == QLatin1String("finish")) {
        QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
        QVERIFY(!t->isVisible());
    } else if (how == QLatin1String("mode")) {
        // One step down from "All" must land on "Due Today", so this also depends on the order of
        // the list.
        QTest::keyClick(t->cmbMode, Qt::Key_Down);
        QCOMPARE(t->Mode, QStringLiteral("Due Today"));
        // The answered entry is not due again today.
        QCOMPARE(t->lblProgress->text(), answers ? QStringLiteral("1 of 3") : QStringLiteral("1 of 4"));
    } else {
        // Unlike the change to "Due Today", "All" still includes the answered entry, so the new
        // run begins with four rows and dům again.
        QTest::mouseDClick(t->lblProgress, Qt::LeftButton);
        QCOMPARE(t->Mode, QStringLiteral("All"));
        QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 4"));
        QCOMPARE(t->txtDef->toPlainText(), QStringLiteral("house\nhome"));
    }
    if (how != QLatin1String("finish")) {
        // The old run's answers must not flow into the new one. Finish is left out because it
        // starts no new run.
        QCOMPARE(t->AnswerCount, 0);
        QCOMPARE(t->CorrectCount, 0);
    }
    QCOMPARE(r->modals().size(), answers);
    if (answers) {
        QCOMPARE(result.mode, QStringLiteral("All"));
        QCOMPARE(result.tested, QStringLiteral("1"));
        QCOMPARE(result.correct, QStringLiteral("1"));
        // The progress still reads "2 of 4" while the result shows, so the result comes before the
        // next mode replaces the run.
        QCOMPARE(result.testProgress, QStringLiteral("2 of 4"));
    }
    QVERIFY(r->unexpected().isEmpty());
    QVERIFY(r->msgBoxes().isEmpty());
}

// A mode without rows says so; one whose query fails shows the engine's
// error. Either way the window waits in the Ended state.
void TestTesting::modeWithoutRows_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("prompt");   // the box's text, or its beginning when it ends in "…"
    QTest::addColumn<int>("icon");
    QTest::newRow("empty") << QStringLiteral("Never Tested") << QStringLiteral("No records in mode 'Never Tested'")
                           << 0;
    QTest::newRow("failing") << QStringLiteral("Broken")
                             << QStringLiteral("The test mode 'Broken' cannot be run.\rError 1: integer overflow")
                             << int(vbCritical);
    // The engine's message names the mode and the budget.
    QTest::newRow("over its budget") << QStringLiteral("Endless")
                                     << QStringLiteral("The test mode 'Endless' cannot be run.\rError 9: …")
                                     << int(vbCritical);
    // Rows that never end but come fast: stopped at the row cap.
    QTest::newRow("past its rows") << QStringLiteral("Flood")
                                   << QStringLiteral("The test mode 'Flood' cannot be run.\rError 9: The query "
                                                     "\"Flood\" lists more than 10000 rows, twice the file's entries "
                                                     "and definitions, and was stopped.")
                                   << int(vbCritical);
}

void TestTesting::modeWithoutRows()
{
    QFETCH(QString, mode);
    QFETCH(QString, prompt);
    QFETCH(int, icon);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::execSql(path, QStringLiteral(
        "UPDATE Headwords SET Tested = 1, Correct = 1, LastOK = 1;"
        "CREATE VIEW \"Broken\" AS SELECT * FROM Headwords WHERE abs(-9223372036854775807 - ID) > 0;"
        "CREATE VIEW \"Endless\" AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
        "SELECT * FROM Headwords WHERE ID IN (SELECT x FROM n) ORDER BY ID;"
        "CREATE VIEW \"Flood\" AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
        "SELECT h.* FROM c CROSS JOIN Headwords AS h ON h.ID = 1 + c.x % 4;"));
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    r->queueMsgBox(vbOK);
    auto t = openTest(w.get(), mode);
    QCOMPARE(r->msgBoxes().size(), 1);
    if (prompt.endsWith(QChar(0x2026))) {
        QVERIFY2(r->msgBoxes()[0].prompt.startsWith(prompt.chopped(1)), qPrintable(r->msgBoxes()[0].prompt));
        QVERIFY(r->msgBoxes()[0].prompt.mid(prompt.size()).contains(mode));
    } else {
        QCOMPARE(r->msgBoxes()[0].prompt, prompt);
    }
    QCOMPARE(r->msgBoxes()[0].title, QStringLiteral("Quillon"));
    QCOMPARE(r->msgBoxes()[0].buttonSet(), vbOKOnly);
    QCOMPARE(r->msgBoxes()[0].icon(), icon);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("No more entries"));
    QVERIFY(t->cmdRestart->isVisible());
    QVERIFY(!t->cmdOK->isVisible());
    QVERIFY(!t->cmdSkip->isEnabled() && !t->cmdEdit->isEnabled());
    QVERIFY(!t->txtGuess->isEnabled() && !t->txtDef->isEnabled());
    QVERIFY(t->cmdFinish->isEnabled() && t->cmbMode->isEnabled());
    // A mode that cannot be run, or was found over its budget, is no longer
    // offered.
    if (icon == vbCritical) {
        w->ContextUpdate();
        QAction* item = nullptr;
        for (QAction* a : std::as_const(w->mnuTestMode))
            if (a->data().toString() == mode)
                item = a;
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
    }
    // From here another mode starts at its first row.
    t->cmbMode->setCurrentIndex(0);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 4"));
    QVERIFY(t->txtGuess->isEnabled());
    QCOMPARE(r->modals().size(), 0);
}

// "Details": only the exact text "Yes" opens the panel; the window remembers
// the state it was closed in.
void TestTesting::detailsPanel_data()
{
    QTest::addColumn<QString>("setting");   // empty: none stored
    QTest::addColumn<bool>("open");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("No") << QStringLiteral("No") << false;
    QTest::newRow("yes") << QStringLiteral("yes") << false;
    QTest::newRow("Yes") << QStringLiteral("Yes") << true;
}

void TestTesting::detailsPanel()
{
    QFETCH(QString, setting);
    QFETCH(bool, open);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    // Stored before the window opens, as the panel's first state comes from it. An empty value in
    // the table leaves the setting missing altogether, which is a case of its own.
    if (!setting.isEmpty())
        SaveSetting(SettingKeys::Details, setting);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    // The width stays the same; closing the panel only takes 895 twips from the height, from 4515
    // to 3620.
    const QSize opened = TwipsSize(6375, 4515);
    const QSize closed = TwipsSize(6375, 4515 - 895);
    QCOMPARE(t->size(), open ? opened : closed);
    QCOMPARE(t->cmdDetails->text(), open ? QStringLiteral("<< &Details") : QStringLiteral("&Details >>"));
    // Closed, the two frames lie below the visible area.
    QCOMPARE(t->Frame2->geometry().top() >= closed.height(), true);
    QTest::mouseClick(t->cmdDetails, Qt::LeftButton);
    QCOMPARE(t->size(), open ? closed : opened);
    QCOMPARE(t->cmdDetails->text(), open ? QStringLiteral("&Details >>") : QStringLiteral("<< &Details"));
    t->close();
    // The button was clicked once, so the stored word is the opposite of the starting state.
    // Starting from "yes", which does not open the panel, the window stores the exact "Yes" that
    // will open it next time.
    QCOMPARE(GetSetting(SettingKeys::Details, QString()), open ? QStringLiteral("No") : QStringLiteral("Yes"));
}

// The panel shows the statistics stored before the entry is answered.
void TestTesting::detailsShowStoredStatistics_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("shown");   // last what, date, last OK, ratio, percentage
    const QString date = QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat);
    const QString time = QStringLiteral("14:30");   // the tests' C locale, without its seconds
    QTest::newRow("never tested") << QStringLiteral("LastTestedOn = '2024-03-05'")
                                  << QStringList{"Created On", date, "", "0 / 0", ""};
    QTest::newRow("1 of 3, right") << QStringLiteral("Tested = 3, Correct = 1, LastOK = 1, LastTestedOn = '2024-03-05'")
                                   << QStringList{"Last Tested On", date, "Yes", "1 / 3", "33%"};
    QTest::newRow("2 of 3, wrong") << QStringLiteral("Tested = 3, Correct = 2, LastOK = 0, LastTestedOn = '2024-03-05'")
                                   << QStringList{"Last Tested On", date, "No", "2 / 3", "67%"};
    QTest::newRow("1 of 2") << QStringLiteral("Tested = 2, Correct = 1, LastOK = 0, LastTestedOn = '2024-03-05'")
                            << QStringList{"Last Tested On", date, "No", "1 / 2", "50%"};
    QTest::newRow("1 of 8") << QStringLiteral("Tested = 8, Correct = 1, LastOK = 0, LastTestedOn = '2024-03-05'")
                            << QStringList{"Last Tested On", date, "No", "1 / 8", "13%"};
    QTest::newRow("with a time") << QStringLiteral("Tested = 9, Correct = 7, LastOK = 1, "
                                                   "LastTestedOn = '2024-03-05 14:30:00'")
                                 << QStringList{"Last Tested On", date + QLatin1Char(' ') + time, "Yes", "7 / 9", "78%"};
    QTest::newRow("no grouping") << QStringLiteral("Tested = 12000, Correct = 11000, LastOK = 1, "
                                                   "LastTestedOn = '2024-03-05'")
                                 << QStringList{"Last Tested On", date, "Yes", "11000 / 12000", "92%"};
}

void TestTesting::detailsShowStoredStatistics()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, shown);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    // Only entry 1 is changed: it is the first one "All" offers, so its statistics show as soon as
    // the window opens.
    testutil::execSql(path, QStringLiteral("UPDATE Headwords SET ") + sql + QStringLiteral(" WHERE ID = 1"));
    testutil::Window w = hiddenHost(path);
    SaveSetting(SettingKeys::Details, QStringLiteral("Yes"));
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    QCOMPARE((QStringList{t->lblLastWhat->text(), t->lblLastTestedOn->text(), t->lblLastOK->text(),
                          t->lblTested->text(), t->lblPercentage->text()}),
             shown);
    // Answered, the next entry's statistics show; at the end the values go
    // and the caption stays.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    // After four skips the run is over without a result window, because skips are not answers.
    // "Created On" is left from the last entry, strom, which was never tested.
    QCOMPARE((QStringList{t->lblLastWhat->text(), t->lblLastTestedOn->text(), t->lblLastOK->text(),
                          t->lblTested->text(), t->lblPercentage->text()}),
             (QStringList{"Created On", "", "", "", ""}));
}

// Long values ("32767 / 32767", a date with a time) show whole, right-aligned
// where they were designed, and their captions stay readable beside them.
void TestTesting::detailsValuesFitTheirText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("at the limit, with a time") << QStringLiteral(
        "Tested = 32767, Correct = 32767, LastOK = 1, LastTestedOn = '2026-12-25 13:45:00'");
    QTest::newRow("short") << QStringLiteral("Tested = 3, Correct = 1, LastOK = 0, LastTestedOn = '2024-03-05'");
}

void TestTesting::detailsValuesFitTheirText()
{
    QFETCH(QString, sql);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    // The first entry long, the second short: the labels shrink back.
    testutil::execSql(path, QStringLiteral("UPDATE Headwords SET ") + sql + QStringLiteral(" WHERE ID = 1"));
    testutil::execSql(path, QStringLiteral("UPDATE Headwords SET Tested = 2, Correct = 1 WHERE ID = 2"));
    testutil::Window w = hiddenHost(path);
    SaveSetting(SettingKeys::Details, QStringLiteral("Yes"));
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    for (int entry = 0; entry < 2; ++entry) {
        const std::pair<QLabel*, QLabel*> rows[] = {{t->lblLastWhat, t->lblLastTestedOn},
                                                    {t->lblLastOKCaption, t->lblLastOK},
                                                    {t->lblTestedCaption, t->lblTested},
                                                    {t->lblPercentageCaption, t->lblPercentage}};
        for (const auto& [caption, value] : rows) {
            const QString seen = caption->text() + QLatin1Char('|') + value->text();
            QVERIFY2(value->fontMetrics().horizontalAdvance(value->text()) <= value->contentsRect().width(),
                     qPrintable(seen));
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->contentsRect().width(),
                     qPrintable(seen));
            QVERIFY2(caption->geometry().right() < value->geometry().left(), qPrintable(seen));
            const QRect designed = t->twipsGeometry(value);
            QCOMPARE(value->geometry().right(), TwipsRect(designed.x(), designed.y(), designed.width(), designed.height()).right());
            QVERIFY(caption->geometry().left() >= 0);
        }
        if (entry == 0 && sql.contains(QLatin1String("13:45")))
            QCOMPARE(t->lblTested->text(), QStringLiteral("32767 / 32767"));
        QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    }
}

// A stored time is shown without its seconds, in the locale's own form.
void TestTesting::dateText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C, time") << QStringLiteral("2024-03-05 14:30:15") << QStringLiteral("C")
                             << QStringLiteral("5 Mar 2024 14:30");
    QTest::newRow("C, date") << QStringLiteral("2024-03-05") << QStringLiteral("C") << QStringLiteral("5 Mar 2024");
    QTest::newRow("C, minutes") << QStringLiteral("2024-03-05 14:30") << QStringLiteral("C")
                                << QStringLiteral("5 Mar 2024 14:30");
    QTest::newRow("en_US") << QStringLiteral("2024-03-05 14:30:15") << QStringLiteral("en_US")
                           << QStringLiteral("3/5/24 2:30 PM");
    QTest::newRow("fi_FI") << QStringLiteral("2024-03-05 14:30:15") << QStringLiteral("fi_FI")
                           << QStringLiteral("5.3.2024 14.30");
    QTest::newRow("not a date") << QStringLiteral("soon") << QStringLiteral("C") << QStringLiteral("soon");
}

void TestTesting::dateText()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QCOMPARE(TestRules::DateText(stored, QLocale(locale)), shown);
}

// The rows a run offers are those its query returned at the start, once
// each, however the answers move them in the mode's order or out of it.
void TestTesting::everyRowOnceWhileAnswersMoveThem_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("answerAs");   // "right" or "wrong"
    QTest::addColumn<QStringList>("offered");
    const QStringList byId{"house\nhome", "dog", "cat", "tree"};
    // The reverse of the ID order, which follows from the dates the test writes: the entry with
    // the highest ID gets the oldest date.
    const QStringList byDate{"tree", "cat", "dog", "house\nhome"};
    // Each right answer takes its entry out of this mode. A run that read its rows afresh while
    // moving on would lose its place here.
    QTest::newRow("Never Tested") << QStringLiteral("Never Tested") << "right" << byId;
    QTest::newRow("Longest Unseen") << QStringLiteral("Longest Unseen") << "right" << byDate;
    QTest::newRow("Last Answer Wrong") << QStringLiteral("Last Answer Wrong") << "right" << byDate;
    QTest::newRow("Due Today") << QStringLiteral("Due Today") << "right" << byDate;
    QTest::newRow("Weakest First") << QStringLiteral("Weakest First") << "wrong" << byId;
}

void TestTesting::everyRowOnceWhileAnswersMoveThem()
{
    QFETCH(QString, mode);
    QFETCH(QString, answerAs);
    QFETCH(QStringList, offered);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    // Each entry gets one right of two, a wrong last answer and its own date: 5 − ID gives
    // 2020-01-04 for dům and 2020-01-01 for strom. "Never Tested" is left out because these values
    // would empty it.
    if (mode != QLatin1String("Never Tested"))
        testutil::execSql(path, QStringLiteral("UPDATE Headwords SET Tested = 2, Correct = 1, LastOK = 0, "
                                               "LastTestedOn = '2020-01-0' || (5 - ID)"));
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    const QStringList headwords{"dům", "pes", "kočka", "strom"};
    const QStringList defs{"house\nhome", "dog", "cat", "tree"};
    auto t = openTest(w.get(), mode);
    QStringList seen;
    ResultSeen result;
    for (int i = 0; i < 4; ++i) {
        const QString shown = t->txtDef->toPlainText();
        seen << shown;
        QCOMPARE(t->lblProgress->text(), QStringLiteral("%1 of 4").arg(i + 1));
        // A wrong answer needs a driver for its mistake window. On the last entry it must be
        // queued before the result driver below, because the mistake window opens first.
        if (answerAs == QLatin1String("wrong"))
            r->queueModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
        if (i == 3)
            r->queueModal(readResult(result, t.get()));
        // The order differs by mode, so the right headword is looked up from the definitions on
        // screen. "?" matches no headword and is wrong for every entry.
        const QString right = headwords.value(int(defs.indexOf(shown)));
        answer(t.get(), answerAs == QLatin1String("right") ? right : QStringLiteral("?"));
    }
    QCOMPARE(seen, offered);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("No more entries"));
    QCOMPARE(result.tested, QStringLiteral("4"));
    QCOMPARE(result.correct, answerAs == QLatin1String("right") ? QStringLiteral("4") : QStringLiteral("0"));
    // All four rows carry today's date, so each offered entry was also stored and none was
    // answered twice in place of another.
    for (int id = 1; id <= 4; ++id)
        QCOMPARE(storedStats(path, id).lastTestedOn, today());
    QVERIFY(r->unexpected().isEmpty());
}

// An update the file refuses: the engine's error, nothing counted, nothing
// written half, and the window still on the entry.
void TestTesting::refusedAnswerCountsNothing_data()
{
    // A trigger on named columns fires only for an update that sets one of them. The two rows
    // therefore refuse the counts and the streak separately, so a refusal at either point must
    // leave nothing behind.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("statistics refused") << QStringLiteral("BEFORE UPDATE OF Tested ON Headwords");
    QTest::newRow("streak refused") << QStringLiteral("BEFORE UPDATE OF Streak ON Headwords");
}

void TestTesting::refusedAnswerCountsNothing()
{
    QFETCH(QString, trigger);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    // ABORT undoes the refused statement and passes its text on as the engine's message, which the
    // test looks for at the end of the box.
    testutil::execSql(path, QStringLiteral("CREATE TRIGGER NoAnswers %1 BEGIN SELECT RAISE(ABORT, 'no answers today'); END;")
                                .arg(trigger));
    const Stats before = storedStats(path, 1);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    r->queueMsgBox(vbOK);
    answer(t.get(), QStringLiteral("dům"));
    QCOMPARE(r->msgBoxes().size(), 1);
    // 1811 is SQLite's extended code for a constraint raised by a trigger: 19 for a constraint
    // plus 7 × 256.
    QVERIFY2(r->msgBoxes()[0].prompt.startsWith(QStringLiteral("The answer could not be stored.\rError 1811: ")),
             qPrintable(r->msgBoxes()[0].prompt));
    QVERIFY(r->msgBoxes()[0].prompt.endsWith(QStringLiteral("no answers today")));
    QCOMPARE(t->AnswerCount, 0);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 4"));
    // Equal to the copy taken before the window opened, which covers the counts, the streak and
    // the date alike.
    QCOMPARE(storedStats(path, 1), before);
    // Still usable: skipping goes on, and leaving shows no result.
    QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("2 of 4"));
    QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
    QCOMPARE(r->modals().size(), 0);
}

// The answer box exchanges Y and Z only when the learner asked for it there
// (place 16); otherwise the text is compared exactly as typed.
void TestTesting::answerBoxSwapsYZOnlyWithItsBit_data()
{
    QTest::addColumn<int>("swapYZ");
    QTest::addColumn<QString>("shown");
    QTest::newRow("clear") << 0 << QStringLiteral("zYyZ");
    // 15 is 1 + 2 + 4 + 8, every place below 16. Together they must still leave the answer box
    // alone.
    QTest::newRow("the other places") << 15 << QStringLiteral("zYyZ");
    // The letters change places but keep their case: z becomes y and Y becomes Z.
    QTest::newRow("answer box") << 16 << QStringLiteral("yZzY");
}

void TestTesting::answerBoxSwapsYZOnlyWithItsBit()
{
    QFETCH(int, swapYZ);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    // Set before the window is opened, and put back by init() before the next row.
    App().SwapYZ = qint16(swapYZ);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    // Typed as keys and not set as text, so the exchange is tested where a learner's typing passes
    // through.
    testutil::typeKeys(t->txtGuess, QStringLiteral("zYyZ"));
    QCOMPARE(t->txtGuess->text(), shown);
}

// "Due Today" at the edges of its intervals: 2^(min(Streak, 8) − 1) days
// after the last right answer, at once after a wrong one or none.
void TestTesting::dueTodayAtIntervalEdges_data()
{
    QTest::addColumn<int>("lastOK");
    QTest::addColumn<int>("streak");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("due");
    QTest::newRow("never tested") << -1 << 0 << 0 << 0 << true;
    QTest::newRow("wrong today") << 0 << 0 << 3 << 0 << true;
    // A right last answer without a streak gives no waiting time, so the entry is due on the same
    // day.
    QTest::newRow("streak 0, right") << 1 << 0 << 3 << 0 << true;
    QTest::newRow("streak 1, today") << 1 << 1 << 1 << 0 << false;
    QTest::newRow("streak 1, a day") << 1 << 1 << 1 << 1 << true;
    QTest::newRow("streak 2, 1 day") << 1 << 2 << 2 << 1 << false;
    QTest::newRow("streak 2, 2 days") << 1 << 2 << 2 << 2 << true;
    QTest::newRow("streak 3, 3 days") << 1 << 3 << 3 << 3 << false;
    QTest::newRow("streak 3, 4 days") << 1 << 3 << 3 << 4 << true;
    // A streak of 7 waits 2^6 = 64 days: not due after 63, due after 64. The other pairs test the
    // same one-day edge.
    QTest::newRow("streak 7, 63 days") << 1 << 7 << 7 << 63 << false;
    QTest::newRow("streak 7, 64 days") << 1 << 7 << 7 << 64 << true;
    QTest::newRow("streak 8, 127 days") << 1 << 8 << 8 << 127 << false;
    QTest::newRow("streak 8, 128 days") << 1 << 8 << 8 << 128 << true;
    // min(30, 8) is 8, so a streak of 30 waits 2^7 = 128 days, no longer than a streak of 8.
    QTest::newRow("streak 30, 127 days") << 1 << 30 << 30 << 127 << false;
    QTest::newRow("streak 30, 128 days") << 1 << 30 << 30 << 128 << true;
    // Seven right, one wrong, one right: the streak, not the total, counts.
    QTest::newRow("7 right, wrong, right: a day") << 1 << 1 << 8 << 1 << true;
}

// Asks the mode's own view, without any window. The vocabulary has a single entry, so a count of 1
// means due and 0 means not due.
void TestTesting::dueTodayAtIntervalEdges()
{
    QFETCH(int, lastOK);
    QFETCH(int, streak);
    QFETCH(int, correct);
    QFETCH(int, daysAgo);
    QFETCH(bool, due);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), {FourEntries[0]});
    // %3 stands in two places, and arg() fills both with the same number: Tested is always one
    // more than Correct.
    testutil::execSql(path, QStringLiteral("UPDATE Headwords SET LastOK = %1, Streak = %2, Correct = %3, "
                                           "Tested = %3 + 1, LastTestedOn = '%4'")
                                .arg(lastOK).arg(streak).arg(correct)
                                .arg(QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate)));
    auto conn = store::Connection::open(path, true);
    store::Statement st(conn, QStringLiteral("SELECT count(*) FROM \"Due Today\""));
    QVERIFY(st.step());
    QCOMPARE(st.columnInt64(0) == 1, due);
}

// The right headword with what the answer got wrong marked, character by
// character as a reader sees them (a surrogate pair, a letter with its
// combining accent), and a caret where the answer had letters too many.
void TestTesting::markedHeadword_data()
{
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("marks");   // per character: ^ marked, . not; + letters too many here
    QTest::newRow("letter case") << QStringLiteral("strom") << QStringLiteral("Strom") << QStringLiteral("^....");
    QTest::newRow("diacritic") << QStringLiteral("dům") << QStringLiteral("dum") << QStringLiteral(".^.");
    QTest::newRow("missing letter") << QStringLiteral("kočka") << QStringLiteral("koka") << QStringLiteral("..^..");
    QTest::newRow("missing space") << QStringLiteral("to je") << QStringLiteral("toje") << QStringLiteral("..^..");
    QTest::newRow("nothing typed") << QStringLiteral("pes") << QString() << QStringLiteral("^^^");
    QTest::newRow("swapped") << QStringLiteral("pes") << QStringLiteral("pse") << QStringLiteral(".^.+");
    QTest::newRow("wrong letter") << QStringLiteral("pes") << QStringLiteral("pas") << QStringLiteral(".^.");
    QTest::newRow("extra letter") << QStringLiteral("pes") << QStringLiteral("pess") << QStringLiteral("...+");
    QTest::newRow("extra letters") << QStringLiteral("Kat") << QStringLiteral("Katze") << QStringLiteral("...+");
    QTest::newRow("trailing space") << QStringLiteral("Kat") << QStringLiteral("Kat ") << QStringLiteral("...+");
    QTest::newRow("leading space") << QStringLiteral("Kat") << QStringLiteral(" Kat") << QStringLiteral("+...");
    QTest::newRow("inner extra") << QStringLiteral("pes") << QStringLiteral("pees") << QStringLiteral("..+.");
    QTest::newRow("wrong and one more") << QStringLiteral("pes") << QStringLiteral("pqrs") << QStringLiteral(".^+.");
    QTest::newRow("markup") << QStringLiteral("a<b&c") << QStringLiteral("a>b&c") << QStringLiteral(".^...");
    // Mathematical bold A and B share their first UTF-16 unit.
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001D401b") << QStringLiteral("\U0001D400b")
                                    << QStringLiteral("^.");
    QTest::newRow("pair kept") << QStringLiteral("a\U0001D401") << QStringLiteral("\U0001D401")
                               << QStringLiteral("^.");
    // e and a combining acute accent: one letter, marked whole.
    QTest::newRow("accent typed bare") << QStringLiteral("caf" "e\u0301") << QStringLiteral("cafe")
                                       << QStringLiteral("...^");
    QTest::newRow("accent on another") << QStringLiteral("e\u0301t") << QStringLiteral("a\u0301t")
                                       << QStringLiteral("^.");
    QTest::newRow("extra accent") << QStringLiteral("cafe") << QStringLiteral("caf" "e\u0301")
                                  << QStringLiteral("...^");
}

void TestTesting::markedHeadword()
{
    QFETCH(QString, headword);
    QFETCH(QString, typed);
    QFETCH(QString, marks);
    QTextDocument doc;
    doc.setHtml(frmMistake::MarkedHeadword(headword, typed, QColor(0xB00000)));
    QCOMPARE(doc.toPlainText(), headword);
    // Per UTF-16 unit first, then per character: a character is marked only
    // whole, and no mark splits a pair.
    QString units;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const bool marked = f.fontWeight() > QFont::Normal && f.foreground().color() == QColor(0xB00000);
            units += QString(it.fragment().length(), marked ? QLatin1Char('^') : QLatin1Char('.'));
            QVERIFY2(!it.fragment().text().contains(QChar::ReplacementCharacter), "a character split");
        }
    QCOMPARE(units.size(), headword.size());
    const std::vector<qsizetype> extra = TestRules::ExtraLetters(headword, typed);
    QString seen;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, headword);
    qsizetype from = 0;
    auto extraAt = [&](qsizetype at) {
        if (std::find(extra.begin(), extra.end(), at) != extra.end())
            seen += QLatin1Char('+');
    };
    while (finder.toNextBoundary() > 0) {
        const qsizetype to = finder.position();
        extraAt(from);
        const QString cluster = units.mid(from, to - from);
        QVERIFY2(cluster.count(cluster.at(0)) == cluster.size(), qPrintable(QStringLiteral("split at ") + QString::number(from)));
        seen += cluster.at(0);
        from = to;
    }
    extraAt(headword.size());
    QCOMPARE(seen, marks);
    QCOMPARE(qsizetype(std::count(marks.begin(), marks.end(), QLatin1Char('+'))), qsizetype(extra.size()));
}

// After "Katze" for Kat the box's text is the headword alone, and a caret
// in the mark colour stands after its last letter, where no letter is.
void TestTesting::mistakeWindowDrawsExtraLetters()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(
        dir, QStringLiteral("words.mdb"), {{QStringLiteral("Kat"), {QStringLiteral("cat")}}});
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    QImage shot;
    QString text;
    QRect caret;
    QRect lastLetter;
    QColor mark;
    r->queueModal([&](QWidget* m) {
        auto* f = qobject_cast<frmMistake*>(m);
        QVERIFY(f);
        text = f->txtCorrect->toPlainText();
        QCOMPARE(f->txtCorrect->extraMarks(), (std::vector<qsizetype>{3}));
        caret = f->txtCorrect->extraMarkRect(3);
        QTextCursor c(f->txtCorrect->document());
        c.setPosition(2);
        lastLetter = f->txtCorrect->cursorRect(c);
        mark = frmMistake::MarkColour(f->txtCorrect->palette().color(QPalette::Active, QPalette::Base));
        shot = f->txtCorrect->viewport()->grab().toImage();
        QTest::keyClick(f->cmdOK, Qt::Key_Return);
    });
    ResultSeen result;
    r->queueModal(readResult(result, t.get()));
    answer(t.get(), QStringLiteral("Katze"));
    QCOMPARE(text, QStringLiteral("Kat"));
    QVERIFY(!shot.isNull());
    QVERIFY(caret.left() > lastLetter.right());
    // Mark-coloured pixels only inside the caret's place: the headword's
    // letters are all right, so nothing else is marked.
    int inside = 0;
    int outside = 0;
    const qreal dpr = shot.devicePixelRatio();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)) == mark)
                ++(caret.contains(QPoint(int(x / dpr), int(y / dpr))) ? inside : outside);
    QVERIFY2(inside >= caret.height() / 2, qPrintable(QString::number(inside)));
    QCOMPARE(outside, 0);
}

void TestTesting::marksKeepTheirContrast_data()
{
    QTest::addColumn<QColor>("background");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("default palette") << QApplication::palette().color(QPalette::Active, QPalette::Base);
    QTest::newRow("dark") << QColor(0x2a, 0x2a, 0x2a);
    QTest::newRow("black") << QColor(Qt::black);
    // The narrowest case: against this grey white reaches only about 3.9 and black about 5.3, so
    // only a dark mark can meet 4.5.
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80);
}

void TestTesting::marksKeepTheirContrast()
{
    QFETCH(QColor, background);
    // Checks the ratio itself first: white on black is (1 + 0.05) ÷ 0.05 = 21, the highest value
    // possible.
    QCOMPARE(TestRules::ContrastRatio(0xFFFFFF, 0x000000), 21.0);
    const QColor mark = frmMistake::MarkColour(background);
    // rgb() also carries the opacity in its top byte. The mask removes it, as ContrastRatio is
    // given plain red, green and blue.
    QVERIFY2(TestRules::ContrastRatio(mark.rgb() & 0xFFFFFF, background.rgb() & 0xFFFFFF) >= 4.5,
             qPrintable(mark.name() + QLatin1String(" on ") + background.name()));
}

// Shift+F1, then a click: the control's topic from the help file in a
// pop-up. Every numbered control of the window has its topic there.
void TestTesting::whatsThis()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    QVERIFY(t->windowFlags() & Qt::WindowContextHelpButtonHint);
    QVERIFY(QTest::qWaitForWindowActive(t.get()));
    const HelpDocument doc = LoadHelpFile(HelpFile());
    QVERIFY(doc.loaded);
    QMap<QString, int> numbers;
    // Goes through all child widgets, hidden ones such as Restart included, so a control that is
    // not on screen at first is still checked for its topic.
    for (QWidget* c : t->findChildren<QWidget*>())
        if (WhatsThisHelpID(c) > 0) {
            numbers.insert(c->objectName(), WhatsThisHelpID(c));
            QVERIFY2(doc.topic(WhatsThisHelpID(c)), qPrintable(c->objectName()));
        }
    // The whole map is compared, so a newly numbered control must be added here too. The two
    // frames share topic 1003.
    QCOMPARE(numbers, (QMap<QString, int>{{"txtGuess", 1100}, {"txtDef", 1101}, {"cmdRestart", 1102},
                                          {"cmdOK", 1103}, {"cmdSkip", 1104}, {"lblProgress", 1105},
                                          {"cmbMode", 1106}, {"cmdEdit", 1107}, {"cmdDetails", 1108},
                                          {"cmdFinish", 1109}, {"Frame2", 1003}, {"Frame3", 1003}}));
    const QList<HelpCall>& calls = r->helpCalls();
    // calls is a reference and grows with each new help call, so the size has to be kept as a
    // number before the click.
    const qsizetype before = calls.size();
    QTest::keyClick(t->txtGuess, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    QCOMPARE(calls.size(), before + 1);
    QCOMPARE(calls.last().command, HELP_CONTEXTPOPUP);
    QCOMPARE(calls.last().data, 1104);
    QVERIFY(calls.last().shownText.startsWith(QStringLiteral("Goes to the next entry")));
    // Closes the pop-up, so it does not stay open over the checks and tests that follow.
    QWhatsThis::hideText();
    // The click asked for help; it did not skip.
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 4"));
}

// The progress counts every row of the mode from the first entry on, not
// only the keys read so far.
void TestTesting::progressCountsTheWholeMode()
{
    QTemporaryDir dir;
    std::vector<Entry> many;
    // All thousand entries get the same creation date, so "Longest Unseen" has to fall back on
    // their order: "word 0" comes first and "word 1" after one skip.
    for (int i = 0; i < 1000; ++i)
        many.push_back({QStringLiteral("slovo %1").arg(i), {QStringLiteral("word %1").arg(i)}});
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), many);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("Longest Unseen"));
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 1000"));
    QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("2 of 1000"));
    QCOMPARE(t->txtDef->toPlainText(), QStringLiteral("word 1"));
}

// A window manager that offers minimise on the fixed test window anyway: the
// window comes straight back, so the modal test never vanishes.
void TestTesting::fixedDialogComesBackWhenMinimised()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    t->showMinimized();
    // The window comes back through later window events, so the check is retried. The same goes
    // for maximising below.
    QTRY_VERIFY(!t->isMinimized());
    QVERIFY(t->isVisible());
    t->showMaximized();
    QTRY_VERIFY(!t->isMaximized());
    // Back at its fixed size, which is 3620 twips high because the Details panel starts closed.
    QCOMPARE(t->size(), TwipsSize(6375, 4515 - 895));
}

// Edit in the mistake window: the entry is corrected, the answer stays
// counted as wrong, and the run goes on past the entry's old row.
void TestTesting::editFromTheMistakeWindowKeepsTheAnswerWrong()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    // Edit in the mistake window opens the entry window next, so the two drivers have to be queued
    // in this order.
    r->queueModal([](QWidget* m) { QTest::mouseClick(qobject_cast<frmMistake*>(m)->cmdEdit, Qt::LeftButton); });
    r->queueModal([](QWidget* e) {
        auto* f = qobject_cast<frmAdd*>(e);
        // Typing adds to a field's text unless it is selected, and the old headword has to be
        // replaced.
        f->txtHead->selectAll();
        testutil::typeKeys(f->txtHead, QStringLiteral("domek"));
        QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
    });
    // "domek" is wrong for dům at this moment and becomes the headword only through the edit. The
    // count must follow the moment of the answer.
    answer(t.get(), QStringLiteral("domek"));
    QCOMPARE(t->AnswerCount, 1);
    QCOMPARE(t->CorrectCount, 0);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("2 of 4"));
    QCOMPARE(t->txtDef->toPlainText(), QStringLiteral("dog"));
    // The old row has gone; the new one carries the wrong answer's statistics.
    QCOMPARE(storedStats(path, 1), Stats{});
    // Saving the changed headword gives the entry the next free ID, 5. The file held IDs 1 to 4
    // before.
    QCOMPARE(storedStats(path, 5), (Stats{1, 0, 0, 0, today()}));
    // Skipping to the end offers no row twice and not the new one.
    ResultSeen result;
    r->queueModal(readResult(result, t.get()));
    // Three skips lead from entry 2 past entry 4. If the new row 5 had joined the run, the end
    // would not be reached yet.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("No more entries"));
    QCOMPARE(result.tested, QStringLiteral("1"));
    QCOMPARE(result.incorrect, QStringLiteral("1"));
    QVERIFY(r->unexpected().isEmpty());
}

// Edit on an entry that an entry window of the main window already edits:
// the message, and the run moves on.
void TestTesting::editOfAnEntryEditedElsewhere()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    // This entry window is not modal and stays open beside the test, holding entry 1, the first
    // one the test will show.
    modVocab::ShowEntryForm(*w, 1, 0);
    QCOMPARE(FormsNamed(QStringLiteral("frmAdd")).size(), 1);
    auto t = openTest(w.get(), QStringLiteral("All"));
    r->queueMsgBox(vbOK);
    QTest::mouseClick(t->cmdEdit, Qt::LeftButton);
    QCOMPARE(r->msgBoxes().size(), 1);
    QCOMPARE(r->msgBoxes()[0].prompt, QStringLiteral("The headword is being edited in another window.\r\n"
                                                     "Please make your changes after you've finished testing."));
    // Only the message appears; no second entry window opens for the same headword.
    QCOMPARE(r->modals().size(), 0);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("2 of 4"));
    QCOMPARE(t->AnswerCount, 0);
    for (QWidget* f : FormsNamed(QStringLiteral("frmAdd")))
        f->close();
}

// Enter in the answer box checks the answer; on a button that has the
// keyboard it presses that button.
void TestTesting::enterPressesTheFocusedButton()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("All"));
    // The application reports a focused widget only for its active window, and the check after the
    // Tab keys relies on that.
    QVERIFY(QTest::qWaitForWindowActive(t.get()));
    answer(t.get(), QStringLiteral("dům"));
    QCOMPARE(t->AnswerCount, 1);
    QTest::keyClick(t->txtGuess, Qt::Key_Tab);     // the definitions box
    QTest::keyClick(t->txtDef, Qt::Key_Tab);       // OK
    QTest::keyClick(t->cmdOK, Qt::Key_Tab);        // Skip (Restart is hidden)
    QCOMPARE(QApplication::focusWidget(), t->cmdSkip);
    QTest::keyClick(t->cmdSkip, Qt::Key_Return);
    // The progress moves from 2 to 3 while the answer count stays at 1: Return skipped the entry
    // and did not check the empty answer box.
    QCOMPARE(t->lblProgress->text(), QStringLiteral("3 of 4"));
    QCOMPARE(t->AnswerCount, 1);
    QVERIFY(r->modals().isEmpty());
}

// After the test the Test menu offers what the answers left: a mode the test
// emptied is disabled, one it filled enabled.
void TestTesting::modesFollowTheTestAfterwards()
{
    QTemporaryDir dir;
    // With a single entry one answer is enough to empty "Never Tested" and to fill "Weakest
    // First".
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), {FourEntries[1]});
    testutil::Window w = testutil::openShown(path);
    // Finds a menu item by the mode stored in its data, not by its caption. It searches the menu
    // again at each call, so the checks after the test see the items as they are then. It returns
    // null for a mode that is not in the menu.
    auto item = [&](const QString& mode) {
        for (QAction* a : w->mnuTestMode)
            if (a->data().toString() == mode)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    QVERIFY(item(QStringLiteral("Never Tested"))->isEnabled());
    QVERIFY(!item(QStringLiteral("Weakest First"))->isEnabled());
    ResponderGuard r;
    ResultSeen result;
    r->queueModal([](QWidget* t) {
        answer(asTest(t), QStringLiteral("pes"));
        QTest::mouseClick(asTest(t)->cmdFinish, Qt::LeftButton);
    });
    r->queueModal(readResult(result));
    // Returns only after the test and its result have closed, so the menu can be checked at once.
    item(QStringLiteral("Never Tested"))->trigger();
    QCOMPARE(result.mode, QStringLiteral("Never Tested"));
    QVERIFY(!item(QStringLiteral("Never Tested"))->isEnabled());
    QVERIFY(item(QStringLiteral("Weakest First"))->isEnabled());
    // One right answer today gives a streak of 1 and a wait of one day, so the entry is not due
    // again yet.
    QVERIFY(!item(QStringLiteral("Due Today"))->isEnabled());
    QVERIFY(item(QStringLiteral("All"))->isEnabled());
}

// Start form 2 from the settings: a test of "All" at the first activation
// when the vocabulary has entries; without entries it is skipped silently.
void TestTesting::startFormTest_data()
{
    QTest::addColumn<bool>("entries");
    QTest::newRow("with entries") << true;
    QTest::newRow("empty vocabulary") << false;
}

void TestTesting::startFormTest()
{
    QFETCH(bool, entries);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"),
                                                  entries ? FourEntries : std::vector<Entry>{});
    // Both settings must be stored before the main window is loaded, since loadWindow() is called
    // without a path and the vocabulary comes from them.
    SaveSetting(SettingKeys::StartUpFormWritten, QStringLiteral("2"));
    SaveSetting(SettingKeys::StartupDB, path);
    ResponderGuard r;
    QString mode;
    // For an empty vocabulary no driver is queued, so a test window that opened anyway would show
    // up in the checks at the end.
    if (entries)
        r->queueModal([&](QWidget* t) {
            mode = asTest(t)->Mode;
            QTest::mouseClick(asTest(t)->cmdFinish, Qt::LeftButton);
        });
    testutil::Window w = testutil::loadWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCoreApplication::processEvents();   // the start form runs after the activation
    if (entries)
        QTRY_COMPARE(mode, QStringLiteral("All"));
    // The main window must be usable again after the test, or untouched when there was none.
    QTRY_VERIFY(!w->isMinimized());
    QCOMPARE(r->modals().size(), entries ? 1 : 0);
    QVERIFY(r->msgBoxes().isEmpty());
    QVERIFY(r->unexpected().isEmpty());
}

// A vocabulary that cannot be written: the answers are checked and counted,
// the mistake and result windows show, nothing reaches the file, and nothing
// more is said than the one message at opening.
void TestTesting::readOnlyVocabularyCountsButStoresNothing()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("locked.mdb"), FourEntries);
    // Read before the file is locked. One copy serves for all four entries at the end, because
    // they are all new and hold the same values.
    const Stats before = storedStats(path, 1);
    ResultSeen result;
    {
        // Declared first in the block and so released last, after both windows have gone. The file
        // is read again only after that.
        testutil::NotWritable locked(path, false);
        ResponderGuard r;
        // The one message comes while the main window loads the vocabulary, so it is queued before
        // that.
        r->queueMsgBox(vbOK);
        testutil::Window w = hiddenHost(path);
        QCOMPARE(r->msgBoxes().size(), 1);
        QVERIFY(w->isVocabularyReadOnly());
        auto t = openTest(w.get(), QStringLiteral("All"));
        answer(t.get(), QStringLiteral("dům"));
        r->queueModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
        answer(t.get(), QStringLiteral("x"));
        QCOMPARE(t->AnswerCount, 2);
        QCOMPARE(t->CorrectCount, 1);
        QCOMPARE(t->lblProgress->text(), QStringLiteral("3 of 4"));
        r->queueModal(readResult(result, t.get()));
        QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
        // Still the message from opening: neither the two answers nor leaving the test has added
        // another.
        QCOMPARE(r->msgBoxes().size(), 1);
        QVERIFY(r->unexpected().isEmpty());
    }
    QCOMPARE(result.tested, QStringLiteral("2"));
    QCOMPARE(result.correct, QStringLiteral("1"));
    for (int id = 1; id <= 4; ++id)
        QCOMPARE(storedStats(path, id), before);
}

// Restart and the progress double-click run the mode's query again: a mode
// that depends on the statistics offers what the answers left.
void TestTesting::restartRunsTheQueryAgain()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FourEntries);
    testutil::Window w = hiddenHost(path);
    ResponderGuard r;
    auto t = openTest(w.get(), QStringLiteral("Never Tested"));
    answer(t.get(), QStringLiteral("dům"));
    ResultSeen result;
    r->queueModal(readResult(result, t.get()));
    // The answer was stored, so dům is no longer in "Never Tested". The new run has three rows and
    // starts at pes.
    QTest::mouseDClick(t->lblProgress, Qt::LeftButton);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 3"));
    QCOMPARE(t->txtDef->toPlainText(), QStringLiteral("dog"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
    // Restart is offered only at the end of a run, which the three skips have reached. As skips
    // store nothing, the query finds the same three rows again.
    QTest::mouseClick(t->cmdRestart, Qt::LeftButton);
    QCOMPARE(t->lblProgress->text(), QStringLiteral("1 of 3"));
}

// Creates the application object the windows need and runs the slots. The include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTesting)
#include "tst_test.moc"
