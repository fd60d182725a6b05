// The keyset read in the background. Whatever the user does while data
// sources are still reading their keys (adds, cell edits, deletes, answers,
// finds, jumps, refreshes), once read a keyset lists the file's rows in the
// source's order: a read no write came across lists them as they were at the
// source's refresh (rows written later stay where they were, rows deleted
// later stay as deleted rows) and every position read on the way holds the
// row it holds at the end; a read a write of the program came across (the
// readers paused for its commit) lists them as a fresh read does once it
// ends. No row is listed twice, and every find lands where a plain walk over
// the keyset says. A write never waits for the readers; another program may
// write the file as soon as no read of ours holds it, and a commit of its
// between a pause and the resume means the keys are read anew. Closing or
// destroying anything mid-read is clean.
#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "entry/EntryRules.h"
#include "entry/frmAdd.h"
#include "entry/frmQSearch.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "store/Criteria.h"
#include "store/Engine.h"
#include "store/ReadGate.h"
#include "store/modVocab.h"
#include "testutil.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <utility>

using namespace store;
using testutil::Entry;

namespace {

// A row's key fields in the recordset's order; empty for a row the keyset
// lists that the file no longer has.
using Key = std::vector<qint64>;
const Key Gone;

// Headwords as a learner of several languages types them (Czech, Polish,
// German, French, Spanish syllables; some capitalised, some of two words, a
// few listed twice), with one to four definitions each: the file's shape
// that makes ties in the sheet's order and multi-byte text in every key.
std::vector<Entry> realisticVocabulary(int entries, quint32 seed)
{
    static const char* const syllables[] = {
        "dů", "mě", "sto", "ko", "čka", "ža", "ba", "ře", "ka", "pes", "lá", "ska", "über", "stra", "ße",
        "hä", "grü", "ßen", "łó", "dź", "ką", "źre", "bło", "to", "é", "lè", "ve", "ça", "fê", "te",
        "ni", "ño", "ma", "ña", "cor", "a", "zón", "ü", "ber", "ný"};
    static const char* const meanings[] = {
        "house", "home", "cat", "dog", "river", "street", "bridge", "city", "frog", "love",
        "heart", "morning", "evening", "bread", "water", "tree", "to go", "to see", "small", "big"};
    QRandomGenerator rng(seed);
    std::vector<Entry> out;
    out.reserve(size_t(entries));
    for (int i = 0; i < entries; ++i) {
        QStringList defs;
        for (int d = 0, n = 1 + int(rng.bounded(4)); d < n; ++d)
            defs << QStringLiteral("%1 %2").arg(QLatin1String(meanings[rng.bounded(int(std::size(meanings)))])).arg(d + 1);
        if (i > 0 && rng.bounded(25) == 0) {   // a homonym: the same headword again
            out.push_back({out[size_t(rng.bounded(i))].headword, defs});
            continue;
        }
        QString h;
        for (int w = 0, words = rng.bounded(6) == 0 ? 2 : 1; w < words; ++w) {
            if (w)
                h += QLatin1Char(' ');
            for (int s = 0, n = 1 + int(rng.bounded(3)); s < n; ++s)
                h += QString::fromUtf8(syllables[rng.bounded(int(std::size(syllables)))]);
        }
        if (rng.bounded(4) == 0)
            h[0] = h[0].toUpper();
        out.push_back({h, defs});
    }
    return out;
}

// Test results spread over a year, so the ordered modes have an order of
// their own rather than the key's.
const QString SpreadResults = QStringLiteral(
    "UPDATE Headwords SET LastTestedOn = date('2025-01-01', '+' || ((ID * 7919) % 365) || ' days'), "
    "Tested = ID % 5, Correct = (ID % 5) / 2, LastOK = CASE WHEN ID % 5 = 0 THEN -1 ELSE ID % 2 END;");

std::vector<int> keyFields(const Recordset& rs)
{
    std::vector<int> out;
    for (int i = 0; i < rs.fieldNames().size(); ++i)
        if (rs.isKeyField(i))
            out.push_back(i);
    return out;
}

Key keyAt(Recordset& rs, long position)
{
    Key k;
    for (int f : keyFields(rs)) {
        const QVariant v = rs.value(position, f);
        if (v.isNull())
            return Gone;
        k.push_back(v.toLongLong());
    }
    return k;
}

// Every row a complete keyset lists, in its order.
std::vector<Key> keysOf(Recordset& rs)
{
    // One read transaction for all the rows, so each is not a lock of its own.
    Transaction read(rs.connection());
    std::vector<Key> out;
    out.reserve(size_t(rs.RecordCount()));
    for (long p = 0; p < rs.RecordCount(); ++p)
        out.push_back(keyAt(rs, p));
    read.commit();
    return out;
}

// The keyset a new recordset of `rs`'s source must read now: SQLite's own
// rows of the source in its order (a table's by its key; every source here
// has a total order).
std::vector<Key> freshKeys(const Recordset& rs)
{
    QStringList fields;
    for (int f : keyFields(rs))
        fields << QuoteIdentifier(rs.fieldNames()[f]);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(fields.join(QLatin1String(", ")), QuoteIdentifier(rs.source()));
    if (rs.isTable())
        sql += QStringLiteral(" ORDER BY ") + fields.join(QLatin1String(", "));
    Statement st(rs.connection(), sql);
    std::vector<Key> out;
    while (st.step()) {
        Key k;
        for (int i = 0; i < fields.size(); ++i)
            k.push_back(st.columnInt64(i));
        out.push_back(std::move(k));
    }
    return out;
}

// The keys of the source's rows that `where` selects, as SQL says now.
std::set<Key> keysWhere(Recordset& rs, const QString& where, const std::vector<QVariant>& binds = {})
{
    QStringList fields;
    for (int f : keyFields(rs))
        fields << QuoteIdentifier(rs.fieldNames()[f]);
    Statement st(rs.connection(), QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                      .arg(fields.join(QLatin1String(", ")), QuoteIdentifier(rs.source()), where));
    for (size_t i = 0; i < binds.size(); ++i)
        st.bind(int(i) + 1, binds[i]);
    std::set<Key> out;
    while (st.step()) {
        Key k;
        for (int i = 0; i < fields.size(); ++i)
            k.push_back(st.columnInt64(i));
        out.insert(k);
    }
    return out;
}

qint64 scalar(const ConnectionPtr& conn, const QString& sql, const QVariant& bind = QVariant())
{
    Statement st(conn, sql);
    if (bind.isValid())
        st.bind(1, bind);
    return st.step() ? st.columnInt64(0) : -1;
}

// Another program's write, given a moment for our lock to go.
constexpr int ForeignWaitMs = 250;

// One value as a bystander reads it from the file: a connection of its own
// outside the program's engine, which (unlike the program's own connections)
// never writes the file. Null when there is no row.
QVariant readAsBystander(const QString& path, const QString& sql, const QVariant& bind = QVariant())
{
    sqlite3* db = nullptr;
    QVariant out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, ForeignWaitMs);
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) == SQLITE_OK) {
            if (bind.isValid())
                sqlite3_bind_int64(st, 1, bind.toLongLong());
            if (sqlite3_step(st) == SQLITE_ROW)
                out = sqlite3_column_type(st, 0) == SQLITE_INTEGER
                          ? QVariant(qlonglong(sqlite3_column_int64(st, 0)))
                          : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Lets the event loop run, as the idle program would, until each recordset
// has its whole keyset; false when that did not happen within a generous
// guard (a read that never ends).
// Each source open on the file and refreshed, the rest of its keys read in
// the background.
std::vector<std::unique_ptr<DataSource>> openReading(const QString& path, const QStringList& sources)
{
    std::vector<std::unique_ptr<DataSource>> ds;
    for (const QString& s : sources) {
        ds.push_back(std::make_unique<DataSource>(s));
        ds.back()->setBackgroundFetch(true);
        ds.back()->setDatabaseName(path);
        ds.back()->setRecordSource(s);
        ds.back()->Refresh();
    }
    return ds;
}

bool settle(const std::vector<Recordset*>& sets)
{
    const QDeadlineTimer guard(30000);
    auto done = [&] {
        return std::all_of(sets.begin(), sets.end(), [](Recordset* rs) { return !rs || rs->isComplete(); });
    };
    while (!done()) {
        if (guard.hasExpired())
            return false;
        QCoreApplication::processEvents();
        if (!done())
            QTest::qWait(1);
    }
    return true;
}

// A data source of the main window's kind with what its keyset must be.
struct Tracked {
    QString source;
    std::unique_ptr<DataSource> ds;
    std::vector<Key> atRefresh;   // the source's rows in its order at its last refresh
    std::set<Key> erased;         // deleted through this recordset: no longer listed
    std::vector<Key> appended;    // added through it: listed at the end, in order
    std::set<Key> mayAppear;      // added elsewhere while its keys were still being read
    std::vector<std::pair<long, Key>> seen;   // positions read since, and the row there
    bool foreign = false;         // another program wrote since the refresh
    // A write came while its keys were read: once they are all in, they are
    // the file's rows as a fresh read lists them then.
    bool crossed = false;
    int rebases = 0;              // times atRefresh was read from the file
    QMetaObject::Connection hook;

    Recordset& rs() const { return *ds->recordset(); }
    long listedAtLeast() const { return long(atRefresh.size() - erased.size() + appended.size()); }

    void refresh()
    {
        ds->Refresh();
        rebase();
        // The moment the last key is in, wherever that happens.
        QObject::disconnect(hook);
        hook = QObject::connect(&rs(), &Recordset::keysFetched, &rs(), [this] {
            if (crossed && rs().isComplete())
                rebase();
        });
    }
    void rebase()
    {
        ++rebases;
        atRefresh = freshKeys(rs());
        erased.clear();
        appended.clear();
        mayAppear.clear();
        seen.clear();
        foreign = false;
        crossed = false;
    }
    // Before a write of the program, and after another program's commit.
    void writing()
    {
        if (!rs().isComplete())
            crossed = true;
    }

    // As a file is opened again: a new recordset, whose keys are all read anew.
    void reopen()
    {
        ds->setDatabaseName(ds->DatabaseName());
        refresh();
    }

    // The complete keyset against what it must be.
    void check(const QString& where) const
    {
        QVERIFY2(rs().isComplete(), qPrintable(where));
        check(where, keysOf(rs()));
    }
    void check(const QString& where, const std::vector<Key>& listed) const
    {
        const std::vector<Key> now = freshKeys(rs());
        const std::set<Key> live(now.begin(), now.end());
        std::vector<Key> expected;
        for (const Key& k : atRefresh)
            if (!erased.count(k))
                expected.push_back(live.count(k) ? k : Gone);
        for (const Key& k : appended)
            expected.push_back(live.count(k) ? k : Gone);
        // A row added while the keys were read may or may not have been read
        // with them; once gone it cannot be told from other deleted rows.
        const bool mayHideGone = std::any_of(mayAppear.begin(), mayAppear.end(),
                                             [&](const Key& k) { return !live.count(k); });
        std::vector<Key> got;
        for (const Key& k : listed)
            if (!mayAppear.count(k) && !(mayHideGone && k == Gone))
                got.push_back(k);
        if (mayHideGone)
            expected.erase(std::remove(expected.begin(), expected.end(), Gone), expected.end());
        if (got != expected) {
            size_t at = 0;
            while (at < got.size() && at < expected.size() && got[at] == expected[at])
                ++at;
            auto show = [](const std::vector<Key>& v, size_t i) {
                return i < v.size() ? (v[i].empty() ? QStringLiteral("gone") : QString::number(v[i][0]))
                                    : QStringLiteral("end");
            };
            QFAIL(qPrintable(QStringLiteral("%1: %2 rows listed, %3 expected; first difference at %4: %5, expected %6")
                                 .arg(where).arg(got.size()).arg(expected.size()).arg(at)
                                 .arg(show(got, at), show(expected, at))));
        }
        std::set<Key> once;
        for (const Key& k : listed)
            QVERIFY2(k == Gone || once.insert(k).second, qPrintable(where + QLatin1String(": a row listed twice")));
        for (const auto& [p, k] : seen) {
            const bool same = p < long(listed.size()) && (listed[size_t(p)] == k || (listed[size_t(p)] == Gone && !live.count(k)));
            QVERIFY2(same, qPrintable(QStringLiteral("%1: row %2 read mid-way holds another row now").arg(where).arg(p)));
        }
    }
};

// Criteria as the program builds them: quick find, the entry window's checks
// of a headword, the headword at or after one, an entry's definitions.
QStringList criteriaFor(Recordset& rs, QRandomGenerator& rng, const QStringList& headwords)
{
    const QString h = headwords[int(rng.bounded(headwords.size()))];
    const qint64 maxId = scalar(rs.connection(), QStringLiteral("SELECT max(ID) FROM Headwords"));
    QStringList out = {EntryRules::IdCriterion(1 + rng.bounded(quint32(std::max<qint64>(1, maxId))))};
    if (rs.fieldIndex(QStringLiteral("Headword")) >= 0) {
        const QString prefix = h.left(1 + int(rng.bounded(3)));
        out << frmQSearch::Criterion(rng.bounded(4) ? prefix : prefix.toUpper()) << EntryRules::HeadwordCriterion(h)
            << EntryRules::HeadwordAtOrAfterCriterion(h) << EntryRules::HeadwordBeforeCriterion(h);
    } else {
        out << QStringLiteral("Definition LIKE \"%1*\"").arg(rng.bounded(2) ? QStringLiteral("h") : QStringLiteral("new"));
    }
    return out;
}

} // namespace

