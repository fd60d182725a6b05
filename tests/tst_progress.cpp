// The Progress window: its figures for a small history across a month's end
// and a change of the clocks, the forecast against the file's own "Due
// Today", and the window as a learner uses it (menu, hover, keys, the trouble
// words, Copy and Save, refreshed after a test, closed with the vocabulary).

#include "app/frmVocab.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "progress/ChartView.h"
#include "progress/frmProgress.h"
#include "store/AnswerHistory.h"
#include "store/Engine.h"
#include "store/ProgressFigures.h"
#include "drill/frmTest.h"
#include "testutil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

#include <sqlite3.h>

using namespace platform;
using testutil::Entry;

namespace {

const std::vector<Entry> FiveEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house")}},   {QStringLiteral("pes"), {QStringLiteral("dog")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},   {QStringLiteral("strom"), {QStringLiteral("tree")}},
    {QStringLiteral("řeka"), {QStringLiteral("river")}},
};

void answer(const QString& path, qint64 id, const char* when, bool right, const QString& typed = QStringLiteral("x"))
{
    auto conn = store::Connection::open(path);
    store::RecordAnswer(conn, id, QStringLiteral("All"), right, typed,
                        QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Answers around the end of October 2026: the clocks went back in the night
// to the 25th, so 02:30 came twice; the month ends on a Saturday.
QString historyFixture(const QTemporaryDir& dir)
{
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FiveEntries);
    answer(path, 1, "2026-10-03 09:00:00", true);      // the day before a 30-day span ending 2 Nov
    answer(path, 1, "2026-10-25 02:30:00", false, QStringLiteral("dum"));
    answer(path, 2, "2026-10-25 02:30:00", true);      // the repeated hour
    answer(path, 1, "2026-10-25 02:10:00", false, QStringLiteral("domm"));  // later, though earlier by the clock
    answer(path, 5, "2026-10-31 23:59:59", false, QStringLiteral("reka"));
    answer(path, 2, "2026-11-01 00:00:00", false, QStringLiteral("psa"));
    answer(path, 4, "2026-11-01 12:00:00", false, QStringLiteral("storm"));
    answer(path, 3, "2026-11-02 08:00:00", true);
    answer(path, 2, "2026-11-03 08:00:00", false);     // after the span's end
    return path;
}

store::ProgressFigures figures(const QString& path, const QDate& today, int days)
{
    return store::ReadProgress(store::Connection::open(path, true), today, days);
}

frmProgress* progressWindow()
{
    const QList<frmProgress*> all = platform::FormsOf<frmProgress>();
    return all.size() == 1 ? all.first() : nullptr;
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testutil::clearSettings(); }
    void answersPerDayAndWeek_data();
    void answersPerDayAndWeek();
    void troubleWordsOfTheSpan();
    void streaksAndForecast_data();
    void streaksAndForecast();
    void forecastOnlyForTheTemplatesRule();
    void aFileWithoutTheHistory();
    void theWindowAsALearnerUsesIt();
    void copyAndSaveAChart();
    void coloursStandOutInLightAndDark_data();
    void coloursStandOutInLightAndDark();
    void countAxisLabelsItsHalfTruly_data();
    void countAxisLabelsItsHalfTruly();
};

// Day, right, wrong (days of the span not listed have none).
void TestProgress::answersPerDayAndWeek_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<QStringList>("days");    // "yyyy-MM-dd right wrong" of days with answers
    QTest::addColumn<QStringList>("weeks");   // "Monday right answered"
    QTest::newRow("30 days") << 30
        << QStringList{"2026-10-25 1 2", "2026-10-31 0 1", "2026-11-01 0 2", "2026-11-02 1 0"}
        << QStringList{"2026-09-28 0 0", "2026-10-05 0 0", "2026-10-12 0 0", "2026-10-19 1 3", "2026-10-26 0 3",
                       "2026-11-02 1 1"};
    QTest::newRow("90 days") << 90
        << QStringList{"2026-10-03 1 0", "2026-10-25 1 2", "2026-10-31 0 1", "2026-11-01 0 2", "2026-11-02 1 0"}
        << QStringList{};
}

void TestProgress::answersPerDayAndWeek()
{
    QFETCH(int, span);
    QFETCH(QStringList, days);
    QFETCH(QStringList, weeks);
    QTemporaryDir dir;
    const store::ProgressFigures f = figures(historyFixture(dir), QDate(2026, 11, 2), span);
    QCOMPARE(int(f.days.size()), span);
    QCOMPARE(f.days.front().day, QDate(2026, 11, 2).addDays(1 - span));
    QCOMPARE(f.days.back().day, QDate(2026, 11, 2));
    QStringList seen;
    for (const store::DayAnswers& d : f.days)
        if (d.right + d.wrong > 0)
            seen << QStringLiteral("%1 %2 %3").arg(d.day.toString(Qt::ISODate)).arg(d.right).arg(d.wrong);
    QCOMPARE(seen, days);
    if (weeks.isEmpty())
        return;
    QStringList seenWeeks;
    for (const store::WeekShare& w : f.weeks)
        seenWeeks << QStringLiteral("%1 %2 %3").arg(w.monday.toString(Qt::ISODate)).arg(w.right).arg(w.answered);
    QCOMPARE(seenWeeks, weeks);
}

