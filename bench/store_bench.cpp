/*
 * Times the store's work on a vocabulary file (opening, keysets, finds, counts, adds, test steps)
 * and prints each figure through Report, mostly beside plain SQLite statements doing similar work.
 * The opening figures use sources and handles of their own. After that one set of four data
 * sources stays open, and the bare statements run on the connection of its Vocabulary source. What
 * a find costs depends on how much of a keyset is already read, so the sections put the sources
 * into a given state (just opened, refreshed, complete) in an untimed step before timing. The
 * sections that add entries and step through tests come after the reading ones, because they
 * change the file.
 */
#include "bench/store_bench.h"

#include "bench/measure.h"
#include "entry/EntryRules.h"
#include "entry/frmQSearch.h"
#include "store/Engine.h"
#include "store/LettersAtHand.h"
#include "store/Modes.h"
#include "store/ViewOrder.h"
#include "store/TextKey.h"
#include "store/modVocab.h"
#include "drill/TestRules.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>

#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace bench {

// The high-water mark of the whole process: it doesn't fall when memory is released, so a vector
// built and freed by an earlier section still counts. currentRssMb gives the figure of the moment.
double peakRssMb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// The second field of statm is the resident set in pages: 25600 pages of 4096 bytes give 100 MB.
// Where the file can't be opened or has no second field, the result is 0.
double currentRssMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

namespace {

// Judged on the ratio of the two medians, limit included: 6 ms beside 2 ms is 3.00 and passes, 7
// ms beside 2 ms is 3.50 and misses.
constexpr Goal within3x{Goal::AtMostRatio, 3};
// Any find once the keyset is known (complete, or carried over a Refresh);
// right after opening, before it is read, a match's position needs a count
// over the index.
constexpr Goal findGoal{Goal::AtMostMs, 5};
constexpr Goal openedFindGoal{Goal::AtMostMs, 30};
// One add, edit or delete with the refresh, the find and ContextUpdate.
constexpr Goal writeGoal{Goal::AtMostMs, 20};

// The main window's four data sources, bound and used the way the windows use
// them (OpenVocabulary, DataRefresh, ContextUpdate).
struct Sources {
    store::DataSource Vocabulary{QStringLiteral("Vocabulary")};
    store::DataSource Headwords{QStringLiteral("Headwords")};
    store::DataSource Definitions{QStringLiteral("Definitions")};
    store::DataSource TestWords{QStringLiteral("TestWords")};
    QStringList modes;

    // Binds the four sources to the file. It must run before modes, vocab() or db() are used, and
    // again after close(). A file whose test modes can't be told gives an empty list, so
    // contextUpdate then has nothing to probe.
    void open(const QString& path)
    {
        // The stored queries are listed through a handle of their own.
        store::Database db = store::Database::open(path);
        // Taken from the query names while the separate handle is open. The handle is closed again
        // before the sources open the file.
        modes = modVocab::TestModesOf(db.queryDefNames()).value_or(QStringList());
        db.close();
        Vocabulary.setRecordSource(QStringLiteral("Vocabulary"));
        Headwords.setRecordSource(QStringLiteral("Headwords"));
        Definitions.setRecordSource(QStringLiteral("Definitions"));
        TestWords.setRecordSource(QStringLiteral("All"));
        // As the main window has them: the rest of each keyset is read on
        // threads of its own from the refresh on.
        for (store::DataSource* ds : {&Vocabulary, &TestWords, &Definitions, &Headwords}) {
            // Set ahead of the Refresh, since the background reading starts with the refresh.
            ds->setBackgroundFetch(true);
            ds->setDatabaseName(path);
            ds->Refresh();
        }
    }

    // Recordsets and the raw handle taken from the sources earlier must not be used after this;
    // reopen in runStoreBench fetches the handle again for that reason.
    void close()
    {
        for (store::DataSource* ds : {&Vocabulary, &TestWords, &Definitions, &Headwords})
            ds->setDatabaseName(QString());
    }

    // Gives the number of modes that have at least one row. Each probe goes through TestWords, so
    // that source doesn't keep the mode it had before the call; code that steps through a mode
    // sets its record source again first.
    int contextUpdate()
    {
        // With no row in Vocabulary no mode is probed at all, and the answer is 0.
        if (Vocabulary.recordset()->isEOF())
            return 0;
        int enabled = 0;
        for (const QString& m : modes)
            enabled += modVocab::ModeHasRows(TestWords, m) ? 1 : 0;
        return enabled;
    }

