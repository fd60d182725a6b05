// The engine's guards and its keyset: queries of the file's author stopped at
// their budget, in the engine and in the main window; keysets carried over a
// refresh and patched, against fresh ones.
#include "app/CommandLine.h"
#include "app/frmVocab.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/Criteria.h"
#include "store/Engine.h"
#include "store/Modes.h"
#include "store/modVocab.h"
#include "testutil.h"

#include <QAction>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <set>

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

// The keys of a recordset's rows in its order (the first key field's value;
// a row deleted since it was read gives -1).
std::vector<qint64> keysOf(Recordset& rs)
{
    rs.fetchAll();
    int key = 0;
    while (!rs.isKeyField(key))
        ++key;
    std::vector<qint64> out;
    for (long p = 0; p < rs.RecordCount(); ++p) {
        const QVariant v = rs.value(p, key);
        out.push_back(v.isNull() ? -1 : v.toLongLong());
    }
    return out;
}

// The keyset's own keys (the first key field of each row), read to its end.
std::vector<qint64> keysAsRead(Recordset& rs)
{
    rs.fetchAll();
    std::vector<qint64> out;
    for (long p = 0; p < rs.RecordCount(); ++p)
        out.push_back(rs.keyAt(p).front());
    return out;
}

// Every find on `rs` against a plain walk over its keyset: the first, last or
// next row whose key the criterion selects in SQL now.
void checkFinds(Recordset& rs, QRandomGenerator& rng, const QStringList& words, const QString& where)
{
    const std::vector<qint64> keys = keysOf(rs);
    if (keys.empty())
        return;
    int keyField = 0;
    while (!rs.isKeyField(keyField))
        ++keyField;
    const bool hasHeadword = rs.fieldIndex(QStringLiteral("Headword")) >= 0;
    const QString w = words[int(rng.bounded(words.size()))];
    QStringList criteria = {QStringLiteral("ID = %1").arg(1 + rng.bounded(30))};
    if (hasHeadword)
        criteria << QStringLiteral("Headword = \"%1\"").arg(w + QString::number(rng.bounded(4)))
                 << QStringLiteral("Headword LIKE \"%1*\"").arg(w.left(2))
                 << QStringLiteral("Headword >= \"%1\"").arg(w) << QStringLiteral("Headword < \"%1\"").arg(w);
    else
        criteria << QStringLiteral("Definition LIKE \"new*\"");
    for (const QString& c : criteria) {
        const SqlCondition cond = BuildCondition(ParseCriterion(c), rs.fieldNames());
        Statement st(rs.connection(), QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                          .arg(QuoteIdentifier(rs.fieldNames()[keyField]),
                                               QuoteIdentifier(rs.source()), cond.sql));
        for (size_t i = 0; i < cond.binds.size(); ++i)
            st.bind(int(i) + 1, cond.binds[i]);
        std::set<qint64> match;
        while (st.step())
            match.insert(st.columnInt64(0));
        auto matches = [&](long p) { return keys[size_t(p)] >= 0 && match.count(keys[size_t(p)]) > 0; };
        const long n = long(keys.size());
        const long q = long(rng.bounded(quint32(n)));
        long first = -1, last = -1, next = -1;
        for (long p = 0; p < n; ++p) {
            if (!matches(p))
                continue;
            if (first < 0)
                first = p;
            last = p;
            if (p > q && next < 0)
                next = p;
        }
        const QString what = where + QLatin1String(": ") + c;
        rs.FindFirst(c);
        QVERIFY2(rs.NoMatch() == (first < 0), qPrintable(what + QLatin1String(" (first)")));
        if (first >= 0)
            QVERIFY2(rs.AbsolutePosition() == first, qPrintable(what + QStringLiteral(" (first) at %1, expected %2").arg(rs.AbsolutePosition()).arg(first)));
        rs.FindLast(c);
        if (last >= 0)
            QVERIFY2(rs.AbsolutePosition() == last, qPrintable(what + QStringLiteral(" (last) at %1, expected %2").arg(rs.AbsolutePosition()).arg(last)));
        rs.setAbsolutePosition(q);
        rs.FindNext(c);
        QVERIFY2(rs.NoMatch() == (next < 0), qPrintable(what + QLatin1String(" (next)")));
        QVERIFY2(rs.AbsolutePosition() == (next < 0 ? q : next),
                 qPrintable(what + QStringLiteral(" (next after %1) at %2, expected %3").arg(q).arg(rs.AbsolutePosition()).arg(next)));
    }
}

} // namespace