void TestProgress::troubleWordsOfTheSpan()
{
    QTemporaryDir dir;
    const QString path = historyFixture(dir);
    const store::ProgressFigures f = figures(path, QDate(2026, 11, 2), 30);
    QStringList seen;
    for (const store::TroubleWord& t : f.trouble)
        seen << QStringLiteral("%1 %2 %3/%4 %5").arg(t.id).arg(t.headword).arg(t.right).arg(t.wrong).arg(t.lastWrongTyped);
    // Entry 1's last wrong answer is the later one, though its clock time is earlier.
    // Of those with as many wrong answers, the one answered wrong last first.
    QCOMPARE(seen, (QStringList{"1 dům 0/2 domm", "4 strom 0/1 storm", "2 pes 1/1 psa", "5 řeka 0/1 reka"}));
}

// An entry's LastOK, Streak and days since its last test; the bar it is due
// on (-1: not within the forecast).
void TestProgress::streaksAndForecast_data()
{
    QTest::addColumn<int>("lastOK");
    QTest::addColumn<int>("streak");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("bar");
    QTest::newRow("never tested") << -1 << 0 << 0 << 0;
    QTest::newRow("last answer wrong") << 0 << 0 << 3 << 0;
    QTest::newRow("right once today") << 1 << 1 << 0 << 1;
    QTest::newRow("right once yesterday") << 1 << 1 << 1 << 0;
    QTest::newRow("right 3 in a row, 1 day ago") << 1 << 3 << 1 << 3;
    QTest::newRow("right 4, today") << 1 << 4 << 0 << 8;
    QTest::newRow("right 5, today: 16 days") << 1 << 5 << 0 << -1;
    QTest::newRow("right 5, 3 days ago") << 1 << 5 << 3 << 13;
    QTest::newRow("right 9, long overdue") << 1 << 9 << 400 << 0;
    QTest::newRow("right 12, today: 128 days") << 1 << 12 << 0 << -1;
}

void TestProgress::streaksAndForecast()
{
    QFETCH(int, lastOK);
    QFETCH(int, streak);
    QFETCH(int, daysAgo);
    QFETCH(int, bar);
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), {FiveEntries[0]});
    const QDate today = QDate::currentDate();
    QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral(
        "UPDATE Headwords SET LastOK = %1, Streak = %2, Tested = 9, LastTestedOn = '%3'")
        .arg(lastOK).arg(streak).arg(today.addDays(-daysAgo).toString(Qt::ISODate)), 1000), SQLITE_OK);
    const store::ProgressFigures f = figures(path, today, 30);
    QVERIFY(f.forecastable);
    for (int i = 0; i < store::ForecastDays; ++i)
        QCOMPARE(f.forecast[size_t(i)], qint64(i == bar ? 1 : 0));
    // Today's bar is what the file's own "Due Today" holds now.
    auto conn = store::Connection::open(path, true);
    store::Statement st(conn, QStringLiteral("SELECT count(*) FROM \"Due Today\""));
    QVERIFY(st.step());
    QCOMPARE(st.columnInt64(0), f.forecast[0]);
    for (int i = 0; i < store::StreakBars; ++i)
        QCOMPARE(f.streaks[size_t(i)], qint64(i == std::min(streak, 8) ? 1 : 0));
}

void TestProgress::forecastOnlyForTheTemplatesRule()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FiveEntries);
    QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral(
        "DROP VIEW \"Due Today\"; CREATE VIEW \"Due Today\" AS SELECT * FROM Headwords WHERE Tested < 3;"), 1000),
        SQLITE_OK);
    const store::ProgressFigures f = figures(path, QDate::currentDate(), 30);
    QVERIFY(!f.forecastable);
    QCOMPARE(f.forecast[0], 0);
    testutil::Window w = testutil::openShown(path);
    w->mnuVocProgress->trigger();
    frmProgress* p = progressWindow();
    QVERIFY(p);
    QCOMPARE(p->chtForecast->chart().note,
             QStringLiteral("This vocabulary has a \"Due Today\" of its own, whose days ahead cannot be forecast."));
    QVERIFY(p->chtForecast->accessibleDescription().contains(p->chtForecast->chart().note));
}

