// The engine's guards and its keyset: queries of the file's author stopped at
// their budget, in the engine and in the main window.
#include "app/CommandLine.h"
#include "app/frmVocab.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/Engine.h"
#include "store/Modes.h"
#include "testutil.h"

#include <QAction>
#include <QElapsedTimer>
#include <QtTest>

using namespace store;
using testutil::Entry;

namespace {

const std::vector<Entry> kEntries = {
    {QStringLiteral("dům"), {QStringLiteral("house"), QStringLiteral("home")}},
    {QStringLiteral("kočka"), {QStringLiteral("cat")}},
    {QStringLiteral("pes"), {QStringLiteral("dog")}},
};

// Two queries that never end: an IN list drawn from an endless recursive CTE
// (SQLite builds the list before the first row), and a sort of endless rows,
// which spills into the temporary file as it grows.
const QString EndlessList = QStringLiteral(
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
    "SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK FROM Headwords "
    "WHERE ID IN (SELECT x FROM n) ORDER BY ID");
const QString EndlessSort = QStringLiteral(
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
    "SELECT h.ID, h.Headword, h.LastTestedOn, h.Tested, h.Correct, h.LastOK "
    "FROM n JOIN Headwords AS h ON h.ID = 1 + n.x % 3 ORDER BY n.x DESC");

QString overBudget(const QString& query)
{
    return QStringLiteral("The query \"%1\" needs more than its budget of 1 s of work and was stopped.").arg(query);
}

// Far more than the budget, far less than a hang: a guard, not a speed goal.
constexpr qint64 GuardMs = 30000;

} // namespace

class TestEngine : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString vocab;

private Q_SLOTS:
    void init()
    {
        vocab = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), kEntries);
    }

    void runawayModesAreStopped_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("ask");
        for (const auto& [name, sql] : {std::pair{"list", EndlessList}, std::pair{"sort", EndlessSort}})
            for (const char* ask : {"has rows", "count", "recordset"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(ask))))
                    << sql << QString::fromLatin1(ask);
    }
    void runawayModesAreStopped()
    {
        QFETCH(QString, query);
        QFETCH(QString, ask);
        testutil::execSql(vocab, QStringLiteral("CREATE VIEW \"Endless\" AS %1;").arg(query));
        DataSource ds(QStringLiteral("TestWords"));
        ds.setDatabaseName(vocab);
        ds.setRecordSource(QStringLiteral("Endless"));
        QElapsedTimer timer;
        timer.start();
        try {
            if (ask == QLatin1String("has rows"))
                ModeHasRows(ds, QStringLiteral("Endless"));
            else if (ask == QLatin1String("count"))
                ModeRowCount(ds, QStringLiteral("Endless"));
            else
                ds.Refresh();
            QFAIL("the endless query returned");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, 9);
            QCOMPARE(e.description, overBudget(QStringLiteral("Endless")));
        }
        QVERIFY2(timer.elapsed() < GuardMs, qPrintable(QString::number(timer.elapsed())));

        // The budget ends with its query: the engine's own reads, long after
        // the deadline, run to their end, and other modes answer.
        ds.setRecordSource(QStringLiteral("Headwords"));
        ds.Refresh();
        Statement own(ds.connection(), QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200000) "
            "SELECT count(*) FROM n"));
        QVERIFY(own.step());
        QCOMPARE(own.columnInt64(0), 200000);
        ds.recordset()->MoveLast();
        QCOMPARE(ds.recordset()->RecordCount(), 3L);
        QVERIFY(ModeHasRows(ds, QStringLiteral("All")));
        QCOMPARE(ModeRowCount(ds, QStringLiteral("All")), 3L);
        QCOMPARE(ModeRowCount(ds, QStringLiteral("Never Tested")), 3L);
        QVERIFY(!ModeHasRows(ds, QStringLiteral("Last Answer Wrong")));
    }

    void runawayModeIsNotOffered()
    {
        platform::ResponderGuard r;
        testutil::execSql(vocab, QStringLiteral("CREATE VIEW \"Endless\" AS %1;").arg(EndlessSort));
        QElapsedTimer timer;
        timer.start();
        testutil::Window w = testutil::openShown(vocab);
        QVERIFY2(timer.elapsed() < GuardMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(w->windowTitle(), QStringLiteral("words.mdb - Quillon"));
        QAction* endless = nullptr;
        for (QAction* item : std::as_const(w->mnuTestMode))
            if (item->data().toString() == QLatin1String("Endless"))
                endless = item;
        QVERIFY(endless);
        QVERIFY(!endless->isEnabled());
        QVERIFY(w->mnuTestMode[0]->isEnabled());
        QVERIFY(r->msgBoxes().isEmpty());

        // Nothing is remembered: once the query ends, the mode is offered.
        testutil::execSql(vocab, QStringLiteral("DROP VIEW \"Endless\";"
                                                "CREATE VIEW \"Endless\" AS SELECT * FROM Headwords;"));
        w->ContextUpdate();
        QVERIFY(endless->isEnabled());
    }

    void runawayAllOrVocabularyRefusesTheFile_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("query");
        QTest::newRow("All") << QStringLiteral("All") << EndlessList;
        QTest::newRow("Vocabulary") << QStringLiteral("Vocabulary")
                                    << QStringLiteral(
                                           "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                                           "SELECT h.Headword, d.Definition, d.ID, d.DefID FROM Definitions AS d "
                                           "JOIN Headwords AS h ON h.ID = d.ID WHERE d.DefID IN (SELECT x FROM n) "
                                           "ORDER BY d.HeadwordSort");
    }
    void runawayAllOrVocabularyRefusesTheFile()
    {
        QFETCH(QString, view);
        QFETCH(QString, query);
        testutil::execSql(vocab, QStringLiteral("DROP VIEW \"%1\"; CREATE VIEW \"%1\" AS %2;").arg(view, query));
        platform::ResponderGuard r;
        r->queueMsgBox(platform::vbOK);
        testutil::clearSettings();
        QElapsedTimer timer;
        timer.start();
        testutil::Window w = testutil::loadWindow(CommandLine::FromArguments({vocab}));
        QVERIFY2(timer.elapsed() < GuardMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(r->msgBoxes().size(), 1);
        const platform::MsgBoxRecord box = r->msgBoxes().first();
        QCOMPARE(box.title, QStringLiteral("Open Vocabulary"));
        QCOMPARE(box.prompt, QStringLiteral("Microsoft Jet Engine Error9: ") + overBudget(view));
        QCOMPARE(box.icon(), int(platform::vbExclamation));
        QCOMPARE(w->windowTitle(), QStringLiteral("Quillon"));
    }
};

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