    store::Recordset* vocab() const { return Vocabulary.recordset(); }
    // Belongs to the connection of the Vocabulary source. Bare statements on it share that
    // connection's cache and settings, which makes the two figures comparable.
    sqlite3* db() const { return Vocabulary.connection()->handle(); }
};

// Reads positions 0 to 99, all fields, and turns the values into text as a grid would to paint
// them. bareRows with 100 rows is the counterpart on the plain side.
void readFirstPage(store::Recordset* rs)
{
    const int fields = int(rs->fieldNames().size());
    for (long p = 0; p < 100; ++p)
        for (int f = 0; f < fields; ++f)
            (void)rs->value(p, f).toString();
}

// The entry number is narrowed to 32 bits for GetDefinitions. An entry for which it gives nothing
// yields an empty string, which the timings here don't look at.
QString getDefinitions(store::Recordset* rs, qint64 id)
{
    return modVocab::GetDefinitions(*rs, qint32(id)).value_or(QString());
}

// The bare counterpart of FindFirst Headword LIKE "prefix*" on Vocabulary:
// the indexed query, stepped to its first row. (With LIMIT the planner of
// 3.40 may trade the index order for a scan and a sort, see the first page.)
void bareLikeFind(sqlite3* db, const QString& prefix)
{
    const QString folded = store::FoldKey(prefix);
    // An empty prefix matches all rows, so there is no range to search: the first row of the
    // ordered view is the answer.
    if (folded.isEmpty()) {
        Bare st(db, "SELECT ID, DefID FROM Vocabulary");
        st.step();
        return;
    }
    const QString base = store::SortBase(folded);
    // The half-open range on HeadwordSort, from the base up to but not including its prefix end,
    // narrows the rows by sort key. The LIKE on HeadwordKey then decides, because the sort base
    // and the folded key are different forms of the word.
    Bare st(db, "SELECT ID, DefID FROM Vocabulary WHERE HeadwordSort >= ?1 AND HeadwordSort < ?2 "
                "AND HeadwordKey LIKE ?3 ESCAPE '\\'");
    st.text(1, base).text(2, store::SortPrefixEnd(base)).text(3, folded + QLatin1Char('%'));
    st.step();
}

// The first `rows` rows of a statement, every column read.
void bareRows(sqlite3* db, const QString& sql, int rows)
{
    Bare st(db, sql);
    // Stops after `rows` rows even if the statement has more, so a page costs a page. A negative
    // number would read to the end.
    st.drainRows(rows);
}

// An ID without a row gives an empty string. That can happen for an ID that was worked out, such
// as half the highest one, where the numbering has gaps.
QString headwordOf(sqlite3* db, qint64 id)
{
    Bare st(db, "SELECT Headword FROM Headwords WHERE ID = ?");
    st.num(1, id);
    if (!st.step())
        return QString();
    // SQLite owns the text, and it is gone once the statement is finalized at the end of this
    // function. fromUtf8 makes a copy before that.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
}

// Meant for statements that return exactly one row, such as count(*), max() or EXISTS, so the
// result of step() isn't looked at. A NULL, as max(ID) gives on an empty table, reads as 0.
qint64 scalar(sqlite3* db, const QString& sql)
{
    Bare st(db, sql);
    st.step();
    return st.int64(0);
}

} // namespace