// A file of an earlier template opened read-only: it has no history, and the
// window says so rather than failing.
void TestProgress::aFileWithoutTheHistory()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("old.mdb"), FiveEntries);
    QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral(
        "DROP VIEW \"Trouble Words\"; DROP TRIGGER HeadwordsDeleteAnswers; DROP TABLE Answers;"
        "PRAGMA user_version = 2;"), 1000), SQLITE_OK);
    testutil::NotWritable locked(path, false);
    ResponderGuard r;
    r->queueMsgBox(vbOK);   // the file is read-only
    testutil::Window w = testutil::openShown(path);
    w->mnuVocProgress->trigger();
    frmProgress* p = progressWindow();
    QVERIFY(p);
    QVERIFY(!p->figures().hasHistory);
    QVERIFY(p->figures().hasStreak);
    QVERIFY(p->chtDays->chart().note.startsWith(QStringLiteral("This vocabulary keeps no answer history yet.")));
    QCOMPARE(p->chtStreaks->chart().note, QString());
    QCOMPARE(p->figures().streaks[0], 5);
    QCOMPARE(p->lstTrouble->topLevelItemCount(), 0);
    QCOMPARE(r->msgBoxes().size(), 1);
}

void TestProgress::theWindowAsALearnerUsesIt()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FiveEntries);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    answer(path, 2, qPrintable(now), false, QStringLiteral("pess"));
    answer(path, 2, qPrintable(now), false, QStringLiteral("psa"));
    answer(path, 3, qPrintable(now), true);
    testutil::Window w = testutil::openShown(path);
    ResponderGuard r;

    // Offered while a vocabulary is open, after Statistics.
    const QList<QAction*> items = w->mnuVocab->actions();
    QCOMPARE(items.indexOf(w->mnuVocProgress), items.indexOf(w->mnuVocabStats) + 1);
    QCOMPARE(w->mnuVocProgress->text(), QStringLiteral("Pro&gress..."));
    QVERIFY(w->mnuVocProgress->isVisible());
    w->mnuVocProgress->trigger();
    frmProgress* p = progressWindow();
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QCOMPARE(p->windowTitle(), QStringLiteral("words.mdb Progress"));
    QVERIFY(!p->isModal());
    // One per vocabulary: asked again, the same window.
    w->mnuVocProgress->trigger();
    QCOMPARE(platform::FormsOf<frmProgress>().size(), 1);

    // Today's bar: hover shows its numbers, and the keys walk the bars.
    ChartView* days = p->chtDays;
    const int lastBar = int(days->chart().labels.size()) - 1;
    QCOMPARE(days->barText(lastBar), QLocale::c().toString(QDate::currentDate(), QStringLiteral("ddd d MMM yyyy"))
                                         + QStringLiteral(": 1 right, 2 wrong"));
    QPoint onLast;
    for (int x = days->width() - 1; x > 0 && !onLast.x(); --x)
        if (days->barAt(QPoint(x, days->height() / 2)) == lastBar)
            onLast = QPoint(x - 2, days->height() / 2);
    // The offscreen platform moves no pointer: the move is sent as the window system would.
    QMouseEvent move(QEvent::MouseMove, onLast, days->mapToGlobal(onLast), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(days, &move);
    QCOMPARE(days->currentBar(), lastBar);
    QCOMPARE(p->findChild<QLabel*>(QStringLiteral("chtDaysValue"))->text(), days->barText(lastBar));
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Left);
    QCOMPARE(days->currentBar(), lastBar - 1);
    QTest::keyClick(days, Qt::Key_Home);
    QCOMPARE(days->currentBar(), 0);
    // Every figure can be read as text.
    QVERIFY(days->accessibleDescription().endsWith(days->barText(lastBar)));
    QVERIFY(p->accessibleDescription().contains(QStringLiteral("pes: 0 right, 2 wrong, last wrong answer \"psa\"")));

    // The trouble words: Enter opens the entry as Edit does.
    QCOMPARE(p->lstTrouble->topLevelItemCount(), 1);   // kočka was only answered right
    QCOMPARE(p->lstTrouble->topLevelItem(0)->text(0), QStringLiteral("pes"));
    QCOMPARE(p->lstTrouble->topLevelItem(0)->text(3), QStringLiteral("psa"));
    p->lstTrouble->setFocus();
    p->lstTrouble->setCurrentItem(p->lstTrouble->topLevelItem(0));
    QTest::keyClick(p->lstTrouble, Qt::Key_Return);
    QList<frmAdd*> entries = platform::FormsOf<frmAdd>();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->EntryID.toInt(), 2);
    QVERIFY(!entries.first()->isModal());
    entries.first()->close();
    QTRY_VERIFY(platform::FormsOf<frmAdd>().isEmpty());

    // F1: its help topic.
    p->activateWindow();
    p->cboSpan->setFocus();
    const qsizetype helpBefore = r->helpCalls().size();
    QTest::keyClick(p->cboSpan, Qt::Key_F1);
    QCOMPARE(r->helpCalls().size(), helpBefore + 1);
    QCOMPARE(r->helpCalls().last().data, 31);
    QVERIFY(r->helpCalls().last().shownText.startsWith(QStringLiteral("Progress")));

    // A span of 90 days, then a test run: the window shows the new answer.
    p->cboSpan->setCurrentIndex(1);
    Q_EMIT p->cboSpan->activated(1);
    QCOMPARE(int(p->figures().days.size()), 90);
    r->queueModal([](QWidget* m) {
        auto* t = qobject_cast<frmTest*>(m);
        QVERIFY(t);
        testutil::typeKeys(t->txtGuess, QStringLiteral("dům"));
        QTest::keyClick(t->txtGuess, Qt::Key_Return);
        QTest::mouseClick(t->cmdFinish, Qt::LeftButton);
    });
    r->queueModal([](QWidget* result) { result->close(); });
    w->mnuTestMode[0]->trigger();
    QCOMPARE(p->figures().days.back().right, 2);
    QCOMPARE(int(p->figures().days.size()), 90);

    // Esc closes it; closing the vocabulary closes an open one.
    QTest::keyClick(p, Qt::Key_Escape);
    QTRY_VERIFY(platform::FormsOf<frmProgress>().isEmpty());
    w->mnuVocProgress->trigger();
    QVERIFY(progressWindow());
    w->mnuVocClose->trigger();
    QTRY_VERIFY(platform::FormsOf<frmProgress>().isEmpty());
    QVERIFY(!w->mnuVocProgress->isVisible());
}

