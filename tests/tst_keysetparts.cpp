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