// Leaves its marks in the file: the Tested figure of entry 1, the added entries and the statistics
// of the test steps. The path must therefore be a working copy. With addsOnly the opening, keyset,
// find and count sections are skipped, and the run ends after the adds. A failed bare statement
// throws out of here to the caller.
void runStoreBench(const QString& path, long long definitions, Report& report, bool addsOnly)
{
    Q_UNUSED(definitions);
    // The page stepped from the ordered view, and the same with LIMIT as one
    // would write it.
    const QString barePage = QStringLiteral("SELECT Headword, Definition, ID, DefID FROM Vocabulary");
    const QString barePageLimit = barePage + QStringLiteral(" LIMIT 100");

    // ------------------------------------------------------------ opening
    if (!addsOnly) {
    report.heading("Opening and the first page of the data sheet");
    {
        std::unique_ptr<store::DataSource> ds;
        // The source of the run before is dropped in the untimed setup, so that each run opens the
        // file anew and its closing isn't part of the figure.
        const Sample q = measure([&] { ds.reset(); }, [&] {
            ds = std::make_unique<store::DataSource>(QStringLiteral("Vocabulary"));
            ds->setDatabaseName(path);
            ds->setRecordSource(QStringLiteral("Vocabulary"));
            ds->Refresh();
            readFirstPage(ds->recordset());
        });
        // The program's last source is let go before the bare handles are timed on the same file.
        ds.reset();
        sqlite3* db = nullptr;
        // On the first run there is no handle yet; sqlite3_close_v2 takes a null pointer and does
        // nothing. From the second run on it closes the handle the previous run left open, outside
        // the timing.
        const Sample b = measure([&] { sqlite3_close_v2(db); db = nullptr; }, [&] {
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            bareRows(db, barePage, 100);
        });
        const Sample bl = measure([&] { sqlite3_close_v2(db); db = nullptr; }, [&] {
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            bareRows(db, barePageLimit, 100);
        }, 600, 3);
        // The handle of the last run is still open, since closing happens in the setup of a
        // following run.
        sqlite3_close_v2(db);
        db = nullptr;
        report.row(QStringLiteral("open + Refresh + 100 rows of Vocabulary"), q, b,
                   {{Goal::AtMostMs, 100}, within3x});
        report.single(QStringLiteral("bare: open + the same with LIMIT 100"), bl);
    }
    {
        // What the program does from the recent list to the first page:
        // OpenVocabulary, DataRefresh, ContextUpdate, then the grid reads a page.
        auto app = std::make_unique<Sources>();
        // A new set of sources replaces the old one before each run, untimed. The body then
        // refreshes Vocabulary a second time after open() has done so, because the real opening
        // goes through DataRefresh as well.
        const Sample q = measure([&] { app = std::make_unique<Sources>(); }, [&] {
            app->open(path);
            app->Vocabulary.Refresh();
            app->contextUpdate();
            readFirstPage(app->vocab());
        });
        // Copied out before the sources go, as the bare side below probes the same modes.
        QStringList modes = app->modes;
        app.reset();
        sqlite3* db = nullptr;
        const Sample b = measure([&] { sqlite3_close_v2(db); db = nullptr; }, [&] {
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            {
                // Stands for listing the stored queries, which open() does through its own handle.
                Bare names(db, "SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid");
                names.drain();
            }
            for (const QString& m : modes) {
                // EXISTS ends at the first row found, so this asks what ModeHasRows answers:
                // whether there is a row, not how many.
                Bare st(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(store::QuoteIdentifier(m)));
                st.drain();
            }
            bareRows(db, barePage, 100);
        });
        sqlite3_close_v2(db);
        report.row(QStringLiteral("whole opening: sources, ContextUpdate, 100 rows"), q, b,
                   {{Goal::AtMostMs, 100}, within3x});
    }

    {
        // After another program's commit every key is checked against its
        // headword; after the program's own last write the file's change
        // counter is the one it recorded, and only a sample is read.
        const auto foreignCommit = [&] {
            // Goes through a plain handle, so the store doesn't record this commit as its own. The
            // remainder keeps the figure between 0 and 99 (99 becomes 0), however often the setup
            // runs.
            sqlite3* w = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &w, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(w, "UPDATE Headwords SET Tested = (Tested + 1) % 100 WHERE ID = 1", nullptr, nullptr, nullptr);
            sqlite3_close_v2(w);
        };
        // The commit is the untimed setup of each run. Made just once, it would leave only the
        // first opening with a commit it hadn't seen.
        const Sample checked = measure(foreignCommit, [&] { store::Connection::open(path); }, 600, 3);
        // Has to follow the measurement above: no foreign commit comes between the last checked
        // opening and these, nor between one of these and the next.
        const Sample trusted = measure([&] { store::Connection::open(path); }, 600, 5);
        sqlite3* db = nullptr;
        // Opened for reading only, so timing the scan can't commit anything to the file.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const Sample b = measure([&] {
            Bare all(db, "SELECT ID, Headword, HeadwordKey, HeadwordSort FROM Headwords");
            all.drain();
        }, 600, 3);
        sqlite3_close_v2(db);
        report.row(QStringLiteral("open after another program's commit: every key checked"), checked, b);
        report.single(QStringLiteral("open after the program's own last write: counter + 32 sampled keys"), trusted);
    }
    }

    // One set of sources, open for the rest of the run, as in the program.
    Sources app;
    app.open(path);
    sqlite3* db = app.db();
    // Every source opened afresh, as opening the file leaves them: their
    // keysets not yet read. The connection is a new one.
    auto reopen = [&] {
        // The old handle dies with the old connection, so `db` must be fetched again. The lambdas
        // below capture `db` by reference and thus see the new handle; a copy of the pointer kept
        // across a reopen would dangle.
        app.close();
        app.open(path);
        db = app.db();
    };
    // Read once, before anything is added. Later sections take their sample entries from it, and
    // on an empty table it is 0.
    const qint64 maxId = scalar(db, QStringLiteral("SELECT max(ID) FROM Headwords"));
    const qint64 headwordCount = scalar(db, QStringLiteral("SELECT count(*) FROM Headwords"));

    // ------------------------------------------------------------ keyset
    if (!addsOnly) {
    report.heading("The complete keyset of Vocabulary");
    {
        // A new Recordset for each run, because one that has read its keyset would have nothing
        // left to fetch.
        const Sample q = measure([&] {
            store::Recordset rs(app.Vocabulary.connection(), QStringLiteral("Vocabulary"));
            rs.fetchAll();
        });
        const Sample b = measure([&] {
            Bare st(db, "SELECT ID, DefID FROM Vocabulary");
            st.drain();
        });
        report.row(QStringLiteral("Recordset + fetchAll (MoveLast)"), q, b, {within3x});
        // The floor without SQL's join: the headword order and the definitions
        // by entry, both single index scans, merged here.
        const Sample m = measure([&] {
            std::vector<qint64> order;
            {
                // Gives the entries in the order of the sheet. The second scan has the definitions
                // grouped by entry, and the merge below takes the first order and looks up each
                // group in the second.
                Bare st(db, "SELECT ID FROM Headwords ORDER BY HeadwordSort, ID");
                while (st.step())
                    order.push_back(st.int64(0));
            }
            std::vector<qint64> ids, defs;
            {
                Bare st(db, "SELECT ID, DefID FROM Definitions ORDER BY ID, DefID");
                while (st.step()) {
                    ids.push_back(st.int64(0));
                    defs.push_back(st.int64(1));
                }
            }
            // The rows came sorted by ID, so the last one is the highest entry that has a
            // definition.
            const qint64 top = ids.empty() ? 0 : ids.back();
            // Becomes a table of where each entry's definitions begin. The count of entry n goes
            // to slot n + 1, and the running sum turns counts into offsets. For IDs 1, 1, 3 the
            // slots are 0, 0, 2, 0, 1 and then 0, 0, 2, 2, 3: entry 1 has rows 0 and 1, entry 2
            // none, entry 3 row 2. The two extra slots make room for top + 1.
            std::vector<quint32> start(size_t(top + 2), 0);
            for (qint64 id : ids)
                ++start[size_t(id + 1)];
            for (size_t i = 1; i < start.size(); ++i)
                start[i] += start[i - 1];
            std::vector<qint64> keys;
            // Two numbers per definition, the entry's ID and the DefID, reserved up front so that
            // growing the vector isn't timed.
            keys.reserve(2 * defs.size());
            for (qint64 id : order) {
                // An entry above `top` has no definitions, and its slots would lie beyond the end
                // of the table.
                if (id > top)
                    continue;
                for (quint32 k = start[size_t(id)]; k < start[size_t(id + 1)]; ++k) {
                    keys.push_back(id);
                    keys.push_back(defs[k]);
                }
            }
        });
        report.single(QStringLiteral("bare: two index scans merged in C++"), m);
    }

    // ------------------------------------------------------------ finds
    report.heading("FindFirst Headword LIKE \"x*\" in Vocabulary (quick find)");
    // The empty string takes the branch of its own in bareLikeFind. The letters with a caron go
    // through the same folding on both sides.
    const QStringList prefixes = {QString(), QStringLiteral("a"), QStringLiteral("ko"), QStringLiteral("m"),
                                  QStringLiteral("st"), QStringLiteral("Šp"), QStringLiteral("ž"),
                                  QStringLiteral("zv"), QStringLiteral("qxq")};
    // Completes the keyset for the first group of finds. The second group relies on it too: its
    // Refresh carries a complete keyset over, and without this call it would measure another
    // state.
    app.vocab()->fetchAll();
    report.note(QStringLiteral("on the open data sheet, its keyset complete (the background fetch has finished):"));
    for (const QString& p : prefixes) {
        const QString crit = frmQSearch::Criterion(p);
        const Sample q = measure([&] { app.vocab()->FindFirst(crit); });
        // Match and position are read after the last run, for the label only. AbsolutePosition is
        // printed just where a match was found.
        const bool found = !app.vocab()->NoMatch();
        const long pos = app.vocab()->AbsolutePosition();
        const Sample b = measure([&] { bareLikeFind(db, p); });
        report.row(QStringLiteral("\"%1*\" -> %2").arg(p, found ? QStringLiteral("row %1").arg(pos) : QStringLiteral("no match")),
                   q, b, {findGoal, within3x});
    }
    report.note(QStringLiteral("right after Refresh, as after an add's DataRefresh:"));
    for (const QString& p : {QStringLiteral("m"), QStringLiteral("zv")}) {
        const QString crit = frmQSearch::Criterion(p);
        // Refreshing before each run keeps the state the same; otherwise the second run would
        // already profit from what the first find had read.
        const Sample q = measure([&] { app.Vocabulary.Refresh(); }, [&] { app.vocab()->FindFirst(crit); }, 600, 3);
        const Sample b = measure([&] { bareLikeFind(db, p); });
        report.row(QStringLiteral("\"%1*\" after Refresh").arg(p), q, b, {findGoal, within3x});
    }
    report.note(QStringLiteral("right after opening, before the keyset is read:"));
    for (const QString& p : {QStringLiteral("b"), QStringLiteral("m"), QStringLiteral("zv")}) {
        const QString crit = frmQSearch::Criterion(p);
        // Each run pays for a full reopen in its setup, which isn't timed. The row has the looser
        // time goal and no ratio goal, because the bare find doesn't work out a position, while
        // the program's does.
        const Sample q = measure(reopen, [&] { app.vocab()->FindFirst(crit); }, 600, 3);
        const long pos = app.vocab()->AbsolutePosition();
        const Sample b = measure([&] { bareLikeFind(db, p); });
        report.row(QStringLiteral("\"%1*\" right after opening -> row %2").arg(p).arg(pos), q, b, {openedFindGoal});
        // What placing the match costs SQLite itself: counting the rows
        // before it over the sheet's index.
        const Sample count = measure([&] {
            // Strictly smaller keys are the rows that come before the first match in sheet order,
            // so their number is the match's position counted from 0.
            Bare st(db, "SELECT count(*) FROM Definitions WHERE HeadwordSort < ?");
            st.text(1, store::SortKey(p));
            st.step();
        });
        report.single(QStringLiteral("  bare: count of the rows before it"), count);
    }

    report.heading("FindFirst Headword = \"x\" in Headwords (the add window's check)");
    {
        struct Pick {
            const char* name;
            qint64 id;
        };
        for (const Pick& pick : {Pick{"middle", maxId / 2}, Pick{"last added", maxId}}) {
            // Looked up before the timing, and the criterion is built from it once. Both sides
            // then search for the same word without the cost of fetching it.
            const QString word = headwordOf(db, pick.id);
            const QString crit = EntryRules::HeadwordCriterion(word);
            auto bare = [&] {
                // Headwords can share a sort key; the lowest ID is the row a first find in ID
                // order stops at.
                Bare st(db, "SELECT ID FROM Headwords WHERE HeadwordSort = ? ORDER BY ID LIMIT 1");
                st.text(1, store::SortKey(word));
                st.step();
            };
            const Sample b = measure(bare);
            // Asks the source for its recordset on each call instead of keeping the pointer, since
            // reopening or refreshing in the setup may replace it.
            auto find = [&] { app.Headwords.recordset()->FindFirst(crit); };
            // The three states must be measured in this order. The reopening leaves the keyset
            // unread, fetchAll below then completes it, the refreshed runs carry it over, and the
            // last runs find it complete.
            const Sample opened = measure(reopen, find, 600, 3);
            report.row(QStringLiteral("%1 entry, right after opening").arg(QLatin1String(pick.name)), opened, b,
                       {openedFindGoal});
            const Sample count = measure([&] {
                Bare st(db, "SELECT count(*) FROM Headwords WHERE ID < ?");
                st.num(1, pick.id);
                st.step();
            });
            report.single(QStringLiteral("  bare: count of the rows before it"), count);
            app.Headwords.recordset()->fetchAll();
            const Sample refreshed = measure([&] { app.Headwords.Refresh(); }, find, 600, 3);
            report.row(QStringLiteral("%1 entry, after Refresh").arg(QLatin1String(pick.name)), refreshed, b,
                       {findGoal, within3x});
            const Sample full = measure(find);
            report.row(QStringLiteral("%1 entry, keyset complete").arg(QLatin1String(pick.name)), full, b,
                       {findGoal, within3x});
        }
    }

    report.heading("GetDefinitions: FindFirst/FindNext ID = n in Definitions, an entry near the end");
    {
        // An entry near the end has nearly all rows before it, which makes placing it expensive.
        // It is not the very last one.
        const qint64 id = maxId - 3;
        auto bare = [&] {
            Bare st(db, "SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID");
            st.num(1, id);
            st.drain();
        };
        const Sample b = measure(bare);
        auto find = [&] { getDefinitions(app.Definitions.recordset(), id); };
        const Sample opened = measure(reopen, find, 600, 3);
        report.row(QStringLiteral("GetDefinitions, right after opening"), opened, b, {openedFindGoal});
        const Sample count = measure([&] {
            // Definitions lie in DefID order here, so the rows before the entry are those below
            // its lowest DefID. If the entry has no definitions the minimum is NULL, the
            // comparison is never true and the count is 0.
            Bare st(db, "SELECT count(*) FROM Definitions WHERE DefID < (SELECT min(DefID) FROM Definitions WHERE ID = ?)");
            st.num(1, id);
            st.step();
        });
        report.single(QStringLiteral("  bare: count of the rows before it"), count);
        app.Definitions.recordset()->fetchAll();
        const Sample refreshed = measure([&] { app.Definitions.Refresh(); }, find, 600, 3);
        report.row(QStringLiteral("GetDefinitions, after Refresh"), refreshed, b, {findGoal, within3x});
        const Sample full = measure(find);
        report.row(QStringLiteral("GetDefinitions, keyset complete"), full, b, {findGoal, within3x});
    }

    // ------------------------------------------------------------ counts
    report.heading("MoveLast + RecordCount on \"All\"");
    {
        long count = 0;
        // MoveLast comes first because RecordCount is asked for the whole set, not for the rows
        // reached so far. The count of the last run goes into the label.
        const Sample q = measure([&] {
            store::Recordset rs(app.Vocabulary.connection(), QStringLiteral("All"));
            rs.MoveLast();
            count = rs.RecordCount();
        });
        const Sample b = measure([&] { scalar(db, QStringLiteral("SELECT count(*) FROM \"All\"")); });
        report.row(QStringLiteral("%1 entries").arg(count), q, b, {within3x});
    }

    report.heading("ContextUpdate: does each test mode return a row (Refresh + Requery + EOF)");
    {
        for (const QString& m : app.modes) {
            Sample q;
            try {
                // If a mode fails, the exception leaves measure() and the times taken so far are
                // dropped with it. The next mode sets the record source anew, so nothing of the
                // failed one is carried on.
                q = measure([&] {
                    app.TestWords.setRecordSource(m);
                    app.TestWords.Refresh();
                    app.TestWords.recordset()->Requery();
                    (void)app.TestWords.recordset()->isEOF();
                });
            } catch (const store::EngineError& e) {
                // A mode over its budget is not offered; the run goes on.
                report.note(QStringLiteral("%1: %2").arg(m, e.description));
                continue;
            }
            const Sample b = measure([&] {
                scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(store::QuoteIdentifier(m)));
            });
            report.row(QStringLiteral("  %1").arg(m), q, b);
        }
        int enabled = 0;
        // Goals are set on this sum over the modes, not on the single modes above.
        const Sample q = measure([&] { enabled = app.contextUpdate(); });
        const Sample b = measure([&] {
            for (const QString& m : app.modes)
                scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(store::QuoteIdentifier(m)));
        });
        report.row(QStringLiteral("all %1 modes (%2 with rows)").arg(app.modes.size()).arg(enabled), q, b,
                   {{Goal::AtMostMs, 20}, within3x});
    }

    report.heading("The statistics window: every mode counted (MoveLast + RecordCount)");
    {
        double totalQ = 0, totalB = 0;
        for (const QString& m : app.modes) {
            long count = 0;
            // A mode over its budget at this size is shown as "—" by the
            // window; the figure says so and the others go on.
            Sample q;
            try {
                // The record source is set and refreshed inside the timing, since the window has
                // to do that for each mode it counts. An empty mode skips MoveLast, as there is no
                // row to move to.
                q = measure([&] {
                    app.TestWords.setRecordSource(m);
                    app.TestWords.Refresh();
                    app.TestWords.recordset()->Requery();
                    if (!app.TestWords.recordset()->isEOF())
                        app.TestWords.recordset()->MoveLast();
                    count = app.TestWords.recordset()->RecordCount();
                }, 600, 3);
            } catch (const store::EngineError& e) {
                report.note(QStringLiteral("%1: not counted here (%2: %3)").arg(m).arg(e.number).arg(e.description));
                continue;
            }
            const Sample b = measure([&] {
                scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(store::QuoteIdentifier(m)));
            }, 600, 3);
            // A mode that failed has left the loop by now, so it is missing from both sums and the
            // ratio still compares the same modes.
            totalQ += q.ms;
            totalB += b.ms;
            report.row(QStringLiteral("  %1: %2").arg(m).arg(count), q, b, {within3x});
        }
        // A sum of medians is given as a single run. Its spread stays unset, so no minimum and
        // maximum are printed.
        report.row(QStringLiteral("the whole window"), {totalQ, 1}, {totalB, 1}, {within3x});
    }

    report.heading("The statistics counts: store::ModeRowCount (each mode's count without its ORDER BY)");
    {
        double totalQ = 0, totalB = 0;
        for (const QString& m : app.modes) {
            long count = 0;
            Sample q;
            try {
                // Here the store counts the mode itself, without walking a recordset to its end as
                // the section before does.
                q = measure([&] { count = store::ModeRowCount(app.TestWords, m); }, 600, 3);
            } catch (const store::EngineError& e) {
                report.note(QStringLiteral("%1: not counted here (%2: %3)").arg(m).arg(e.number).arg(e.description));
                continue;
            }
            // The bare statement: the same count written out by hand, and
            // beside it the count over the view as it stands.
            QString body;
            {
                // Reads the text of the view from the schema, to count over its query with the
                // ordering taken off. If the view isn't found or gives no such query, `body` stays
                // empty and the count runs over the view as it is.
                store::Statement def(app.TestWords.connection(),
                                     QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = ?"));
                def.bind(1, m);
                if (def.step())
                    body = store::ViewQueryWithoutOrder(def.column(0).toString());
            }
            const QString bare = body.isEmpty() ? QStringLiteral("SELECT count(*) FROM %1").arg(store::QuoteIdentifier(m))
                                                : QStringLiteral("SELECT count(*) FROM (%1)").arg(body);
            const Sample b = measure([&] { scalar(db, bare); }, 600, 3);
            // Shows beside the other two what the ordering costs. It is left out of the sums
            // below.
            const Sample v = measure([&] {
                scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(store::QuoteIdentifier(m)));
            }, 600, 3);
            totalQ += q.ms;
            totalB += b.ms;
            report.row(QStringLiteral("  %1: %2").arg(m).arg(count), q, b, {within3x});
            report.single(QStringLiteral("    bare count over the view with its ORDER BY"), v);
        }
        report.row(QStringLiteral("every mode"), {totalQ, 1}, {totalB, 1}, {within3x});
    }
    }

    // ------------------------------------------------------------ writes
    report.heading("Adding an entry (two definitions)");
    {
        // Shared by the program's adds and the bare ones, so that no word is used twice: each
        // setup takes the next number. A repeated word would be found by the check and would no
        // longer be a new entry.
        int serial = 0;
        QString word;
        // The state in which a user adds: the sheet's keyset complete (the
        // background fetch has long finished) and TestWords where the last
        // ContextUpdate left it.
        auto settle = [&] {
            app.vocab()->fetchAll();
            word = QStringLiteral("přídavek%1").arg(++serial);
        };
        // Where the time of each add goes: the check, the store (with the
        // reading of lazy keysets that a write forces), DataRefresh, the find.
        std::vector<double> partCheck, partStore, partRefresh, partFind, partPlaced;
        // One add as the entry window makes it, with a time pushed to each part's list. The steps
        // depend on each other: the commit must come before the Refresh, so that the sheet sees
        // the new row, and the Refresh before the find. The word must have been set by the setup.
        auto add = [&] {
            auto t = Clock::now();
            store::Recordset* hw = app.Headwords.recordset();
            // The answer isn't used, since the word is new by construction; only the time of the
            // check matters.
            hw->FindFirst(EntryRules::HeadwordCriterion(word));
            partCheck.push_back(msSince(t));
            t = Clock::now();
            store::Transaction tx(app.Vocabulary.connection());
            modVocab::AddEntry(*hw, *app.Definitions.recordset(), word,
                               {QStringLiteral("an addition"), QStringLiteral("a supplement")});
            tx.commit();
            partStore.push_back(msSince(t));
            t = Clock::now();
            app.Vocabulary.Refresh();
            partRefresh.push_back(msSince(t));
            // As the entry window places the sheet: at once where the row's
            // place is known, else once the keys before it are in.
            t = Clock::now();
            // May return before the sheet has reached the row. `placed` below waits for the rest
            // and times it separately.
            app.vocab()->findFirstWhenKnown(EntryRules::HeadwordCriterion(word));
            partFind.push_back(msSince(t));
        };
        // From the add's return to the sheet on the new row, the event loop
        // running as in the window.
        Clock::time_point addedAt;
        // True from the return of an add until its placement has been waited for. It makes
        // `placed` do nothing before the first add and when called twice.
        bool adding = false;
        auto placed = [&] {
            if (!adding)
                return;
            adding = false;
            // Placing ends through the event loop, so events are handled in slices of up to 1 ms
            // until it is done.
            while (app.vocab()->isPlacing())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            partPlaced.push_back(msSince(addedAt));
            // Checks that the sheet stands on the right word. A wrong row ends the run with an
            // error instead of giving a figure for a find that failed.
            if (app.vocab()->NoMatch() || app.vocab()->field(QStringLiteral("Headword")).toString() != word)
                throw std::runtime_error("the new entry was not found");
        };
        // The very first add after opening also reads the keysets that the
        // sources refreshed at opening left lazy.
        // Five fresh openings, one add right after each: the figure is their median.
        const Sample first = measure([&] {
            // The previous add must be placed before its sources are closed by the reopening.
            placed();
            reopen();
            app.contextUpdate();
            // The word is set here and not through `settle`, which would complete the keyset and
            // so undo the state being measured.
            word = QStringLiteral("přídavek%1").arg(++serial);
        }, [&] { add(); app.contextUpdate(); addedAt = Clock::now(); adding = true; },
           std::numeric_limits<double>::infinity(), 5, 5);
        // The last add has no following setup that would wait for it.
        placed();
        auto median = [](std::vector<double> v) { return sampleOf(std::move(v)); };
        // Where the first add's time goes, before the later adds' parts.
        const Sample firstCheck = median(partCheck), firstStored = median(partStore),
                     firstRefreshed = median(partRefresh), firstFound = median(partFind),
                     firstPlaced = median(partPlaced);
        // Emptied once the medians are taken, or the slow first adds would mix with the later
        // ones.
        for (auto* v : {&partCheck, &partStore, &partRefresh, &partFind, &partPlaced})
            v->clear();
        const auto later = [&] { add(); addedAt = Clock::now(); adding = true; };
        // The order in the setup matters: the last add is placed first, then ContextUpdate leaves
        // TestWords as a user would find it, then the keyset is completed and a new word chosen.
        const Sample q = measure([&] { placed(); app.contextUpdate(); settle(); }, later, 600, 3);
        placed();
        // Taken before the next series, whose adds append to the same lists.
        const Sample check = median(partCheck), stored = median(partStore), refreshed = median(partRefresh),
                     found = median(partFind);
        // ContextUpdate belongs to the timed part here, so the setup leaves it out.
        const Sample qc = measure([&] { placed(); settle(); }, [&] { later(); app.contextUpdate(); }, 600, 3);
        placed();
        auto bareAdd = [&] {
            bareExec(db, "BEGIN");
            {
                // The inner block finalizes the insert statements before COMMIT runs.
                Bare h(db, "INSERT INTO Headwords (Headword) VALUES (?)");
                h.text(1, word);
                h.drain();
                // Kept in a variable because each insert into Definitions changes the connection's
                // last row ID; read later, it would give a definition's number instead of the
                // entry's.
                const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
                for (const char* d : {"an addition", "a supplement"}) {
                    Bare ins(db, "INSERT INTO Definitions (ID, Definition) VALUES (?, ?)");
                    ins.num(1, id).text(2, QString::fromLatin1(d));
                    ins.drain();
                }
            }
            bareExec(db, "COMMIT");
            // The page and the find after it stand for DataRefresh and the search for the new
            // headword, so both sides end with the new row found.
            bareRows(db, barePage, 100);
            Bare find(db, "SELECT ID, DefID FROM Vocabulary WHERE HeadwordSort = ?");
            find.text(1, store::SortKey(word));
            find.step();
        };
        // The bare add writes on the program's own connection, past its recordsets, so the
        // connection is told of the write beforehand, outside the timing. The one bare figure
        // serves as counterpart for all three add rows.
        const Sample b = measure([&] { app.Vocabulary.connection()->beforeWrite(); word = QStringLiteral("přídavek%1").arg(++serial); },
                                 bareAdd, 600, 3);
        report.row(QStringLiteral("first add after opening (+ ContextUpdate)"), first, b, {writeGoal, within3x});
        report.single(QStringLiteral("  of which (first add): Headwords FindFirst (the check)"), firstCheck);
        report.single(QStringLiteral("  of which (first add): store (transaction, 3 AddNew/Update)"), firstStored);
        report.single(QStringLiteral("  of which (first add): DataRefresh"), firstRefreshed);
        report.single(QStringLiteral("  of which (first add): findFirstWhenKnown of the new headword"), firstFound);
        {
            // A position needs the rows before it: their count over the
            // sheet's index is the least any placement must read.
            const QString key = store::SortKey(word);
            const Sample bc = measure([&] {
                Bare count(db, "SELECT count(*) FROM Definitions WHERE HeadwordSort < ?");
                count.text(1, key);
                count.step();
            }, 600, 3);
            report.row(QStringLiteral("  then (first add): the sheet on the new row, after the add returned"), firstPlaced, bc);
        }
        report.row(QStringLiteral("check + store + DataRefresh + FindFirst"), q, b, {within3x});
        report.row(QStringLiteral("the same + ContextUpdate"), qc, b, {writeGoal, within3x});
        report.single(QStringLiteral("  of which: Headwords FindFirst (the check)"), check);
        report.single(QStringLiteral("  of which: store (transaction, 3 AddNew/Update)"), stored);
        report.single(QStringLiteral("  of which: DataRefresh"), refreshed);
        report.single(QStringLiteral("  of which: findFirstWhenKnown of the new headword"), found);
    }
    // The open sources are closed on this way out too.
    if (addsOnly) {
        app.close();
        return;
    }

    report.heading("One test step: Edit/Update of the statistics + MoveNext");
    for (const QString& mode : {QStringLiteral("All"), QStringLiteral("Due Today")}) {
        // A vocabulary without this stored query skips the mode, with no row printed for it.
        if (!app.modes.contains(mode))
            continue;
        // The probes of contextUpdate went through this source, so the mode is set again. The
        // recordset pointer below is kept for all steps, as nothing refreshes the source until
        // they are done.
        app.TestWords.setRecordSource(mode);
        app.TestWords.Refresh();
        store::Recordset* rs = app.TestWords.recordset();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // A right answer, written as the test window writes it.
        auto step = [&] {
            // The old figures are read from the current row before Edit, and Update comes before
            // MoveNext, so that the write goes to the row they came from. The steps run on through
            // the mode: 1, then up to 41, then up to 41 more, at most 83 rows.
            TestRules::Statistics before;
            before.tested = rs->field(QStringLiteral("Tested")).toInt();
            before.correct = rs->field(QStringLiteral("Correct")).toInt();
            before.lastOK = rs->field(QStringLiteral("LastOK")).toInt();
            const TestRules::Statistics after = TestRules::AfterAnswer(before, true);
            rs->Edit();
            rs->setField(QStringLiteral("LastTestedOn"), today);
            rs->setField(QStringLiteral("Tested"), after.tested);
            rs->setField(QStringLiteral("Correct"), after.correct);
            rs->setField(QStringLiteral("LastOK"), after.lastOK);
            rs->Update();
            rs->MoveNext();
        };
        // Timed alone, since just this one step meets the recordset as the Refresh left it;
        // `measure` would bury it in a median.
        const Sample first = once(step);
        const Sample q = measure(step);
        const Sample qd = measure([&] {
            step();
            // The row after the step is the next question, whose definitions the test needs. After
            // the last row there is none.
            if (!rs->isEOF())
                getDefinitions(app.Definitions.recordset(), rs->field(QStringLiteral("ID")).toLongLong());
        });
        // Starts at the row the steps have reached, or at entry 1 if they ran to the end. Each
        // bare run then takes the next ID, so it doesn't write the same row again and again.
        qint64 id = rs->isEOF() ? 1 : rs->field(QStringLiteral("ID")).toLongLong();
        const Sample b = measure([&] {
            {
                // Reads the row before it is updated, as a step reads the old statistics first.
                // Both statements use the same ID; it is raised when the update is bound.
                Bare row(db, "SELECT * FROM Headwords WHERE ID = ?");
                row.num(1, id);
                row.drain();
            }
            Bare up(db, "UPDATE Headwords SET LastTestedOn = ?, Tested = Tested + 1, Correct = Correct + 1, "
                        "LastOK = 1 WHERE ID = ?");
            up.text(1, today).num(2, id++);
            up.drain();
        });
        report.row(QStringLiteral("%1: first step after Refresh").arg(mode), first, b, {within3x});
        report.row(QStringLiteral("%1: a step").arg(mode), q, b, {within3x});
        report.row(QStringLiteral("%1: a step + GetDefinitions of the next").arg(mode), qd, b, {within3x});
    }

    report.heading("Letters at hand: counted over a sample at the first chord");
    {
        const store::ConnectionPtr conn = app.Headwords.connection();
        // The empty first argument means no setup. The recount is asked for within the body, so
        // that each run counts the letters anew instead of taking an earlier result.
        const Sample q = measure({}, [&] {
            store::RecountLetters(conn);
            store::LettersAtHand(conn);
        });
        // The rows alone: what any count of them must read.
        const Sample b = measure({}, [&] {
            Bare rows(db, "SELECT Headword FROM Headwords ORDER BY ID LIMIT ?");
            rows.num(1, store::LetterSampleSize + 1);
            rows.drain();
        });
        report.row(QStringLiteral("LettersAtHand (sample of %1)").arg(store::LetterSampleSize), q, b,
                   {{Goal::AtMostMs, 100}});
    }

    report.heading("Memory");
    // All four keysets are filled before the memory is read, since unread ones would make the
    // figure too small. The current size is used, not the peak, which would include what earlier
    // sections have already released.
    app.vocab()->fetchAll();
    app.Headwords.recordset()->fetchAll();
    app.Definitions.recordset()->fetchAll();
    app.TestWords.recordset()->fetchAll();
    report.note(QStringLiteral("%1 headwords; current RSS with every keyset complete: %2 MB")
                    .arg(headwordCount).arg(currentRssMb(), 0, 'f', 1));
    app.close();
}

} // namespace bench
