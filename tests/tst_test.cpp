// The testing windows driven as a learner drives them: real windows, real keys
// and clicks, a real vocabulary file, the mistake, result and entry windows
// answered through the responder; and the rules beside them as tables.

#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "platform/ErrorBox.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "platform/WhatsThis.h"
#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "store/Engine.h"
#include "test/TestRules.h"
#include "test/frmMistake.h"
#include "test/frmResult.h"
#include "test/frmTest.h"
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
#include <QtTest>

#include <functional>

using namespace platform;
using testutil::Entry;

namespace {

const std::vector<Entry> FourEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},
    {QStringLiteral("strom"), {QStringLiteral("tree")}},
};

struct Stats {
    int tested = 0;
    int correct = 0;
    int lastOK = 0;
    int streak = 0;
    QString lastTestedOn;
    bool operator==(const Stats& o) const
    {
        return tested == o.tested && correct == o.correct && lastOK == o.lastOK && streak == o.streak
            && lastTestedOn == o.lastTestedOn;
    }
};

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
    st.bind(1, id);
    Stats s;
    if (st.step()) {
        s.tested = st.column(0).toInt();
        s.correct = st.column(1).toInt();
        s.lastOK = st.column(2).toInt();
        s.streak = st.column(3).toInt();
        s.lastTestedOn = st.column(4).toString();
    }
    return s;
}

QString today() { return QDate::currentDate().toString(Qt::ISODate); }
QString created() { return QDate::currentDate().toString(Qt::ISODate); }

frmTest* asTest(QWidget* w) { return qobject_cast<frmTest*>(w); }

void answer(frmTest* t, const QString& text)
{
    testutil::typeKeys(t->txtGuess, text);
    QTest::keyClick(t->txtGuess, Qt::Key_Return);
}

// A test window over the main window's vocabulary, loaded and shown (not
// modal, so the test body drives it).
[[maybe_unused]] std::unique_ptr<frmTest> openTest(frmVocab* main, const QString& mode)
{
    auto t = std::make_unique<frmTest>(*main);
    t->Mode = mode;
    t->Form_Load();
    t->show();
    if (!QTest::qWaitForWindowExposed(t.get()))
        qWarning("test window not exposed");
    return t;
}

// The result window's numbers as a driver saw them.
struct ResultSeen {
    QString mode, correct, incorrect, tested;
    QString testProgress;   // the test window's progress while the result shows
};

ModalDriver readResult(ResultSeen& seen, QWidget* testWindow = nullptr)
{
    return [&seen, testWindow](QWidget* w) {
        auto* r = qobject_cast<frmResult*>(w);
        QVERIFY(r);
        seen.mode = r->lblMode->text();
        seen.correct = r->lblCorrect->text();
        seen.incorrect = r->lblIncorrect->text();
        seen.tested = r->lblTested->text();
        if (auto* t = asTest(testWindow ? testWindow : r->parentWidget()))
            seen.testProgress = t->lblProgress->text();
        QTest::keyClick(r->cmdOK, Qt::Key_Return);
    };
}

} // namespace