void TestProgress::copyAndSaveAChart()
{
    QTemporaryDir dir;
    const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), FiveEntries);
    testutil::Window w = testutil::openShown(path);
    ResponderGuard r;
    w->mnuVocProgress->trigger();
    frmProgress* p = progressWindow();
    QVERIFY(p);
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("chtStreaksCopy")), Qt::LeftButton);
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), p->chtStreaks->size() * p->chtStreaks->devicePixelRatioF());
    const QString png = dir.filePath(QStringLiteral("streaks.png"));
    r->queueFile(png);
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("chtStreaksSave")), Qt::LeftButton);
    QCOMPARE(r->fileDialogs().size(), 1);
    QVERIFY(r->fileDialogs().first().save);
    QImage saved;
    QVERIFY(saved.load(png, "PNG"));
    QCOMPARE(saved.size(), copied.size());
    // A folder that cannot be written: said, and nothing else happens.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    r->queueFile(dir.filePath(QStringLiteral("taken.png")));
    r->queueMsgBox(vbOK);
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("chtStreaksSave")), Qt::LeftButton);
    QCOMPARE(r->msgBoxes().size(), 1);
    QVERIFY(r->msgBoxes().first().prompt.startsWith(QStringLiteral("Cannot write ")));
}

// The count axis is labelled at 0, its half and its top, each a whole number
// standing where its line is.
void TestProgress::countAxisLabelsItsHalfTruly_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("top");
    QTest::newRow("no answers") << 0.0 << 2.0;
    QTest::newRow("one") << 1.0 << 2.0;
    QTest::newRow("three") << 3.0 << 4.0;
    QTest::newRow("five") << 5.0 << 6.0;
    QTest::newRow("ten") << 10.0 << 10.0;
    QTest::newRow("eleven") << 11.0 << 20.0;
    QTest::newRow("forty-one") << 41.0 << 50.0;
    QTest::newRow("a thousand and one") << 1001.0 << 2000.0;
}

void TestProgress::countAxisLabelsItsHalfTruly()
{
    QFETCH(double, largest);
    QFETCH(double, top);
    const double got = ChartView::CountAxisTop(largest);
    QCOMPARE(got, top);
    QCOMPARE(std::fmod(got, 2.0), 0.0);
}

void TestProgress::coloursStandOutInLightAndDark_data()
{
    QTest::addColumn<QPalette>("palette");
    QPalette light = QApplication::style()->standardPalette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x4f, 0x8f));
    QTest::newRow("light") << light;
    QTest::newRow("dark") << dark;
    QPalette yellow = light;
    yellow.setColor(QPalette::Highlight, QColor(0xff, 0xee, 0x00));
    QTest::newRow("light, a pale highlight") << yellow;
}

void TestProgress::coloursStandOutInLightAndDark()
{
    QFETCH(QPalette, palette);
    const QColor bg = ChartView::Background(palette);
    for (int s = 0; s < 2; ++s)
        QVERIFY2(ChartContrast(ChartView::SeriesColour(palette, s), bg) >= 4.5, qPrintable(QString::number(s)));
    QVERIFY(ChartView::SeriesColour(palette, 0) != ChartView::SeriesColour(palette, 1));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