class TestEngine : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString vocab;

    // A vocabulary of `entries` headwords with one to three definitions each
    // and varied statistics, made in one statement; the program makes the
    // sort keys when it opens the file.
    QString bigVocabulary(int entries)
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("big%1.mdb").arg(entries), {});
        testutil::execSql(path, QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
            "INSERT INTO Headwords (ID, Headword, LastTestedOn, Tested, Correct, LastOK) "
            "SELECT x, char(97 + x % 26, 0x10D + x % 3, 97 + (x / 26) % 26) || 'ů' || (x * 7919 % 1000), "
            "date('2024-01-01', '+' || (x % 300) || ' days'), x % 5, x % 3, (x % 3) - 1 FROM n;"
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1), "
            "d(k) AS (VALUES (0), (1), (2)) "
            "INSERT INTO Definitions (ID, Definition) SELECT x, 'meaning ' || k FROM n, d WHERE k <= x % 3;")
                                        .arg(entries));
        return path;
    }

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
        // Stopped at its budget, not merely before a hang: a budget of ten
        // times the written one would pass the guard.
        QVERIFY2(timer.elapsed() < 2 * QueryBudgetMs, qPrintable(QString::number(timer.elapsed())));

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

    // A mode is counted without its ORDER BY where that changes nothing; a
    // LIMIT, a compound or an order inside a subquery keep the count exact.
    void modeCountsMatchTheirQueries_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("view");
        for (const char* m : {"All", "Due Today", "Never Tested", "Last Answer Wrong", "Weakest First", "Longest Unseen"})
            QTest::newRow(m) << QString::fromLatin1(m) << QString();
        QTest::newRow("limit") << "Limited" << "SELECT * FROM Headwords ORDER BY ID LIMIT 2";
        QTest::newRow("limit, offset") << "Limited" << "SELECT * FROM Headwords ORDER BY ID LIMIT 5 OFFSET 2";
        QTest::newRow("with") << "With" << "WITH x AS (SELECT * FROM Headwords) SELECT * FROM x ORDER BY ID";
        QTest::newRow("compound") << "Twice" << "SELECT ID FROM Headwords UNION ALL SELECT ID FROM Headwords ORDER BY 1";
        QTest::newRow("inner order") << "Inner"
                                     << "SELECT * FROM (SELECT * FROM Headwords ORDER BY ID LIMIT 1) ORDER BY ID";
        QTest::newRow("comment") << "Commented" << "SELECT * FROM Headwords -- ORDER BY ID LIMIT 1\nORDER BY ID";
        QTest::newRow("no order") << "Plain" << "SELECT * FROM Headwords WHERE ID > 1";
    }
    void modeCountsMatchTheirQueries()
    {
        QFETCH(QString, mode);
        QFETCH(QString, view);
        if (!view.isEmpty())
            testutil::execSql(vocab, QStringLiteral("CREATE VIEW \"%1\" AS %2;").arg(mode, view));
        DataSource ds(QStringLiteral("TestWords"));
        ds.setDatabaseName(vocab);
        ds.setRecordSource(QStringLiteral("Headwords"));
        ds.Refresh();
        Statement plain(ds.connection(), QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(mode)));
        QVERIFY(plain.step());
        QCOMPARE(ModeRowCount(ds, mode), long(plain.columnInt64(0)));
        QCOMPARE(ModeHasRows(ds, mode), plain.columnInt64(0) > 0);
    }

    // Rows that never end but come fast: the time budget never ends their
    // read, the row cap does, and the mode is over its budget from then on,
    // until the file changes. The memory stops at the cap.
    void floodingModesAreStopped_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("background");   // the keys read on threads of their own
        QTest::addColumn<bool>("endless");
        const QString flood = QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
            "SELECT h.* FROM c CROSS JOIN Headwords AS h ON h.ID = 1 + c.x % 3");
        QTest::newRow("endless, read by the recordset") << flood << false << true;
        QTest::newRow("endless, read in the background") << flood << true << true;
        QTest::newRow("ends, far past the file's rows")
            << QStringLiteral("SELECT h.* FROM Headwords AS h, Headwords, Headwords, Headwords, Headwords, "
                              "Headwords, Headwords, Headwords, Headwords, Headwords, Definitions")
            << false << false;
    }
    void floodingModesAreStopped()
    {
        QFETCH(QString, view);
        QFETCH(bool, background);
        QFETCH(bool, endless);
        testutil::execSql(vocab, QStringLiteral("CREATE VIEW \"Flood\" AS %1;").arg(view));
        DataSource ds(QStringLiteral("TestWords"));
        ds.setDatabaseName(vocab);
        ds.setRecordSource(QStringLiteral("Flood"));
        QElapsedTimer timer;
        timer.start();
        ds.Refresh();
        const qint64 cap = QueryRowCap(ds.connection());
        QCOMPARE(cap, 10000);
        const QString stopped = QStringLiteral("The query \"Flood\" lists more than 10000 rows, twice the file's "
                                               "entries and definitions, and was stopped.");
        Recordset* rs = ds.recordset();
        if (background)
            QVERIFY(rs->readInBackground());
        try {
            rs->MoveLast();
            QFAIL("the flood of rows was read to its end");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, 9);
            QCOMPARE(e.description, stopped);
        }
        QVERIFY2(timer.elapsed() < 2 * QueryBudgetMs, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(rs->RecordCount() <= cap + 1);
        // Over its budget as a mode: not offered, not counted.
        for (int ask = 0; ask < 2; ++ask) {
            try {
                ask ? ModeRowCount(ds, QStringLiteral("Flood")) : long(ModeHasRows(ds, QStringLiteral("Flood")));
                QFAIL("the mode is still offered");
            } catch (const EngineError& e) {
                QCOMPARE(e.number, 9);
                QCOMPARE(e.description, stopped);
            }
        }
        // Once the file changes it is asked again.
        testutil::writeAsAnotherProgram(vocab, QStringLiteral("UPDATE Headwords SET Tested = 1 WHERE ID = 1"), 1000);
        QVERIFY(ModeHasRows(ds, QStringLiteral("Flood")));
        try {
            ModeRowCount(ds, QStringLiteral("Flood"));
            QFAIL("the flood was counted");
        } catch (const EngineError& e) {
            QCOMPARE(e.number, 9);
            QCOMPARE(e.description, endless ? overBudget(QStringLiteral("Flood")) : stopped);
        }
        QVERIFY(ModeHasRows(ds, QStringLiteral("All")));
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
    // Keys read on threads of their own, in pieces where the order is known,
    // are the keys a plain read gives, in the same order: around the sizes the
    // threads read and keep keys in and where more threads join, for tables,
    // views in a known order, and views read by one thread (an expression
    // order, the clock).
    void backgroundReadIsThePlainRead_data()
    {
        QTest::addColumn<int>("entries");
        for (int n : {150, 1100, 3000, 70000})
            QTest::newRow(qPrintable(QStringLiteral("%1 entries").arg(n))) << n;
    }
    void backgroundReadIsThePlainRead()
    {
        QFETCH(int, entries);
        const QString path = bigVocabulary(entries);
        const ConnectionPtr conn = Connection::open(path);
        for (const QString& s : {QStringLiteral("Vocabulary"), QStringLiteral("Headwords"), QStringLiteral("Definitions"),
                                 QStringLiteral("All"), QStringLiteral("Weakest First"), QStringLiteral("Due Today"),
                                 QStringLiteral("Last Answer Wrong")}) {
            Recordset plain(conn, s);
            const std::vector<qint64> expected = keysAsRead(plain);
            Recordset threads(conn, s);
            QVERIFY(threads.readInBackground());
            threads.finishBackgroundRead();
            QVERIFY2(threads.isComplete(), qPrintable(s));
            QVERIFY2(keysAsRead(threads) == expected, qPrintable(s));
            // Finds before the end land where they land once every key is in.
            if (plain.fieldIndex(QStringLiteral("Headword")) >= 0) {
                for (const QString& c : {QStringLiteral("Headword LIKE \"b*\""), QStringLiteral("Headword LIKE \"zč*\""),
                                         QStringLiteral("Headword = \"nothing\"")}) {
                    plain.FindFirst(c);
                    Recordset finding(conn, s);
                    QVERIFY(finding.readInBackground());
                    finding.FindFirst(c);
                    QVERIFY2(finding.NoMatch() == plain.NoMatch(), qPrintable(s + c));
                    if (plain.NoMatch())
                        continue;
                    QVERIFY2(finding.AbsolutePosition() == plain.AbsolutePosition(), qPrintable(s + c));
                    finding.FindNext(c);
                    plain.FindNext(c);
                    QVERIFY2(finding.AbsolutePosition() == plain.AbsolutePosition(), qPrintable(s + c));
                    QVERIFY2(keysAsRead(finding) == expected, qPrintable(s + c));
                }
            }
            // A row wanted before the end, then the rest.
            Recordset early(conn, s);
            QVERIFY(early.readInBackground());
            const long middle = long(expected.size() / 2);
            if (middle > 0) {
                early.setAbsolutePosition(middle);
                QCOMPARE(early.AbsolutePosition(), middle);
            }
            QVERIFY2(keysAsRead(early) == expected, qPrintable(s));
        }
    }

    // A recordset dropped while its threads read leaves no lock behind, and a
    // write through the program goes through while the threads read: once
    // read, the keyset is a fresh read's, the write's row among them.
    void backgroundReadEndsCleanly()
    {
        const QString path = bigVocabulary(40000);
        {
            const ConnectionPtr conn = Connection::open(path);
            auto rs = std::make_unique<Recordset>(conn, QStringLiteral("Vocabulary"));
            QVERIFY(rs->readInBackground());
            rs.reset();
        }
        testutil::execSql(path, QStringLiteral("UPDATE Headwords SET Tested = 1 WHERE ID = 1;"));

        const ConnectionPtr conn = Connection::open(path);
        Recordset plain(conn, QStringLiteral("Vocabulary"));
        const std::vector<qint64> before = keysAsRead(plain);
        Recordset sheet(conn, QStringLiteral("Vocabulary"));
        Recordset heads(conn, QStringLiteral("Headwords"));
        Recordset defs(conn, QStringLiteral("Definitions"));
        QVERIFY(sheet.readInBackground());
        {
            Transaction tx(conn);
            modVocab::AddEntry(heads, defs, QStringLiteral("příliš"), {QStringLiteral("too")});
            tx.commit();
        }
        const std::vector<qint64> after = keysAsRead(sheet);
        QCOMPARE(after.size(), before.size() + 1);
        Recordset fresh(conn, QStringLiteral("Vocabulary"));
        QVERIFY(after == keysAsRead(fresh));
        heads.fetchAll();
        defs.fetchAll();
        testutil::execSql(path, QStringLiteral("UPDATE Headwords SET Tested = 2 WHERE ID = 1;"));
    }

    // Readers of a file in WAL mode do not keep other programs from
    // committing, so such a file's keyset is read by the recordset itself:
    // the same keys, and no thread that could see a later state of the file.
    void walFileIsReadWithoutThreads()
    {
        const QString path = bigVocabulary(2000);
        testutil::execSql(path, QStringLiteral("PRAGMA journal_mode = WAL;"));
        const ConnectionPtr conn = Connection::open(path);
        Recordset plain(conn, QStringLiteral("Vocabulary"));
        const std::vector<qint64> expected = keysAsRead(plain);
        Recordset rs(conn, QStringLiteral("Vocabulary"));
        QVERIFY(!rs.isComplete());
        QVERIFY(!rs.readInBackground());
        QVERIFY(!rs.isReadingInBackground());
        QVERIFY(keysAsRead(rs) == expected);
    }

    // After any mix of writes and refreshes, a carried keyset is the one a
    // fresh recordset reads, and every find lands where a plain walk over the
    // keyset (keyset semantics: rows stay where they were read) says it must.
    void carriedKeysetsAgreeWithFreshOnes_data()
    {
        QTest::addColumn<uint>("seed");
        for (uint seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void carriedKeysetsAgreeWithFreshOnes()
    {
        QFETCH(uint, seed);
        QRandomGenerator rng(seed);
        const QStringList words = {QStringLiteral("dům"), QStringLiteral("dum"), QStringLiteral("Dunaj"),
                                   QStringLiteral("žába"), QStringLiteral("zebra"), QStringLiteral("über"),
                                   QStringLiteral("ulice"), QStringLiteral("kočka"), QStringLiteral("Kocour"),
                                   QStringLiteral("město"), QStringLiteral("most"), QStringLiteral("řeka")};
        auto word = [&] { return words[int(rng.bounded(words.size()))] + QString::number(rng.bounded(4)); };
        std::vector<Entry> start;
        for (int i = 0; i < 20; ++i)
            start.push_back({word(), QStringList{QStringLiteral("d%1").arg(i)}});
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("mix.mdb"), start);

        const QStringList sources = {QStringLiteral("Vocabulary"), QStringLiteral("Headwords"),
                                     QStringLiteral("Definitions"), QStringLiteral("All"),
                                     QStringLiteral("Weakest First")};
        std::vector<std::unique_ptr<DataSource>> ds;
        for (const QString& s : sources) {
            ds.push_back(std::make_unique<DataSource>(s));
            ds.back()->setDatabaseName(path);
            ds.back()->setRecordSource(s);
            ds.back()->Refresh();
        }
        auto rs = [&](int i) -> Recordset& { return *ds[size_t(i)]->recordset(); };
        enum { Vocab, Heads, Defs, All, Weakest };
        // Another program's write leaves a keyset's order unknown until its
        // next refresh, and "Weakest First" is ordered by an expression: these
        // are checked right after a refresh only.
        std::vector<bool> refreshed(ds.size(), true), sinceForeign(ds.size(), true);
        for (int step = 0; step < 60; ++step) {
            std::fill(refreshed.begin(), refreshed.end(), false);
            const int what = int(rng.bounded(8));
            const QString label = QStringLiteral("seed %1, step %2, action %3").arg(seed).arg(step).arg(what);
            if (what == 0) {   // an entry added, as the entry window stores it
                Transaction tx(rs(Heads).connection());
                QStringList defs;
                for (int i = 0, n = 1 + int(rng.bounded(3)); i < n; ++i)
                    defs << QStringLiteral("new %1.%2").arg(step).arg(i);
                modVocab::AddEntry(rs(Heads), rs(Defs), word(), defs);
                tx.commit();
            } else if (what == 1 || what == 2) {   // a cell of the data sheet edited
                Recordset& v = rs(Vocab);
                v.fetchAll();
                const long p = v.RecordCount() ? long(rng.bounded(quint32(v.RecordCount()))) : -1;
                if (p >= 0 && v.rowExists(p)) {
                    if (what == 1)
                        v.setValue(p, v.fieldIndex(QStringLiteral("Headword")), word());
                    else
                        v.setValue(p, v.fieldIndex(QStringLiteral("Definition")), QStringLiteral("edited %1").arg(step));
                }
            } else if (what == 3) {   // an entry deleted
                Recordset& h = rs(Heads);
                h.fetchAll();
                if (h.RecordCount()) {
                    h.setAbsolutePosition(long(rng.bounded(quint32(h.RecordCount()))));
                    if (h.rowExists(h.AbsolutePosition()))
                        h.Delete();
                }
            } else if (what == 4) {   // an answer in a test
                Recordset& a = rs(All);
                a.fetchAll();
                if (a.RecordCount()) {
                    a.setAbsolutePosition(long(rng.bounded(quint32(a.RecordCount()))));
                    if (a.rowExists(a.AbsolutePosition())) {
                        a.Edit();
                        a.setField(QStringLiteral("Tested"), a.field(QStringLiteral("Tested")).toInt() + 1);
                        a.setField(QStringLiteral("Correct"), int(rng.bounded(2)));
                        a.Update();
                    }
                }
            } else if (what == 5) {   // another program writes the file
                testutil::execSql(path, QStringLiteral("UPDATE Headwords SET Tested = Tested + 1, Correct = 1 "
                                                       "WHERE ID = %1;").arg(1 + rng.bounded(20)));
                std::fill(sinceForeign.begin(), sinceForeign.end(), false);
            } else {   // refreshes, of some sources or of all
                for (size_t i = 0; i < ds.size(); ++i) {
                    if (what == 7 || rng.bounded(2)) {
                        ds[i]->Refresh();
                        refreshed[i] = sinceForeign[i] = true;
                    }
                }
            }
            for (int i = 0; i < int(ds.size()); ++i) {
                const QString where = label + QLatin1String(", ") + sources[i];
                if (refreshed[size_t(i)]) {
                    Recordset fresh(ds[size_t(i)]->connection(), sources[i]);
                    const auto carried = keysOf(rs(i));
                    const auto expected = keysOf(fresh);
                    QVERIFY2(carried == expected, qPrintable(where));
                }
                if (refreshed[size_t(i)] || (i != Weakest && sinceForeign[size_t(i)]))
                    checkFinds(rs(i), rng, words, where);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
