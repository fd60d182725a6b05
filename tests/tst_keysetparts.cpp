// The pieces a recordset's keyset is made of, each on its own: the flat keys
// and their in-place patching (store/Keyset.h), and the rows changed since
// the keyset was read (store/UnsettledRows.h), against a real file.
#include "store/Connection.h"
#include "store/Keyset.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/UnsettledRows.h"
#include "testutil.h"

#include <QtTest>

#include <sqlite3.h>

#include <algorithm>

using namespace store;
using Keys = QList<qint64>;
using Placed = QList<QPair<qint64, qint64>>;

namespace {

Keyset keysetOf(int stride, const Keys& flat)
{
    Keyset k;
    k.setStride(stride);
    for (qint64 v : flat)
        k.flat().push_back(v);
    return k;
}

Keys flatOf(Keyset& k) { return Keys(k.flat().begin(), k.flat().end()); }

Keys collected(UnsettledRows& rows, Connection& conn)
{
    const std::vector<qint64>* keys = rows.collect(conn);
    return keys ? Keys(keys->begin(), keys->end()) : Keys{-1};
}

} // namespace

class TestKeysetParts : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void findsRowsOfEveryStride_data()
    {
        QTest::addColumn<int>("stride");
        QTest::addColumn<Keys>("flat");
        QTest::addColumn<Keys>("row");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("found");
        const Keys one{5, 3, 9, 3};
        QTest::newRow("one key, first") << 1 << one << Keys{3} << qint64(0) << qint64(1);
        QTest::newRow("one key, after the first") << 1 << one << Keys{3} << qint64(2) << qint64(3);
        QTest::newRow("one key, past the end") << 1 << one << Keys{3} << qint64(4) << qint64(-1);
        QTest::newRow("one key, before the start") << 1 << one << Keys{5} << qint64(-3) << qint64(0);
        QTest::newRow("one key, absent") << 1 << one << Keys{4} << qint64(0) << qint64(-1);
        // Two keys a row: a match must be both, in the same row, never one
        // row's second key and the next row's first.
        const Keys two{1, 7, 7, 2, 2, 7};
        QTest::newRow("two keys") << 2 << two << Keys{2, 7} << qint64(0) << qint64(2);
        QTest::newRow("two keys across rows") << 2 << two << Keys{7, 7} << qint64(0) << qint64(-1);
        const Keys three{1, 2, 3, 4, 5, 6, 1, 2, 3};
        QTest::newRow("three keys, again") << 3 << three << Keys{1, 2, 3} << qint64(1) << qint64(2);
        QTest::newRow("three keys, shifted") << 3 << three << Keys{2, 3, 4} << qint64(0) << qint64(-1);
    }
    void findsRowsOfEveryStride()
    {
        QFETCH(int, stride);
        QFETCH(Keys, flat);
        QFETCH(Keys, row);
        QFETCH(qint64, from);
        QFETCH(qint64, found);
        Keyset k = keysetOf(stride, flat);
        QCOMPARE(k.rows(), size_t(flat.size() / stride));
        const std::vector<qint64> r(row.begin(), row.end());
        QCOMPARE(k.find(r.data(), from), found);
        QCOMPARE(k.contains(r.data()), k.find(r.data(), 0) >= 0);
        if (found >= 0) {
            const std::vector<qint64> keys = k.rowKeys(found);
            QCOMPARE(Keys(keys.begin(), keys.end()), row);
        }
    }

    void erasesAndBoundsRows()
    {
        Keyset k = keysetOf(2, {1, 10, 2, 20, 3, 30});
        k.eraseRow(1);
        QCOMPARE(flatOf(k), (Keys{1, 10, 3, 30}));
        QCOMPARE(k.key(1, 1), qint64(30));
        Keyset t = keysetOf(1, {2, 4, 4, 8});
        QCOMPARE(t.lowerBound(4), qint64(1));
        QCOMPARE(t.lowerBound(4, 2), qint64(2));
        QCOMPARE(t.lowerBound(5), qint64(3));
        QCOMPARE(t.lowerBound(9), qint64(4));
        QCOMPARE(t.lowerBound(1, 10), qint64(4));
        QCOMPARE(t.lastKey(), qint64(8));
    }

    // A patch drops rows by place and by key, then merges the placed rows in
    // at their places, in the order given: the same as building the list anew.
    void patchesInPlace_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<Keys>("dropAt");
        QTest::addColumn<Keys>("dropKeys");
        QTest::addColumn<Placed>("placed");
        QTest::addColumn<Keys>("after");
        const Keys k{10, 20, 30, 40, 50};
        QTest::newRow("nothing") << k << Keys{} << Keys{} << Placed{} << k;
        QTest::newRow("first and last by place") << k << Keys{0, 4} << Keys{} << Placed{} << Keys{20, 30, 40};
        QTest::newRow("by key") << k << Keys{} << Keys{20, 50, 60} << Placed{} << Keys{10, 30, 40};
        QTest::newRow("by place and key") << k << Keys{1} << Keys{40} << Placed{} << Keys{10, 30, 50};
        QTest::newRow("in at the start") << k << Keys{} << Keys{} << Placed{{0, 5}} << Keys{5, 10, 20, 30, 40, 50};
        QTest::newRow("in at the end") << k << Keys{} << Keys{} << Placed{{5, 55}} << Keys{10, 20, 30, 40, 50, 55};
        QTest::newRow("several at one place keep their order")
            << k << Keys{} << Keys{} << Placed{{2, 27}, {2, 25}, {2, 26}} << Keys{10, 20, 27, 25, 26, 30, 40, 50};
        QTest::newRow("moved: out by key, in at its new place")
            << k << Keys{} << Keys{20} << Placed{{3, 20}} << Keys{10, 30, 40, 20, 50};
        QTest::newRow("into an empty keyset") << Keys{} << Keys{} << Keys{} << Placed{{0, 1}, {0, 2}} << Keys{1, 2};
        QTest::newRow("all out") << k << Keys{0, 1, 2} << Keys{40, 50} << Placed{} << Keys{};
    }
    void patchesInPlace()
    {
        QFETCH(Keys, keys);
        QFETCH(Keys, dropAt);
        QFETCH(Keys, dropKeys);
        QFETCH(Placed, placed);
        QFETCH(Keys, after);
        Keyset k = keysetOf(1, keys);
        k.removeRows(std::vector<qint64>(dropAt.begin(), dropAt.end()), std::vector<qint64>(dropKeys.begin(), dropKeys.end()));
        std::vector<std::pair<qint64, qint64>> in;
        for (const auto& p : placed)
            in.emplace_back(p.first, p.second);
        k.insertRows(in);
        QCOMPARE(flatOf(k), after);
    }

    // A table's keys held as runs of consecutive numbers answer every
    // question as the flat array does, through adds, deletes and patches in
    // the table's order, and stay in runs; a patch out of that order turns
    // them back into the flat array.
    void keysInRunsAnswerAsTheFlatArray_data()
    {
        QTest::addColumn<uint>("seed");
        for (uint seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void keysInRunsAnswerAsTheFlatArray()
    {
        QFETCH(uint, seed);
        QRandomGenerator rng(seed);
        // 1..5000 with a few gaps, as a table's keys after some deletes.
        Keys start;
        for (qint64 k = 1; k <= 5000; ++k)
            if (k % 997 && (k < 100 || k > 109))
                start << k;
        Keyset runs = keysetOf(1, start), flat = keysetOf(1, start);
        runs.compact();
        QVERIFY(runs.inRuns());
        QVERIFY(runs.runCount() < 10);
        const auto agree = [&](const char* after) {
            QVERIFY2(runs.rows() == flat.rows(), after);
            const qint64 n = qint64(flat.rows());
            if (n)
                QVERIFY2(runs.lastKey() == flat.lastKey(), after);
            for (int i = 0; i < 40 && n; ++i) {
                const qint64 p = qint64(rng.bounded(quint32(n)));
                QVERIFY2(runs.key(p) == flat.key(p), after);
                QVERIFY2(*runs.row(p) == *flat.row(p), after);
                const qint64 k = qint64(rng.bounded(quint32(flat.lastKey() + 3)));
                const qint64 from = qint64(rng.bounded(quint32(n + 2))) - 1;
                QVERIFY2(runs.find(&k, from) == flat.find(&k, from), after);
                QVERIFY2(runs.lowerBound(k, from) == flat.lowerBound(k, from), after);
                QVERIFY2(runs.lowerBound(k) == flat.lowerBound(k), after);
            }
        };
        agree("compact");
        int stepsInRuns = 0;
        for (int step = 0; step < 600; ++step) {
            const qint64 n = qint64(flat.rows());
            const char* what = "";
            ++stepsInRuns;
            switch (rng.bounded(5)) {
            case 0: {   // an add: the next key, or one past a gap
                what = "append";
                const qint64 k = (n ? flat.lastKey() : 0) + 1 + qint64(rng.bounded(2)) * 3;
                runs.appendKey(k);
                flat.appendKey(k);
                break;
            }
            case 1:   // a delete through the recordset
                if (!n)
                    continue;
                what = "erase";
                {
                    const qint64 p = qint64(rng.bounded(quint32(n)));
                    runs.eraseRow(p);
                    flat.eraseRow(p);
                }
                break;
            case 2: {   // a patch: rows gone by place and by key
                what = "remove";
                std::vector<qint64> at, keys;
                for (int i = 0; i < 3 && n; ++i)
                    at.push_back(qint64(rng.bounded(quint32(n))));
                for (int i = 0; i < 3 && n; ++i)
                    keys.push_back(flat.key(qint64(rng.bounded(quint32(n)))) + qint64(rng.bounded(2)));
                std::sort(at.begin(), at.end());
                at.erase(std::unique(at.begin(), at.end()), at.end());
                std::sort(keys.begin(), keys.end());
                keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
                runs.removeRows(at, keys);
                flat.removeRows(at, keys);
                break;
            }
            default: {   // a patch: rows placed back in key order, where there is room
                what = "insert";
                std::vector<std::pair<qint64, qint64>> placed;
                for (int i = 0; i < 3 && n > 1; ++i) {
                    const qint64 p = 1 + qint64(rng.bounded(quint32(n - 1)));
                    const qint64 lo = flat.key(p - 1), hi = flat.key(p);
                    if (hi - lo > 1 && (placed.empty() || placed.back().first < p))
                        placed.emplace_back(p, rng.bounded(2) ? lo + 1 : hi - 1);
                }
                runs.insertRows(placed);
                flat.insertRows(placed);
                break;
            }
            }
            agree(what);
            if (!runs.inRuns()) {
                // Spread out only once the runs cost more than they save: a
                // run is sixteen bytes, a key eight.
                size_t gaps = 0;
                for (qint64 p = 1; p < qint64(flat.rows()); ++p)
                    gaps += flat.key(p) != flat.key(p - 1) + 1;
                QVERIFY2(gaps + 1 > flat.rows() / 8 + 128, what);
                break;
            }
        }
        QVERIFY(stepsInRuns > 100);
        QCOMPARE(flatOf(runs), flatOf(flat));

        // Out of the table's order: the flat array again, the same rows.
        Keyset moved = keysetOf(1, start);
        moved.compact();
        moved.insertRows({{2, 4000}});
        QVERIFY(!moved.inRuns());
        Keys expected = start;
        expected.insert(2, 4000);
        QCOMPARE(flatOf(moved), expected);
        moved = keysetOf(1, start);
        moved.compact();
        moved.appendKey(3);
        QVERIFY(!moved.inRuns());
        QCOMPARE(flatOf(moved), start + Keys{3});
    }

    // Only an ascending keyset of one key a row with few gaps goes into runs.
    void runsOnlyWhereTheyPay_data()
    {
        QTest::addColumn<int>("stride");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<bool>("inRuns");
        Keys dense, sparse, unordered, pairs, few;
        for (qint64 k = 1; k <= 3000; ++k) {
            dense << k + 40;
            sparse << 2 * k;
            unordered << (k == 1500 ? 1 : k + 1);
            pairs << k << k;
        }
        for (qint64 k = 1; k <= 100; ++k)
            few << k;
        QTest::newRow("consecutive") << 1 << dense << true;
        QTest::newRow("every other number") << 1 << sparse << false;
        QTest::newRow("one key out of order") << 1 << unordered << false;
        QTest::newRow("two keys a row") << 2 << pairs << false;
        QTest::newRow("a handful") << 1 << few << false;
    }
    void runsOnlyWhereTheyPay()
    {
        QFETCH(int, stride);
        QFETCH(Keys, keys);
        QFETCH(bool, inRuns);
        Keyset k = keysetOf(stride, keys);
        k.compact();
        QCOMPARE(k.inRuns(), inRuns);
        QCOMPARE(k.rows(), size_t(keys.size() / stride));
        QCOMPARE(flatOf(k), keys);
    }

    // A reader's chunks put into runs straight away hold the runs the whole
    // array would, whatever the chunks' edges cut; a step back or a repeat
    // at an edge is no run.
    void runsFromChunksAsFromTheWhole_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QList<int>>("edges");   // where the chunks end
        QTest::addColumn<bool>("inRuns");
        auto range = [](qint64 from, qint64 to) {
            Keys k;
            for (qint64 v = from; v <= to; ++v)
                k << v;
            return k;
        };
        QTest::newRow("a run across the edges") << range(1, 5000) << QList<int>{1000, 2500} << true;
        QTest::newRow("a gap at an edge") << range(1, 2000) + range(2101, 5000) << QList<int>{2000} << true;
        QTest::newRow("a gap inside, edges elsewhere")
            << range(1, 2000) + range(2101, 5000) << QList<int>{1, 4095, 4096} << true;
        QTest::newRow("empty chunks between") << range(1, 5000) << QList<int>{0, 2000, 2000, 5000} << true;
        QTest::newRow("a step back at an edge") << range(1, 3000) + range(2990, 4000) << QList<int>{3000} << false;
        QTest::newRow("a repeat at an edge") << range(1, 3000) + range(3000, 4000) << QList<int>{3000} << false;
        Keys even;
        for (qint64 v = 2; v <= 10000; v += 2)
            even << v;
        QTest::newRow("too many gaps") << even << QList<int>{2500} << false;
        Keys sheet = range(1, 5000);
        std::swap(sheet[10], sheet[4000]);
        QTest::newRow("the sheet's own order") << sheet << QList<int>{4096} << false;
    }
    void runsFromChunksAsFromTheWhole()
    {
        QFETCH(Keys, keys);
        QFETCH(QList<int>, edges);
        QFETCH(bool, inRuns);
        std::vector<std::vector<qint64>> chunks;
        int from = 0;
        for (int edge : edges + QList<int>{int(keys.size())}) {
            chunks.emplace_back(keys.begin() + from, keys.begin() + std::max(from, edge));
            from = std::max(from, edge);
        }
        std::vector<std::pair<const qint64*, size_t>> parts;
        for (const auto& c : chunks)
            parts.emplace_back(c.data(), c.size());
        Keyset whole = keysetOf(1, keys);
        whole.compact();
        QCOMPARE(whole.inRuns(), inRuns);
        Keyset k;
        k.setStride(1);
        QCOMPARE(k.compactFrom(parts), inRuns);
        if (!inRuns) {
            QCOMPARE(k.rows(), size_t(0));
            return;
        }
        QCOMPARE(k.runCount(), whole.runCount());
        QCOMPARE(k.rows(), size_t(keys.size()));
        QCOMPARE(k.lastKey(), keys.last());
        QCOMPARE(flatOf(k), keys);
    }

    // The rows changed through the connection since the keyset settled, each
    // once and sorted; none known once another program commits, a table that
    // cannot be mapped changes, or the rows are forgotten.
    void unsettledRowsFollowTheConnection()
    {
        const QString path = testutil::makeVocabulary(
            dir, QStringLiteral("unsettled.mdb"),
            {{QStringLiteral("a"), {QStringLiteral("one"), QStringLiteral("two")}},
             {QStringLiteral("b"), {QStringLiteral("three")}},
             {QStringLiteral("c"), {QStringLiteral("four")}}});
        auto conn = Connection::open(path);
        Statement(conn, QStringLiteral("CREATE TABLE Other (x)")).step();

        // A keyset of Definitions rows, reaching Headwords through ID.
        UnsettledRows rows;
        UnsettledRows::Reach reach;
        reach.keyedTable = conn->tableIndex(QStringLiteral("Definitions"));
        reach.referredTable = conn->tableIndex(QStringLiteral("Headwords"));
        reach.referrers = Statement(conn, QStringLiteral("SELECT DefID FROM Definitions WHERE ID = ?"));
        reach.readTables = {reach.keyedTable, reach.referredTable, conn->tableIndex(QStringLiteral("Other"))};
        rows.setReach(std::move(reach));
        rows.settle(*conn);
        QCOMPARE(collected(rows, *conn), Keys{});

        const auto exec = [&](const char* sql) { conn->exec(sql); };
        exec("UPDATE Definitions SET Definition = 'FOUR' WHERE DefID = 4");
        exec("UPDATE Definitions SET Definition = 'ONE' WHERE DefID = 1");
        QCOMPARE(collected(rows, *conn), (Keys{1, 4}));
        // A headword's change unsettles its definitions' rows; a row changed
        // twice is listed once.
        exec("UPDATE Headwords SET Tested = 1 WHERE ID = 1");
        QCOMPARE(collected(rows, *conn), (Keys{1, 2, 4}));
        QVERIFY(rows.contains(2));
        QVERIFY(!rows.contains(3));
        rows.clear();
        QVERIFY(!rows.contains(2));

        rows.settle(*conn);
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 2 WHERE ID = 2"), 2000),
                 SQLITE_OK);
        QCOMPARE(collected(rows, *conn), Keys{-1});
        QCOMPARE(collected(rows, *conn), Keys{-1});   // until settled again

        rows.settle(*conn);
        exec("INSERT INTO Other VALUES (1)");
        QCOMPARE(collected(rows, *conn), Keys{-1});

        rows.settle(*conn);
        exec("UPDATE Definitions SET Definition = 'x' WHERE DefID = 3");
        rows.forget();
        QCOMPARE(collected(rows, *conn), Keys{-1});
    }

    // Past 20,000 changed rows the keyset is read anew instead of patched.
    void tooManyChangedRowsAreNotKept()
    {
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("many.mdb"));
        auto conn = Connection::open(path);
        UnsettledRows rows;
        UnsettledRows::Reach reach;
        reach.keyedTable = conn->tableIndex(QStringLiteral("Headwords"));
        rows.setReach(std::move(reach));
        rows.settle(*conn);
        Transaction tx(conn);
        conn->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                   "INSERT INTO Headwords (Headword) SELECT 'w' || i FROM n");
        QCOMPARE(rows.collect(*conn)->size(), size_t(20000));
        conn->exec("INSERT INTO Headwords (Headword) VALUES ('one more')");
        QVERIFY(!rows.collect(*conn));
        tx.commit();
    }
};

QTEST_GUILESS_MAIN(TestKeysetParts)
#include "tst_keysetparts.moc"