class TestTesting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testutil::clearSettings(); App() = AppValues(); }

    void wholeRunFromTheMenu();
    void answerComparison_data();
    void answerComparison();
    void statisticsAfterAnAnswer_data();
    void statisticsAfterAnAnswer();
    void pieGeometry_data();
    void pieGeometry();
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
    r->queueModal([&](QWidget* w) {
        frmTest* t = asTest(w);
        QVERIFY(t);
        QCOMPARE(t->Mode, QStringLiteral("All"));
        QTRY_VERIFY(t->txtGuess->hasFocus());
        auto showing = [&] { seen << t->lblProgress->text() + QLatin1Char(' ') + t->txtDef->toPlainText(); };
        showing();
        answer(t, QStringLiteral("dům"));
        showing();
        QTest::mouseClick(t->cmdSkip, Qt::LeftButton);
        showing();
        QTest::mouseClick(t->cmdEdit, Qt::LeftButton);
        showing();
        testFrame = t->frameGeometry();
        answer(t, QStringLiteral("Strom"));
        endProgress = t->lblProgress->text();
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
        QVERIFY(m->cmdOK->hasFocus());
        QTest::keyClick(m->cmdOK, Qt::Key_Return);
    });
    r->queueModal(readResult(result));

    QTest::keyClick(w.get(), Qt::Key_F9);

    QCOMPARE(seen, QStringList({QStringLiteral("1 of 4 house\nhome"), QStringLiteral("2 of 4 dog"),
                                QStringLiteral("3 of 4 cat"), QStringLiteral("4 of 4 tree")}));
    QCOMPARE(editedId.toInt(), 3);
    QCOMPARE(mistakeText, QStringLiteral("strom"));
    // Beside the test window: 15 twips left of it, centred on it vertically.
    QCOMPARE(mistakeFrame.left(), testFrame.left() - TwipsToPx(15));
    QVERIFY(qAbs(mistakeFrame.center().y() - testFrame.center().y()) <= 1);
    // The result of the finished run shows over the last entry; the end
    // state comes after it.
    QCOMPARE(result.mode, QStringLiteral("All"));
    QCOMPARE(result.correct, QStringLiteral("1"));
    QCOMPARE(result.incorrect, QStringLiteral("1"));
    QCOMPARE(result.tested, QStringLiteral("2"));
    QCOMPARE(result.testProgress, QStringLiteral("4 of 4"));
    QCOMPARE(endProgress, QStringLiteral("No more entries"));
    QVERIFY(restartShown);
    QVERIFY(finishFocused);
    QStringList order;
    for (const ModalRecord& m : r->modals())
        order << m.objectName;
    QCOMPARE(order, QStringList({QStringLiteral("frmTest"), QStringLiteral("frmAdd"), QStringLiteral("frmMistake"),
                                 QStringLiteral("frmResult")}));
    QCOMPARE(r->alerts(), 2);   // the mistake and the result
    QVERIFY(r->unexpected().isEmpty());
    QVERIFY(r->msgBoxes().isEmpty());

    QCOMPARE(storedStats(path, 1), (Stats{1, 1, 1, 1, today()}));
    QCOMPARE(storedStats(path, 2), (Stats{0, 0, -1, 0, created()}));
    QCOMPARE(storedStats(path, 3), (Stats{0, 0, -1, 0, created()}));
    QCOMPARE(storedStats(path, 4), (Stats{1, 0, 0, 0, today()}));

    // Back in the main window: the modes follow what the test stored.
    QTRY_VERIFY(!w->isMinimized());
    QVERIFY(w->isEnabled());
    QCOMPARE(w->mnuTestMode.size() > 1, true);
}

// Right only for the same characters: case, spaces, diacritics and
// punctuation all count.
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
    // ů typed as u and a combining ring: the same look, other characters.
    QTest::newRow("decomposed") << QStringLiteral("dům") << QStringLiteral("du\u030Am") << false;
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
    QTest::newRow("4/3 wrong") << 4 << 3 << 1 << 2 << false << QList<int>{5, 3, 0, 0};
    QTest::newRow("4/3 right") << 4 << 3 << 1 << 2 << true << QList<int>{5, 4, 1, 3};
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
    const TestRules::Statistics s = TestRules::AfterAnswer({tested, correct, lastOK, streak}, right);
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
    QTest::newRow("1 of 3") << 1 << 3 << 33 << 178 << -302 << true << true;
    QTest::newRow("25%") << 1 << 4 << 25 << 247 << -248 << true << true;
    QTest::newRow("50%") << 1 << 2 << 50 << 0 << -350 << true << true;
    QTest::newRow("14%") << 14 << 100 << 14 << 316 << -150 << false << true;
    QTest::newRow("15%") << 15 << 100 << 15 << 311 << -159 << true << true;
    QTest::newRow("85%") << 85 << 100 << 85 << -312 << -159 << true << true;
    QTest::newRow("86%") << 86 << 100 << 86 << -317 << -150 << true << false;
    QTest::newRow("0%") << 0 << 5 << 0 << 0 << 0 << false << true;
    QTest::newRow("100%") << 5 << 5 << 100 << 0 << 0 << true << false;
    QTest::newRow("1 of 8") << 1 << 8 << 13 << 321 << -140 << false << true;
    QTest::newRow("5 of 7") << 5 << 7 << 71 << -215 << -277 << true << true;
    QTest::newRow("328 of 400") << 328 << 400 << 82 << -296 << -188 << true << true;
    QTest::newRow("400 of 400") << 400 << 400 << 100 << 0 << 0 << true << false;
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
    QCOMPARE(g.correctLabelLeft, g.centerX + dx - 337.5 + 50);
    QCOMPARE(g.correctLabelTop, g.centerY + dy - 135.0);
    QCOMPARE(g.incorrectLabelLeft, g.centerX - dx - 337.5 + 50);
    QCOMPARE(g.incorrectLabelTop, g.centerY - dy - 112.5);
}

QTEST_MAIN(TestTesting)
#include "tst_test.moc"