class TestKeyset : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString master_;      // a few thousand definitions, built once
    QString other_;       // a second, smaller vocabulary
    QString big_;         // 36000 entries, built by the first test that needs it
    QStringList headwords_;
    int copies_ = 0;

    QString copy()
    {
        const QString path = dir_.filePath(QStringLiteral("copy%1.mdb").arg(++copies_));
        if (!QFile::copy(master_, path))
            qFatal("cannot copy the fixture");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    static long rowsOf(const QString& path, const QString& source)
    {
        return long(readAsBystander(path, QStringLiteral("SELECT count(*) FROM %1").arg(QuoteIdentifier(source))).toLongLong());
    }

    // Every read of the window's four data sources ended, as before another
    // program can write.
    static bool settleWindow(frmVocab& w)
    {
        std::vector<Recordset*> sets;
        for (DataSource* ds : {w.Vocabulary, w.Headwords, w.Definitions, w.TestWords})
            sets.push_back(ds->recordset());
        return settle(sets);
    }

    // The whole keyset the data sheet shows, against a fresh one of the file.
    static void checkSheet(frmVocab& w, const QString& path)
    {
        Recordset* rs = w.Vocabulary->recordset();
        QVERIFY(rs);
        QVERIFY(settleWindow(w));
        const long n = rowsOf(path, QStringLiteral("Vocabulary"));
        QTRY_COMPARE(w.Grid->model()->rowCount(), int(n));
        QCOMPARE(rs->RecordCount(), n);
        QVERIFY(keysOf(*rs) == freshKeys(*rs));
        QCOMPARE(w.Grid->model()->index(int(n - 1), 0).data().toString(),
                 readAsBystander(path, QStringLiteral("SELECT Headword FROM Vocabulary LIMIT 1 OFFSET ?"), qlonglong(n - 1))
                     .toString());
    }

private Q_SLOTS:
    // With every slot taken, a free slot goes to a reader someone waits for,
    // whenever it started, then to the others in the order they started.
    void waitedForReaderGoesFirst()
    {
        ReadGate& gate = ReadGate::instance();
        const int slots = ReadGate::slotsOnThisMachine();
        std::vector<std::unique_ptr<ReadGate::Ticket>> holders;
        for (int i = 0; i < slots; ++i) {
            holders.push_back(std::make_unique<ReadGate::Ticket>());
            holders.back()->serial = gate.nextSerial();
            QVERIFY(gate.enter(*holders.back()));
        }
        std::mutex m;
        std::vector<int> order;
        ReadGate::Ticket tickets[3];
        std::vector<std::thread> readers;
        for (int i = 0; i < 3; ++i) {
            tickets[i].serial = gate.nextSerial();
            readers.emplace_back([&, i] {
                if (gate.enter(tickets[i])) {
                    {
                        std::lock_guard lock(m);
                        order.push_back(i);
                    }
                    gate.leave();
                }
            });
            // Each in the queue before the next starts.
            QTRY_COMPARE(gate.waitingCount(), size_t(i + 1));
        }
        tickets[2].waited = true;
        gate.wake();
        // One slot frees: the readers pass through it one by one.
        gate.leave();
        for (std::thread& t : readers)
            t.join();
        for (int i = 1; i < slots; ++i)
            gate.leave();
        QCOMPARE(order, (std::vector<int>{2, 0, 1}));
    }

    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const auto entries = realisticVocabulary(1600, 12);
        for (const Entry& e : entries)
            headwords_ << e.headword;
        master_ = testutil::makeVocabulary(dir_, QStringLiteral("master.mdb"), entries);
        testutil::execSql(master_, SpreadResults);
        other_ = testutil::makeVocabulary(dir_, QStringLiteral("other.mdb"), realisticVocabulary(300, 99));
        // Big enough that the first read of the sheet's keys leaves most unread.
        QVERIFY(rowsOf(master_, QStringLiteral("Vocabulary")) > 3500);
    }

    // Random interleavings of everything the program does while keysets are
    // read, on the four sources of the main window and an ordered mode.
    void interleavedWithBackgroundReads_data()
    {
        QTest::addColumn<uint>("seed");
        for (uint seed = 1; seed <= 8; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void interleavedWithBackgroundReads()
    {
        QFETCH(uint, seed);
        QRandomGenerator rng(seed);
        const QString path = copy();
        const QStringList sources = {QStringLiteral("Vocabulary"), QStringLiteral("Headwords"),
                                     QStringLiteral("Definitions"), QStringLiteral("All"),
                                     QStringLiteral("Longest Unseen")};
        enum { Vocab, Heads, Defs, All };
        std::vector<Tracked> t(size_t(sources.size()));
        for (int i = 0; i < sources.size(); ++i) {
            t[size_t(i)].source = sources[i];
            t[size_t(i)].ds = std::make_unique<DataSource>(sources[i]);
            t[size_t(i)].ds->setBackgroundFetch(true);
            t[size_t(i)].ds->setDatabaseName(path);
            t[size_t(i)].ds->setRecordSource(sources[i]);
            t[size_t(i)].refresh();
        }
        QVERIFY2(!t[Vocab].rs().isComplete(), "the fixture is read at once: make it bigger");
        const ConnectionPtr conn = t[Vocab].ds->connection();
        auto all = [&] {
            std::vector<Recordset*> out;
            for (const Tracked& x : t)
                out.push_back(&x.rs());
            return out;
        };
        auto pick = [&](long n) { return long(rng.bounded(quint32(std::max(1L, n)))); };
        auto word = [&] {
            const QString h = headwords_[int(rng.bounded(headwords_.size()))];
            return rng.bounded(2) ? h : h.left(3) + QStringLiteral("ň%1").arg(rng.bounded(100));
        };

        for (int step = 0; step < 32; ++step) {
            // As the main window does after most commands: some sources
            // refreshed (a carried keyset is kept) or opened anew (its keys
            // are read again), so the action below meets reads under way.
            if (rng.bounded(3)) {
                for (Tracked& x : t) {
                    const int r = int(rng.bounded(4));
                    if (r == 0)
                        x.refresh();
                    else if (r == 1)
                        x.reopen();
                }
            }
            const int what = int(rng.bounded(17));
            const QString label = QStringLiteral("seed %1, step %2, action %3").arg(seed).arg(step).arg(what);
            if (what <= 2) {   // the loop runs a little, or not at all
                for (int i = 0, n = int(rng.bounded(4)); i < n; ++i)
                    QCoreApplication::processEvents();
            } else if (what == 3 || what == 4) {   // some sources refreshed, wherever their reads are
                for (Tracked& x : t)
                    if (rng.bounded(2))
                        x.refresh();
            } else if (what == 5) {   // an entry added as the entry window stores it
                std::vector<bool> reading;
                std::vector<int> rebases;
                for (Tracked& x : t) {
                    reading.push_back(!x.rs().isComplete());
                    rebases.push_back(x.rebases);
                    x.writing();
                }
                QStringList defs;
                for (int i = 0, n = 1 + int(rng.bounded(3)); i < n; ++i)
                    defs << QStringLiteral("new %1.%2").arg(step).arg(i);
                qint32 id = 0;
                {
                    Transaction tx(conn);
                    id = modVocab::AddEntry(t[Heads].rs(), t[Defs].rs(), word(), defs);
                    tx.commit();
                }
                QCOMPARE(scalar(conn, QStringLiteral("SELECT count(*) FROM Definitions WHERE ID = ?"), id),
                         qint64(defs.size()));
                for (size_t i = 0; i < t.size(); ++i) {
                    std::set<Key> added = keysWhere(t[i].rs(), QStringLiteral("ID = ?"), {id});
                    // A read that ended between the entry's rows (each row is
                    // a write of its own, in one transaction) was checked
                    // against the rows the program's connection saw then: the
                    // rows written before are where a fresh read lists them,
                    // once, and only the later ones are added after the end.
                    if (t[i].rebases != rebases[i])
                        for (const Key& k : t[i].atRefresh)
                            added.erase(k);
                    if (int(i) == Heads || int(i) == Defs)
                        t[i].appended.insert(t[i].appended.end(), added.begin(), added.end());
                    else if (reading[i])
                        t[i].mayAppear.insert(added.begin(), added.end());
                }
            } else if (what == 6 || what == 7) {   // a cell of the data sheet edited
                Tracked& v = t[Vocab];
                const long p = pick(v.listedAtLeast());
                if (!v.rs().rowExists(p))
                    continue;
                const Key k = keyAt(v.rs(), p);
                for (Tracked& x : t)
                    x.writing();
                const bool head = what == 6;
                const QString text = head ? word() : QStringLiteral("edited %1").arg(step);
                v.rs().setValue(p, v.rs().fieldIndex(head ? QStringLiteral("Headword") : QStringLiteral("Definition")), text);
                Statement st(conn, QStringLiteral("SELECT %1 FROM Vocabulary WHERE DefID = ?")
                                       .arg(head ? QStringLiteral("Headword") : QStringLiteral("Definition")));
                st.bind(1, qlonglong(k[0]));
                QVERIFY2(st.step() && st.column(0).toString() == text, qPrintable(label));
                v.seen.emplace_back(p, k);
            } else if (what == 8) {   // an entry deleted
                Tracked& h = t[Heads];
                const long p = pick(h.listedAtLeast());
                if (!h.rs().rowExists(p))
                    continue;
                h.rs().setAbsolutePosition(p);
                const Key k = keyAt(h.rs(), p);
                for (Tracked& x : t)
                    x.writing();
                h.rs().Delete();
                QCOMPARE(scalar(conn, QStringLiteral("SELECT count(*) FROM Headwords WHERE ID = ?"), qlonglong(k[0])), 0);
                QCOMPARE(scalar(conn, QStringLiteral("SELECT count(*) FROM Definitions WHERE ID = ?"), qlonglong(k[0])), 0);
                const auto a = std::find(h.appended.begin(), h.appended.end(), k);
                if (a != h.appended.end())
                    h.appended.erase(a);
                else
                    h.erased.insert(k);
                std::vector<std::pair<long, Key>> kept;
                for (const auto& [q, seenKey] : h.seen) {
                    if (q == p)
                        QVERIFY2(seenKey == k, qPrintable(label + QLatin1String(": deleted another row than the one read there")));
                    else
                        kept.emplace_back(q > p ? q - 1 : q, seenKey);
                }
                h.seen = kept;
            } else if (what == 9) {   // an answer in a test
                Tracked& a = t[All];
                const long p = pick(a.listedAtLeast());
                if (!a.rs().rowExists(p))
                    continue;
                a.rs().setAbsolutePosition(p);
                const Key k = keyAt(a.rs(), p);
                QCOMPARE(a.rs().field(QStringLiteral("ID")).toLongLong(), k[0]);
                const int tested = a.rs().field(QStringLiteral("Tested")).toInt();
                const int right = int(rng.bounded(2));
                for (Tracked& x : t)
                    x.writing();
                a.rs().Edit();
                a.rs().setField(QStringLiteral("LastTestedOn"), QDate::currentDate().toString(Qt::ISODate));
                a.rs().setField(QStringLiteral("Tested"), tested + 1);
                a.rs().setField(QStringLiteral("Correct"), a.rs().field(QStringLiteral("Correct")).toInt() + right);
                a.rs().setField(QStringLiteral("LastOK"), right);
                a.rs().Update();
                QCOMPARE(scalar(conn, QStringLiteral("SELECT Tested FROM Headwords WHERE ID = ?"), qlonglong(k[0])),
                         qint64(tested + 1));
                a.seen.emplace_back(p, k);
            } else if (what == 10 || what == 11) {   // finds, mid-read, against a walk once read
                Tracked& x = t[size_t(rng.bounded(int(t.size())))];
                if (x.foreign)   // rows another program moved are placed at the next refresh
                    continue;
                // Rows a write came across are placed once every key is in:
                // positions found before then may move.
                if (x.crossed)
                    QVERIFY2(settle({&x.rs()}), qPrintable(label));
                // One criterion of those the program builds, each find while
                // the keys may still be being read.
                Recordset& r = x.rs();
                const QStringList criteria = criteriaFor(r, rng, headwords_);
                const QString c = criteria[int(rng.bounded(criteria.size()))];
                const QString where = label + QLatin1String(", ") + x.source + QLatin1String(": ") + c;
                r.FindFirst(c);
                const long first = r.NoMatch() ? -1 : r.AbsolutePosition();
                if (rng.bounded(2))
                    QCoreApplication::processEvents();
                const long q = pick(x.listedAtLeast());
                r.setAbsolutePosition(q);
                r.FindNext(c);
                const long next = r.NoMatch() ? -1 : r.AbsolutePosition();
                QVERIFY2(r.AbsolutePosition() == (next < 0 ? q : next), qPrintable(where + QLatin1String(" (next)")));
                r.FindLast(c);
                const long last = r.NoMatch() ? -1 : r.AbsolutePosition();

                QVERIFY2(settle({&r}), qPrintable(where));
                const std::vector<Key> listed = keysOf(r);
                const SqlCondition cond = BuildCondition(ParseCriterion(c), r.fieldNames());
                const std::set<Key> match = keysWhere(r, cond.sql, cond.binds);
                long wFirst = -1, wLast = -1, wNext = -1;
                for (long p = 0; p < long(listed.size()); ++p) {
                    if (listed[size_t(p)] == Gone || !match.count(listed[size_t(p)]))
                        continue;
                    if (wFirst < 0)
                        wFirst = p;
                    wLast = p;
                    if (p > q && wNext < 0)
                        wNext = p;
                }
                QVERIFY2(first == wFirst, qPrintable(where + QStringLiteral(" (first) at %1, expected %2").arg(first).arg(wFirst)));
                QVERIFY2(next == wNext, qPrintable(where + QStringLiteral(" (next after %1) at %2, expected %3").arg(q).arg(next).arg(wNext)));
                QVERIFY2(last == wLast, qPrintable(where + QStringLiteral(" (last) at %1, expected %2").arg(last).arg(wLast)));
                x.check(where, listed);
            } else if (what == 12) {   // Ctrl+End: the last row and the count, at any time
                Tracked& x = t[size_t(rng.bounded(int(t.size())))];
                x.rs().MoveLast();
                const long n = x.rs().RecordCount();
                QVERIFY2(n >= x.listedAtLeast(), qPrintable(label));
                QCOMPARE(x.rs().AbsolutePosition(), n - 1);
                const Key lastKey = keyAt(x.rs(), n - 1);
                QVERIFY2(settle({&x.rs()}), qPrintable(label));
                QCOMPARE(x.rs().RecordCount(), n);
                QVERIFY2(keyAt(x.rs(), n - 1) == lastKey, qPrintable(label));
                x.seen.emplace_back(n - 1, lastKey);
                x.check(label + QLatin1String(", ") + x.source);
            } else if (what == 13) {   // a jump to a row, wherever the read is
                Tracked& x = t[size_t(rng.bounded(int(t.size())))];
                const long p = pick(x.listedAtLeast());
                x.rs().setAbsolutePosition(p);
                QCOMPARE(x.rs().AbsolutePosition(), p);
                x.seen.emplace_back(p, keyAt(x.rs(), p));
            } else if (what == 14) {   // everything read; then, at times, another program writes
                QVERIFY2(settle(all()), qPrintable(label));
                for (const Tracked& x : t) {
                    x.check(label + QLatin1String(", ") + x.source);
                    if (QTest::currentTestFailed())
                        return;
                }
                if (rng.bounded(2)) {
                    const qint64 id = scalar(conn, QStringLiteral("SELECT ID FROM Headwords ORDER BY ID LIMIT 1 OFFSET %1")
                                                       .arg(pick(scalar(conn, QStringLiteral("SELECT count(*) FROM Headwords")))));
                    const QString sql = QStringLiteral(
                        "UPDATE Headwords SET Tested = Tested + 1 WHERE ID = %1; DELETE FROM Headwords WHERE ID = %2; "
                        "INSERT INTO Headwords (Headword) VALUES ('cizí %3'); "
                        "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'foreign')")
                        .arg(1 + pick(1600)).arg(id).arg(step);
                    QCOMPARE(testutil::writeAsAnotherProgram(path, sql, ForeignWaitMs), SQLITE_OK);
                    for (Tracked& x : t)
                        x.foreign = true;
                }
            } else if (what == 15) {   // an entry's definitions, as the entry window loads them
                const qint64 id = scalar(conn, QStringLiteral("SELECT ID FROM Headwords ORDER BY ID LIMIT 1 OFFSET %1")
                                                   .arg(pick(scalar(conn, QStringLiteral("SELECT count(*) FROM Headwords")))));
                QStringList stored;
                Statement st(conn, QStringLiteral("SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID"));
                st.bind(1, qlonglong(id));
                while (st.step())
                    stored << st.column(0).toString();
                const std::optional<QString> loaded = modVocab::GetDefinitions(t[Defs].rs(), qint32(id));
                // Rows another program added since the refresh are not listed.
                if (!t[Defs].foreign) {
                    QVERIFY2(loaded.has_value(), qPrintable(label));
                    QCOMPARE(*loaded, stored.join(QLatin1String("\r\n")));
                }
            } else {   // another program tries to write while a read may hold the file
                if (std::all_of(t.begin(), t.end(), [](const Tracked& x) { return x.rs().isComplete(); }))
                    continue;
                const int rc = testutil::writeAsAnotherProgram(
                    path, QStringLiteral("DELETE FROM Headwords WHERE ID = (SELECT max(ID) FROM Headwords); "
                                         "DELETE FROM Headwords WHERE ID = (SELECT min(ID) FROM Headwords); "
                                         "INSERT INTO Headwords (Headword) VALUES ('během %1')").arg(step), 0);
                QVERIFY2(rc == SQLITE_OK || rc == SQLITE_BUSY, qPrintable(label + QStringLiteral(": %1").arg(rc)));
                if (rc == SQLITE_OK) {
                    // Committed: no read of ours held the file (they were
                    // paused for a write of ours), so every keyset still
                    // reading is read anew.
                    for (Tracked& x : t) {
                        x.writing();
                        x.foreign = true;
                    }
                }
            }
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(settle(all()));
        for (const Tracked& x : t)
            x.check(QStringLiteral("seed %1, at the end, %2").arg(seed).arg(x.source));
        // Nothing of ours holds the file once every read is done.
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 0"), ForeignWaitMs),
                 SQLITE_OK);
    }

    // A write of the program while keysets are read does not wait for them:
    // the readers let the file go for its commit and then go on, each past
    // the last row it read. Rows inserted, deleted and moved in the part read
    // and in the part not yet read, by one write or two in a row, end where a
    // fresh read lists them, each once. Another program's commit between the
    // pause and the resume means the keys are read anew, and so does one
    // after the reads let the file go, before their keys are handed over.
    // With every reading slot held, so that no piece can read on, the write
    // still goes through.
    void writeAcrossARead_data()
    {
        QTest::addColumn<QString>("change");
        // -1: every reading slot held until after the writes; -2: the
        // sheet's first piece read (with some others), the rest held.
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("then");
        const QString first = QStringLiteral("(SELECT ID FROM Vocabulary LIMIT 1)");
        const QString last = QStringLiteral("(SELECT ID FROM Vocabulary ORDER BY HeadwordSort DESC, ID DESC, DefID DESC LIMIT 1)");
        const QString add = QStringLiteral("INSERT INTO Headwords (Headword) VALUES ('%1'); "
                                           "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'new');");
        const std::pair<const char*, QString> changes[] = {
            {"insert first", add.arg(QStringLiteral("aaa"))},
            {"insert last", add.arg(QStringLiteral("žžž"))},
            {"delete first", QStringLiteral("DELETE FROM Headwords WHERE ID = %1;").arg(first)},
            {"delete last", QStringLiteral("DELETE FROM Headwords WHERE ID = %1;").arg(last)},
            {"move first to last", QStringLiteral("UPDATE Headwords SET Headword = 'žžžž' WHERE ID = %1;").arg(first)},
            {"move last to first", QStringLiteral("UPDATE Headwords SET Headword = 'aaaa' WHERE ID = %1;").arg(last)},
            {"answer moves the first unseen last",
             QStringLiteral("UPDATE Headwords SET LastTestedOn = '2099-01-01' WHERE ID = "
                            "(SELECT ID FROM \"Longest Unseen\" LIMIT 1);")},
        };
        for (const auto& [name, sql] : changes)
            for (int delay : {-1, -2, 0})
                for (const char* then : {"", "second write", "foreign commit", "foreign commit once read"})
                    if (delay == -1 || std::strcmp(then, "foreign commit once read") != 0)
                        QTest::newRow(qPrintable(QStringLiteral("%1, %2%3%4")
                                                     .arg(QLatin1String(name))
                                                     .arg(delay == -1   ? QStringLiteral("slots held")
                                                          : delay == -2 ? QStringLiteral("first rows read")
                                                                        : QStringLiteral("after %1 ms").arg(delay))
                                                     .arg(*then ? QStringLiteral(", ") : QString(), QLatin1String(then))))
                            << sql << delay << QString::fromLatin1(then);
    }
    void writeAcrossARead()
    {
        QFETCH(QString, change);
        QFETCH(int, delayMs);
        QFETCH(QString, then);
        if (big_.isEmpty()) {
            // Large enough that every source is read in pieces for a while.
            big_ = testutil::makeVocabulary(dir_, QStringLiteral("big.mdb"), {});
            testutil::execSql(big_, QStringLiteral(
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 36000) "
                "INSERT INTO Headwords (ID, Headword, LastTestedOn) SELECT x, 'slovo' || ((x * 7919) % 36000), "
                "date('2025-01-01', '+' || (x % 365) || ' days') FROM n;"
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 36000), d(k) AS (VALUES (0), (1)) "
                "INSERT INTO Definitions (ID, Definition) SELECT x, 'word ' || k FROM n, d;"));
        }
        // With one slot, a thread of this test kept from running for a
        // moment may see the sheet's read end before the waiter gets in: the
        // keysets are checked all the same, and it is done again until the
        // sheet's read is still going at the writes.
        for (int attempt = 1;; ++attempt) {
            const QString path = dir_.filePath(QStringLiteral("across%1.mdb").arg(++copies_));
            QVERIFY(QFile::copy(big_, path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            std::vector<std::unique_ptr<ReadGate::Ticket>> held;
            int heldSlots = 0;
            if (delayMs < 0) {
                for (int i = 0; i < ReadGate::slotsOnThisMachine(); ++i) {
                    held.push_back(std::make_unique<ReadGate::Ticket>());
                    held.back()->serial = ReadGate::instance().nextSerial();
                    QVERIFY(ReadGate::instance().enter(*held.back()));
                    ++heldSlots;
                }
            }
            const QStringList sources = {QStringLiteral("Vocabulary"), QStringLiteral("Headwords"), QStringLiteral("Definitions"),
                                         QStringLiteral("Longest Unseen")};
            std::vector<Tracked> t(size_t(sources.size()));
            std::vector<Recordset*> sets;
            for (int i = 0; i < sources.size(); ++i) {
                t[size_t(i)].source = sources[i];
                t[size_t(i)].ds = std::make_unique<DataSource>(sources[i]);
                t[size_t(i)].ds->setBackgroundFetch(true);
                t[size_t(i)].ds->setDatabaseName(path);
                t[size_t(i)].ds->setRecordSource(sources[i]);
                t[size_t(i)].refresh();
                QVERIFY2(!t[size_t(i)].rs().isComplete(), qPrintable(sources[i]));
                sets.push_back(&t[size_t(i)].rs());
            }
            if (delayMs > 0)
                QThread::msleep(ulong(delayMs));
            if (delayMs == -2) {
                // One slot: the sheet's pieces (its reader started first) are
                // read one at a time until its first piece has read on; then a
                // waiter of ours, first in the queue, takes the slot as soon as
                // that piece ends, and the rest waits for the writes.
                ReadGate::instance().leave();
                --heldSlots;
                Recordset* sheet = sets.front();
                const QDeadlineTimer guard(10000);
                while (!sheet->isComplete() && !sheet->fetchMoreNow(1) && !guard.hasExpired())
                    QThread::usleep(200);
                held.push_back(std::make_unique<ReadGate::Ticket>());
                held.back()->serial = ReadGate::instance().nextSerial();
                held.back()->waited = true;
                ReadGate::Ticket* last = held.back().get();
                std::thread([last] { ReadGate::instance().enter(*last); }).join();
                ++heldSlots;
            }
            const ConnectionPtr conn = t.front().ds->connection();
            const QString ForeignChange = QStringLiteral("DELETE FROM Headwords WHERE ID = 30000; "
                                                         "INSERT INTO Headwords (Headword) VALUES ('cizí'); "
                                                         "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'foreign')");
            // A read still going when a write comes lists the rows as a fresh
            // read does once it ends; one done before lists them as they were.
            auto writing = [&] {
                for (Tracked& x : t)
                    x.writing();
            };
            auto write = [&](const QString& sql) {
                writing();
                conn->beforeWrite();
                Transaction tx(conn);
                conn->exec(sql.toUtf8().constData());
                tx.commit();
            };
            if (then == QLatin1String("foreign commit")) {
                // A statement that commits by itself: the readers go on at the
                // next pass of the event loop, and another program gets in first.
                writing();
                conn->beforeWrite();
                conn->exec(change.toUtf8().constData());
                QCOMPARE(testutil::writeAsAnotherProgram(path, ForeignChange, 0), SQLITE_OK);
                for (Tracked& x : t)
                    x.foreign = true;
            } else {
                write(change);
                if (then == QLatin1String("second write"))
                    write(QStringLiteral("UPDATE Headwords SET Headword = 'ába' WHERE ID = 20000; DELETE FROM Headwords WHERE ID = 20001;"));
            }
            std::vector<bool> crossed;
            for (const Tracked& x : t)
                crossed.push_back(x.crossed);
            for (int i = 0; i < heldSlots; ++i)
                ReadGate::instance().leave();
            ReadGate::instance().wake();
            if (then == QLatin1String("foreign commit once read")) {
                // Another program commits as soon as the reads let the file go,
                // before their keys are handed over on the window's thread.
                QCOMPARE(testutil::writeAsAnotherProgram(path, ForeignChange, 30000), SQLITE_OK);
                for (Tracked& x : t)
                    x.foreign = true;
            }
            QVERIFY(settle(sets));
            for (const Tracked& x : t) {
                x.check(x.source);
                if (QTest::currentTestFailed())
                    return;
            }
            // With the slots held no read could end before the writes.
            if (delayMs == -1)
                QVERIFY(std::all_of(crossed.begin(), crossed.end(), [](bool c) { return c; }));
            for (size_t i = 0; i < t.size(); ++i)
                if (crossed[i])
                    QVERIFY2(keysOf(t[i].rs()) == freshKeys(t[i].rs()), qPrintable(t[i].source));
            // Nothing of ours holds the file once the reads are done.
            QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 1 WHERE ID = 5"),
                                                     ForeignWaitMs),
                     SQLITE_OK);
            // With one slot, the sheet's could not (the others may have).
            if (delayMs != -2 || crossed.front())
                break;
            QVERIFY2(attempt < 20, "the sheet's read ended before the writes every time");
        }
    }

    // Every keyset read in the background, whatever its size and order, is the
    // one SQLite lists: sizes on both sides of where pieces join, orders full
    // of ties, values of every type and NULLs in an order column, and orders
    // that run both ways.
    void keysetsOfEverySizeAndOrder_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("shape");
        for (int n : {0, 1, 2049, 3000})
            QTest::newRow(qPrintable(QStringLiteral("%1 entries").arg(n))) << n << QString();
        QTest::newRow("one headword throughout")
            << 2100 << QStringLiteral("UPDATE Headwords SET Headword = 'ňa', LastTestedOn = '2025-01-01';");
        QTest::newRow("dates of every type")
            << 2100 << QStringLiteral("UPDATE Headwords SET LastTestedOn = CASE ID % 5 WHEN 0 THEN ID % 7 "
                                      "WHEN 1 THEN (ID % 7) + 0.5 WHEN 2 THEN zeroblob(ID % 3 + 1) "
                                      "WHEN 3 THEN '2025-0' || (ID % 9 + 1) ELSE ID % 7 END;");
        QTest::newRow("sort keys missing")
            << 2100 << QStringLiteral("UPDATE Headwords SET HeadwordKey = NULL WHERE ID % 3 = 0;");
    }
    void keysetsOfEverySizeAndOrder()
    {
        QFETCH(int, entries);
        QFETCH(QString, shape);
        std::vector<Entry> list = realisticVocabulary(entries, quint32(entries) + 5);
        const QString path = testutil::makeVocabulary(dir_, QStringLiteral("sized%1.mdb").arg(++copies_), list);
        testutil::execSql(path, SpreadResults + shape +
                                    // Indexed, so that they too are read in pieces;
                                    // a note every fourth entry lacks.
                                    QStringLiteral("CREATE INDEX HeadwordsByKey ON Headwords (HeadwordKey, ID);"
                                                   "ALTER TABLE Headwords ADD COLUMN Note TEXT;"
                                                   "UPDATE Headwords SET Note = CASE WHEN ID % 4 <> 0 THEN Headword END;"
                                                   "CREATE INDEX HeadwordsByNote ON Headwords (Note, ID);"
                                                   "CREATE VIEW \"By Note\" AS SELECT ID, Headword, Note FROM Headwords "
                                                   "ORDER BY Note, ID;"
                                                   "CREATE VIEW \"By Key\" AS SELECT ID, Headword, HeadwordKey FROM Headwords "
                                                   "ORDER BY HeadwordKey, ID;"
                                                   "CREATE VIEW \"Newest First\" AS SELECT ID, Headword, LastTestedOn "
                                                   "FROM Headwords ORDER BY LastTestedOn DESC, ID;"));
        const QStringList sources = {QStringLiteral("Vocabulary"), QStringLiteral("Headwords"), QStringLiteral("All"),
                                     QStringLiteral("Longest Unseen"), QStringLiteral("By Key"), QStringLiteral("By Note"),
                                     QStringLiteral("Newest First")};
        const std::vector<std::unique_ptr<DataSource>> ds = openReading(path, sources);
        std::vector<Recordset*> sets;
        for (const auto& d : ds)
            sets.push_back(d->recordset());
        QVERIFY(settle(sets));
        for (size_t i = 0; i < ds.size(); ++i) {
            const std::vector<Key> fresh = freshKeys(*sets[i]);
            QCOMPARE(sets[i]->RecordCount(), long(fresh.size()));
            QVERIFY2(keysOf(*sets[i]) == fresh, qPrintable(sources[int(i)]));
        }
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 1"), ForeignWaitMs),
                 SQLITE_OK);
    }

    // A source refreshed inside a transaction that has written lists what the
    // program's own connection sees: the transaction's rows with the rest.
    void refreshedInsideAWriteTransaction_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::newRow("row sorted first") << QStringLiteral("aaa");
        QTest::newRow("row sorted last") << QStringLiteral("žžž");
    }
    void refreshedInsideAWriteTransaction()
    {
        QFETCH(QString, headword);
        const QString path = copy();
        auto open = [&](const QString& source, bool background) {
            auto d = std::make_unique<DataSource>(source);
            d->setBackgroundFetch(background);
            d->setDatabaseName(path);
            d->setRecordSource(source);
            return d;
        };
        auto heads = open(QStringLiteral("Headwords"), false);
        auto defs = open(QStringLiteral("Definitions"), false);
        auto sheet = open(QStringLiteral("Vocabulary"), true);
        heads->Refresh();
        defs->Refresh();
        const ConnectionPtr conn = heads->connection();
        {
            Transaction tx(conn);
            modVocab::AddEntry(*heads->recordset(), *defs->recordset(), headword, {QStringLiteral("new")});
            sheet->Refresh();
            QVERIFY(settle({sheet->recordset()}));
            QVERIFY(keysOf(*sheet->recordset()) == freshKeys(*sheet->recordset()));
            tx.commit();
        }
        sheet->Refresh();
        QVERIFY(settle({sheet->recordset()}));
        QVERIFY(keysOf(*sheet->recordset()) == freshKeys(*sheet->recordset()));
    }

    // A read the program's transaction came across that ends inside it,
    // between two of its writes (a window needs every key meanwhile), lists
    // the rows the transaction wrote before that end where a fresh read lists
    // them, once each; rows added through it later join at its end, and the
    // reads still paused list the rows as a fresh read does after the commit.
    // Every reading slot is held until the first write, so that no read can
    // end before it.
    void readEndedBetweenWritesOfATransaction_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("definitionsBefore");   // of the entry's two, written before the read ends
        for (const char* source : {"All", "Headwords", "Definitions", "Vocabulary"})
            for (int before : {0, 1})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 definition(s) before").arg(QLatin1String(source)).arg(before)))
                    << QString::fromLatin1(source) << before;
    }
    void readEndedBetweenWritesOfATransaction()
    {
        QFETCH(QString, source);
        QFETCH(int, definitionsBefore);
        const QString path = copy();
        // Let go however the test ends, so that the next one's reads run.
        struct HeldSlots {
            std::vector<std::unique_ptr<ReadGate::Ticket>> tickets;
            int held = 0;
            void letGo()
            {
                for (; held > 0; --held)
                    ReadGate::instance().leave();
                ReadGate::instance().wake();
            }
            ~HeldSlots() { letGo(); }
        } heldSlots;
        for (int i = 0; i < ReadGate::slotsOnThisMachine(); ++i) {
            heldSlots.tickets.push_back(std::make_unique<ReadGate::Ticket>());
            heldSlots.tickets.back()->serial = ReadGate::instance().nextSerial();
            QVERIFY(ReadGate::instance().enter(*heldSlots.tickets.back()));
            ++heldSlots.held;
        }
        const QStringList sources = {QStringLiteral("Vocabulary"), QStringLiteral("Headwords"), QStringLiteral("Definitions"),
                                     QStringLiteral("All")};
        std::vector<std::unique_ptr<DataSource>> ds = openReading(path, sources);
        std::vector<Recordset*> sets;
        for (const auto& d : ds) {
            QVERIFY2(!d->recordset()->isComplete(), qPrintable(d->RecordSource()));
            sets.push_back(d->recordset());
        }
        Recordset& heads = *sets[1];
        Recordset& defs = *sets[2];
        Recordset& target = *sets[size_t(sources.indexOf(source))];
        const ConnectionPtr conn = heads.connection();
        std::vector<Key> atEnd;
        {
            Transaction tx(conn);
            heads.AddNew();
            const qint32 id = heads.field(QStringLiteral("ID")).toInt();
            heads.setField(QStringLiteral("Headword"), QStringLiteral("ňový"));
            heads.Update();
            heldSlots.letGo();
            for (int d = 0; d < 2; ++d) {
                if (d == definitionsBefore) {
                    target.fetchAll();
                    QVERIFY(target.isComplete());
                    atEnd = keysOf(target);
                    QVERIFY2(atEnd == freshKeys(target), "ended inside the transaction");
                }
                defs.AddNew();
                defs.setField(QStringLiteral("ID"), id);
                defs.setField(QStringLiteral("Definition"), QStringLiteral("new %1").arg(d));
                defs.Update();
            }
            tx.commit();
        }
        QVERIFY(settle(sets));
        for (size_t i = 0; i < sets.size(); ++i) {
            const std::vector<Key> fresh = freshKeys(*sets[i]);
            std::vector<Key> listed = keysOf(*sets[i]);
            std::vector<Key> expected = fresh;
            if (sets[i] == &target && &target != &heads && &target != &defs) {
                // A view read to its end before the transaction's later rows
                // lists the rows it had then; those later rows may join it
                // before its next refresh, once each.
                std::set<Key> later(fresh.begin(), fresh.end());
                for (const Key& k : atEnd)
                    later.erase(k);
                const std::set<Key> once(listed.begin(), listed.end());
                QCOMPARE(once.size(), listed.size());
                listed.erase(std::remove_if(listed.begin(), listed.end(), [&](const Key& k) { return later.count(k) > 0; }),
                             listed.end());
                expected = atEnd;
            }
            QVERIFY2(listed == expected, qPrintable(QStringLiteral("%1: %2 rows listed, %3 expected")
                                                        .arg(sources[int(i)]).arg(listed.size()).arg(expected.size())));
        }
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 1 WHERE ID = 5"),
                                                 ForeignWaitMs),
                 SQLITE_OK);
    }

    // The file is free for another program as soon as every background read
    // has ended, with nothing else done to the sources.
    void lockReleasedOnceReadsEnd_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::newRow("the data sheet") << QStringList{QStringLiteral("Vocabulary")};
        QTest::newRow("a table") << QStringList{QStringLiteral("Definitions")};
        QTest::newRow("the main window's four") << QStringList{QStringLiteral("Vocabulary"), QStringLiteral("Headwords"),
                                                               QStringLiteral("Definitions"), QStringLiteral("All")};
        QTest::newRow("an ordered mode") << QStringList{QStringLiteral("Longest Unseen")};
    }
    void lockReleasedOnceReadsEnd()
    {
        QFETCH(QStringList, sources);
        const QString path = copy();
        const std::vector<std::unique_ptr<DataSource>> ds = openReading(path, sources);
        std::vector<Recordset*> sets;
        for (const auto& d : ds)
            sets.push_back(d->recordset());
        QVERIFY(settle(sets));
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 7"), ForeignWaitMs),
                 SQLITE_OK);
        // The keysets read before it are the rows before it; a refresh reads it.
        for (size_t i = 0; i < ds.size(); ++i) {
            const std::vector<Key> before = keysOf(*sets[i]);
            const auto dead = std::count(before.begin(), before.end(), Gone);
            QCOMPARE(long(before.size()) - long(dead), rowsOf(path, sources[int(i)]));
            QVERIFY(dead >= 1);
            ds[i]->Refresh();
            QVERIFY(settle({ds[i]->recordset()}));
            QVERIFY(keysOf(*ds[i]->recordset()) == freshKeys(*ds[i]->recordset()));
        }
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 8"), ForeignWaitMs),
                 SQLITE_OK);
    }

    // Anything that ends a read mid-way ends it cleanly: nothing crashes, the
    // sources still open read on correctly, and the file is free.
    void readEndedMidway_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("pumps");
        for (const char* how : {"data source destroyed", "file closed", "source switched", "recordset closed",
                                "refreshed twice"})
            for (int pumps : {0, 1, 3})
                QTest::newRow(qPrintable(QStringLiteral("%1, after %2 turns of the loop").arg(QLatin1String(how)).arg(pumps)))
                    << QString::fromLatin1(how) << pumps;
    }
    void readEndedMidway()
    {
        QFETCH(QString, how);
        QFETCH(int, pumps);
        const QString path = copy();
        auto open = [&](const QString& source) {
            auto d = std::make_unique<DataSource>(source);
            d->setBackgroundFetch(true);
            d->setDatabaseName(path);
            d->setRecordSource(source);
            d->Refresh();
            return d;
        };
        auto sheet = open(QStringLiteral("Vocabulary"));
        auto defs = open(QStringLiteral("Definitions"));   // shares the connection, reads on
        for (int i = 0; i < pumps; ++i)
            QCoreApplication::processEvents();
        if (how == QLatin1String("data source destroyed")) {
            sheet.reset();
        } else if (how == QLatin1String("file closed")) {
            sheet->setDatabaseName(QString());
            QVERIFY(!sheet->recordset());
        } else if (how == QLatin1String("source switched")) {
            sheet->setRecordSource(QStringLiteral("Longest Unseen"));
            sheet->Refresh();
        } else if (how == QLatin1String("recordset closed")) {
            sheet->recordset()->Close();
            QCOMPARE(sheet->recordset()->RecordCount(), 0L);
        } else {
            sheet->Refresh();
            QCoreApplication::processEvents();
            sheet->Refresh();
        }
        QVERIFY(settle({defs->recordset()}));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (how == QLatin1String("recordset closed")) {   // no keys arrive after the close
            QVERIFY(sheet->recordset()->isComplete());
            QCOMPARE(sheet->recordset()->RecordCount(), 0L);
        }
        if (sheet && sheet->recordset() && how != QLatin1String("recordset closed")) {
            QVERIFY(settle({sheet->recordset()}));
            QVERIFY(keysOf(*sheet->recordset()) == freshKeys(*sheet->recordset()));
        }
        QVERIFY(keysOf(*defs->recordset()) == freshKeys(*defs->recordset()));
        // A write through the program still goes through, and so does another program's.
        defs->recordset()->setValue(3, defs->recordset()->fieldIndex(QStringLiteral("Definition")), QStringLiteral("still"));
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Definitions SET Definition = 'x' WHERE DefID = 1"),
                                                 ForeignWaitMs),
                 SQLITE_OK);
        defs.reset();
        sheet.reset();
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 2"), ForeignWaitMs),
                 SQLITE_OK);
    }

    // Ctrl+End on the data sheet while its keys are read lands on the last
    // row: as soon as the window shows, and at once after a refresh that reads
    // the file anew (another program wrote it). Once read, the sheet has every
    // row of the file.
    void ctrlEndWhileKeysAreRead_data()
    {
        QTest::addColumn<bool>("afterForeignWrite");
        QTest::newRow("right after opening") << false;
        QTest::newRow("right after a refresh reading anew") << true;
    }
    void ctrlEndWhileKeysAreRead()
    {
        QFETCH(bool, afterForeignWrite);
        platform::ResponderGuard r;
        const QString path = copy();
        testutil::Window w = testutil::openShown(path);
        if (afterForeignWrite) {
            QVERIFY(settleWindow(*w));
            QCOMPARE(testutil::writeAsAnotherProgram(
                         path, QStringLiteral("INSERT INTO Headwords (Headword) VALUES ('źrebię'); "
                                              "INSERT INTO Definitions (ID, Definition) VALUES (last_insert_rowid(), 'foal')"),
                         ForeignWaitMs),
                     SQLITE_OK);
            w->mnuViewRefresh->trigger();
            QVERIFY(!w->Vocabulary->recordset()->isComplete());
        }
        Recordset* rs = w->Vocabulary->recordset();
        QVERIFY(rs);
        QTest::keyClick(w->Grid, Qt::Key_End, Qt::ControlModifier);
        const long n = rowsOf(path, QStringLiteral("Vocabulary"));
        QCOMPARE(rs->AbsolutePosition(), n - 1);
        QCOMPARE(w->Grid->currentIndex().row(), int(n - 1));
        checkSheet(*w, path);
        QCOMPARE(w->Grid->currentIndex().row(), int(n - 1));
        QVERIFY(r->msgBoxes().isEmpty());
    }

    // A sheet of more rows than the window adds in one pass of the event loop
    // shows every one of them in the end, with no key pressed.
    void sheetOfManyRowsShowsThemAll()
    {
        platform::ResponderGuard r;
        const QString path = testutil::makeVocabulary(dir_, QStringLiteral("many.mdb"), {});
        testutil::execSql(path, QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 130000) "
            "INSERT INTO Headwords (ID, Headword) SELECT x, 'slovo' || x FROM n;"
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 130000), d(k) AS (VALUES (0), (1)) "
            "INSERT INTO Definitions (ID, Definition) SELECT x, 'word ' || k FROM n, d;"));
        testutil::Window w = testutil::openShown(path);
        checkSheet(*w, path);
        QVERIFY(r->msgBoxes().isEmpty());
    }

    // Quick find typed as soon as the window shows lands where a walk over
    // the sheet's rows says.
    void quickFindRightAfterOpening_data()
    {
        QTest::addColumn<QString>("row");
        for (const char* row : {"early", "middle", "last", "none"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void quickFindRightAfterOpening()
    {
        QFETCH(QString, row);
        platform::ResponderGuard r;
        const QString path = copy();
        const long n = rowsOf(path, QStringLiteral("Vocabulary"));
        QString typed = QStringLiteral("qxq");
        if (row != QLatin1String("none")) {
            const long at = row == QLatin1String("early") ? n / 20 : row == QLatin1String("middle") ? n / 2 : n - 1;
            typed = readAsBystander(path, QStringLiteral("SELECT Headword FROM Vocabulary LIMIT 1 OFFSET ?"), qlonglong(at))
                        .toString()
                        .left(3);
        }
        testutil::Window w = testutil::openShown(path);
        Recordset* rs = w->Vocabulary->recordset();
        QVERIFY(rs);
        long atTyped = -2;
        bool seeking = false;
        r->queueModal([&](QWidget* dialog) {
            auto* f = qobject_cast<frmQSearch*>(dialog);
            QVERIFY(f);
            testutil::typeKeys(f->txtWord, typed);
            atTyped = rs->AbsolutePosition();
            seeking = f->isSeeking();
            QTest::keyClick(f->txtWord, Qt::Key_Return);
        });
        QTest::keyClick(w->Grid, Qt::Key_F7);
        QVERIFY(settle({rs}));
        const std::vector<Key> listed = keysOf(*rs);
        const SqlCondition cond = BuildCondition(ParseCriterion(frmQSearch::Criterion(typed)), rs->fieldNames());
        const std::set<Key> match = keysWhere(*rs, cond.sql, cond.binds);
        long expected = 0;   // no match leaves the sheet where it was
        for (long p = 0; p < long(listed.size()); ++p)
            if (match.count(listed[size_t(p)])) {
                expected = p;
                break;
            }
        QCOMPARE(match.empty(), row == QLatin1String("none"));
        // A match not yet placed when the key returned leaves the sheet
        // alone until Enter, which waits for it.
        if (!seeking)
            QCOMPARE(atTyped, expected);
        QCOMPARE(rs->AbsolutePosition(), expected);
        QCOMPARE(w->Grid->currentIndex().row(), int(expected));
        checkSheet(*w, path);
        QVERIFY(r->msgBoxes().isEmpty());
    }

    // A write through the program as soon as the window shows: a cell typed
    // over, an entry added through the entry window. It is stored, the sheet
    // keeps its rows where they were, and a refresh shows the file's rows.
    //
    // Which keyset the edited row ends in depends on whether the sheet's read
    // was still going when the write was made: a read the write came across
    // lists the row where a fresh read does; one that ended first keeps it
    // where it was read. Return in a cell editor stores the text only on the
    // next pass of the event loop, so a read seen going while the keys are
    // typed, or even as Return is pressed, may still end before the write:
    // what the sheet must list is told by the read at the write itself. Both
    // orders are also forced, the reading slots held until after the write,
    // or let go while the cell is typed over and the read ended before Return.
    void writeRightAfterOpening_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("afterForeignWrite");
        QTest::addColumn<QString>("timing");
        for (const char* how : {"cell edit", "entry added"}) {
            QTest::newRow(how) << QString::fromLatin1(how) << false << QString();
            QTest::newRow(qPrintable(QStringLiteral("%1, right after a refresh reading anew").arg(QLatin1String(how))))
                << QString::fromLatin1(how) << true << QString();
        }
        for (const char* timing : {"read held across the write", "read ended while typing"})
            for (bool afterForeignWrite : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("cell edit, %1%2")
                                             .arg(QLatin1String(timing),
                                                  afterForeignWrite ? QStringLiteral(", right after a refresh reading anew")
                                                                    : QString())))
                    << QStringLiteral("cell edit") << afterForeignWrite << QString::fromLatin1(timing);
    }
    void writeRightAfterOpening()
    {
        QFETCH(QString, how);
        QFETCH(bool, afterForeignWrite);
        QFETCH(QString, timing);
        platform::ResponderGuard r;
        const QString path = copy();
        const long n = rowsOf(path, QStringLiteral("Vocabulary"));
        std::unique_ptr<testutil::HeldReaders> held;
        if (!timing.isEmpty() && !afterForeignWrite)
            held = std::make_unique<testutil::HeldReaders>();
        testutil::Window w = testutil::openShown(path);
        if (afterForeignWrite) {
            QVERIFY(settleWindow(*w));
            QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 4 WHERE ID = 5"),
                                                     ForeignWaitMs),
                     SQLITE_OK);
            if (!timing.isEmpty())
                held = std::make_unique<testutil::HeldReaders>();
            w->mnuViewRefresh->trigger();
            QVERIFY(!w->Vocabulary->recordset()->isComplete());
        }
        Recordset* rs = w->Vocabulary->recordset();
        QVERIFY(rs);
        const QString headword = QStringLiteral("ñandú šíp");
        if (how == QLatin1String("cell edit")) {
            const Key first = keyAt(*rs, 0);
            w->Grid->setFocus();
            QTRY_VERIFY(w->Grid->hasFocus());
            testutil::typeKeys(nullptr, headword);
            QVERIFY(w->Grid->isEditingCell());
            if (timing == QLatin1String("read ended while typing")) {
                QVERIFY(!rs->isComplete());
                held->release();
                QTRY_VERIFY_WITH_TIMEOUT(rs->isComplete(), 30000);
            }
            // Whether the read still goes on when the row is written.
            int readingAtWrite = -1;
            const QMetaObject::Connection watch = connect(rs, &Recordset::rowChanged, rs, [&](long position) {
                if (position >= 0 && readingAtWrite < 0)
                    readingAtWrite = rs->isReadingInBackground() ? 1 : 0;
            });
            testutil::typeKeys(nullptr, QStringLiteral("\n"));
            QTRY_VERIFY(!w->Grid->isEditingCell());
            disconnect(watch);
            QCOMPARE(readAsBystander(path, QStringLiteral("SELECT Headword FROM Vocabulary WHERE DefID = ?"), qlonglong(first[0]))
                         .toString(),
                     headword);
            QVERIFY(readingAtWrite >= 0);
            if (timing == QLatin1String("read held across the write"))
                QCOMPARE(readingAtWrite, 1);
            if (timing == QLatin1String("read ended while typing"))
                QCOMPARE(readingAtWrite, 0);
            if (held)
                held->release();
            QVERIFY(settle({rs}));
            QCOMPARE(rs->RecordCount(), n);
            // Read across the write: the row is where a fresh read lists it;
            // read before it: where it was.
            const std::vector<Key> listed = keysOf(*rs);
            if (readingAtWrite)
                QVERIFY(listed == freshKeys(*rs));
            else
                QVERIFY(keyAt(*rs, 0) == first);
            const long at = long(std::find(listed.begin(), listed.end(), first) - listed.begin());
            QTRY_COMPARE(w->Grid->model()->index(int(at), 0).data().toString(), headword);
        } else {
            QTest::keyClick(w->Grid, Qt::Key_F5);
            const QList<frmAdd*> forms = platform::FormsOf<frmAdd>();
            QCOMPARE(forms.size(), 1);
            frmAdd* f = forms.first();
            testutil::typeKeys(f->txtHead, headword);
            testutil::typeKeys(f->txtDef, QStringLiteral("rhea"));
            QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            QCOMPARE(readAsBystander(path, QStringLiteral("SELECT count(*) FROM Vocabulary WHERE Headword = 'ñandú šíp' "
                                                          "AND Definition = 'rhea'"))
                         .toLongLong(),
                     1);
            QCOMPARE(w->Vocabulary->recordset(), rs);   // carried over the refresh
            QCOMPARE(rs->field(QStringLiteral("Headword")).toString(), headword);
            QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        }
        QVERIFY(r->msgBoxes().isEmpty());
        w->mnuViewRefresh->trigger();
        checkSheet(*w, path);
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 3"), ForeignWaitMs),
                 SQLITE_OK);
    }

    // An entry added through the entry window while the sheet's keys cannot
    // be read on (every reading slot held): the add goes through at once, and
    // the sheet moves to the new row once its place is known. A key in the
    // sheet or a command meanwhile waits for that row first, so the sheet
    // ends where the add and the key put it; another add's row wins.
    void addPlacedOnceKnown_data()
    {
        QTest::addColumn<QString>("then");
        for (const char* then : {"nothing", "Down in the sheet", "View Refresh", "another add"})
            QTest::newRow(then) << QString::fromLatin1(then);
    }
    void addPlacedOnceKnown()
    {
        QFETCH(QString, then);
        platform::ResponderGuard r;
        const QString path = copy();
        std::vector<std::unique_ptr<ReadGate::Ticket>> held;
        for (int i = 0; i < ReadGate::slotsOnThisMachine(); ++i) {
            held.push_back(std::make_unique<ReadGate::Ticket>());
            held.back()->serial = ReadGate::instance().nextSerial();
            QVERIFY(ReadGate::instance().enter(*held.back()));
        }
        bool released = false;
        auto release = [&] {
            if (std::exchange(released, true))
                return;
            for (size_t i = 0; i < held.size(); ++i)
                ReadGate::instance().leave();
            ReadGate::instance().wake();
        };
        // Let go a moment later, while the window waits for the row.
        auto releaseSoon = [&] {
            released = true;
            return std::thread([&held] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                for (size_t i = 0; i < held.size(); ++i)
                    ReadGate::instance().leave();
                ReadGate::instance().wake();
            });
        };
        testutil::Window w = testutil::openShown(path);
        Recordset* rs = w->Vocabulary->recordset();
        QVERIFY(rs && !rs->isComplete());
        QTest::keyClick(w->Grid, Qt::Key_F5);
        const QList<frmAdd*> forms = platform::FormsOf<frmAdd>();
        QCOMPARE(forms.size(), 1);
        frmAdd* f = forms.first();
        auto add = [&](const QString& headword) {
            testutil::typeKeys(f->txtHead, headword);
            testutil::typeKeys(f->txtDef, QStringLiteral("rhea"));
            QTest::mouseClick(f->cmdAdd, Qt::LeftButton);
            QCOMPARE(scalar(rs->connection(), QStringLiteral("SELECT count(*) FROM Vocabulary WHERE Headword = ?"), headword),
                     1);
        };
        QString headword = QStringLiteral("ñandú nový");
        add(headword);
        // Its place needs the keys before it, which nobody may read yet.
        QVERIFY(rs->isPlacing());
        QCOMPARE(w->Vocabulary->recordset(), rs);
        long step = 0;
        if (then == QLatin1String("nothing")) {
            release();
        } else if (then == QLatin1String("Down in the sheet")) {
            std::thread releaser = releaseSoon();
            QTest::keyClick(w->Grid, Qt::Key_Down);
            releaser.join();
            step = 1;
        } else if (then == QLatin1String("View Refresh")) {
            std::thread releaser = releaseSoon();
            w->mnuViewRefresh->trigger();
            releaser.join();
        } else {
            headword = QStringLiteral("ábel druhý");
            add(headword);
            QVERIFY(rs->isPlacing());
            release();
        }
        QTRY_VERIFY(!rs->isPlacing());
        QVERIFY(settle({rs}));
        const std::vector<Key> listed = keysOf(*rs);
        QVERIFY(listed == freshKeys(*rs));
        const SqlCondition cond = BuildCondition(ParseCriterion(EntryRules::HeadwordCriterion(headword)), rs->fieldNames());
        const std::set<Key> match = keysWhere(*rs, cond.sql, cond.binds);
        QCOMPARE(match.size(), size_t(1));
        const long at = long(std::find(listed.begin(), listed.end(), *match.begin()) - listed.begin());
        QTRY_COMPARE(rs->AbsolutePosition(), at + step);
        QTRY_COMPARE(w->Grid->currentIndex().row(), int(at + step));
        QTest::mouseClick(f->cmdClose, Qt::LeftButton);
        QVERIFY(r->msgBoxes().isEmpty());
    }

    // The sheet's source refreshed, the file closed or another one opened, or
    // the program closed, while the sheet's keys are read: as soon as the
    // window shows, and at once after a refresh that reads the file anew. No
    // stale rows, and the file is left free.
    void sheetReplacedMidRead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("afterForeignWrite");
        for (const char* how : {"View Refresh", "Vocabulary Close", "Vocabulary Open another", "program closed"}) {
            QTest::newRow(how) << QString::fromLatin1(how) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, right after a refresh reading anew").arg(QLatin1String(how))))
                << QString::fromLatin1(how) << true;
        }
    }
    void sheetReplacedMidRead()
    {
        QFETCH(QString, how);
        QFETCH(bool, afterForeignWrite);
        platform::ResponderGuard r;
        const QString path = copy();
        testutil::Window w = testutil::openShown(path);
        QVERIFY(w->Vocabulary->recordset());
        if (afterForeignWrite) {
            QVERIFY(settleWindow(*w));
            QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("UPDATE Headwords SET Tested = 4 WHERE ID = 5"),
                                                     ForeignWaitMs),
                     SQLITE_OK);
            w->mnuViewRefresh->trigger();
            QVERIFY(!w->Vocabulary->recordset()->isComplete());
        }
        if (how == QLatin1String("View Refresh")) {
            w->mnuViewRefresh->trigger();
            checkSheet(*w, path);
        } else if (how == QLatin1String("Vocabulary Close")) {
            w->mnuVocClose->trigger();
            QVERIFY(!w->Vocabulary->recordset());
            QCOMPARE(w->Grid->model()->rowCount(), 0);
        } else if (how == QLatin1String("Vocabulary Open another")) {
            r->queueFile(other_);
            QTest::keyClick(w->Grid, Qt::Key_F3);
            QCOMPARE(w->VocabPath, other_);
            checkSheet(*w, other_);
        } else {
            w.reset();
        }
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords WHERE ID = 3"), ForeignWaitMs),
                 SQLITE_OK);
        if (how == QLatin1String("View Refresh")) {
            // The sheet still shows what it read; the next refresh reads the change.
            w->mnuViewRefresh->trigger();
            checkSheet(*w, path);
        }
        QVERIFY(r->msgBoxes().isEmpty());
    }
};

QTEST_MAIN(TestKeyset)
#include "tst_keyset.moc"
