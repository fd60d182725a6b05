#include "bench/window_bench.h"

#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "app/frmVocab.h"
#include "entry/EntryRules.h"
#include "entry/ShowEntryForm.h"
#include "entry/frmAdd.h"
#include "entry/frmQSearch.h"
#include "bench/measure.h"
#include "bench/store_bench.h"
#include "platform/Responder.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "store/Engine.h"
#include "drill/frmStats.h"
#include "drill/frmTest.h"
#include "progress/frmProgress.h"
#include "bench/history_bench.h"
#include "platform/Forms.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <limits>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Notes the data sheet's paint events that show rows.
class PaintWatch : public QObject {
public:
    // The filter sits on the viewport because a scroll area's contents are painted there, not on
    // the grid widget itself.
    explicit PaintWatch(VocabGrid* grid) : grid_(grid) { grid->viewport()->installEventFilter(this); }
    ~PaintWatch() override
    {
        // The QPointer turns null if the grid is destroyed first, and then there is no filter left
        // to remove.
        if (grid_)
            grid_->viewport()->removeEventFilter(this);
    }
    // Call this before the action to be timed. A flag left set by an earlier paint would make the
    // next wait return at once.
    void arm() { painted_ = false; }
    bool painted() const { return painted_; }

    // Runs the event loop until the sheet has painted rows; false on timeout.
    bool wait(int timeoutMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        // Each pass handles events for about 5 ms, so the timeout is checked between passes and a
        // single slow handler can overrun it. A paint that already happened since arm() ends the
        // wait without any pass.
        while (!painted_ && t.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return painted_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the event before the viewport handles it, so the flag is set as the
        // painting starts. The wait still covers the whole paint, since processEvents returns only
        // after the handler has finished. Paints of an empty sheet, such as while no vocabulary is
        // open, don't count.
        if (event->type() == QEvent::Paint && grid_->model() && grid_->model()->rowCount() > 0)
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<VocabGrid> grid_;
    bool painted_ = false;
};

// The longest the event loop was kept from a 2 ms timer while `done` was
// false: how long the window froze at most.
double longestStall(const std::function<bool()>& done, double& totalMs, int timeoutMs = 60000)
{
    QTimer tick;
    // The figure is the gap between two ticks and so includes the interval itself: ticks at 0, 2
    // and 14 ms give a worst gap of 12.
    tick.setInterval(2);
    auto last = Clock::now();
    double worst = 0;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        worst = std::max(worst, msSince(last));
        last = Clock::now();
    });
    const auto t0 = Clock::now();
    tick.start();
    while (!done() && msSince(t0) < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    tick.stop();
    // The loop can end before another tick is delivered, for instance when the slow step is also
    // the one that makes `done` true. This counts that last gap too.
    worst = std::max(worst, msSince(last));
    totalMs = msSince(t0);
    return worst;
}

// Closes the open vocabulary through its menu command. The command's visibility serves as the sign
// that there is one to close, so a call with nothing open only runs the pending events.
void closeVocabulary(frmVocab& w)
{
    if (w.mnuVocClose && w.mnuVocClose->isVisible())
        w.mnuVocClose->trigger();
    QCoreApplication::processEvents();
}

// Opens the vocabulary from the recent list as a click does; true once the
// sheet's first page is painted. `clicked` gets the time of the click.
bool openFromRecent(frmVocab& w, PaintWatch& watch, Clock::time_point* clicked = nullptr)
{
    closeVocabulary(w);
    // Armed after the closing, so that a repaint caused by it can't pass for the first page of the
    // new opening.
    watch.arm();
    const auto t0 = Clock::now();
    w.mnuVocabRecent[1]->trigger();
    if (clicked)
        *clicked = t0;
    return watch.wait();
}

// Exactly `runs` runs of `body`, each after an untimed `setup`, whatever
// they take.
Sample measureRuns(const std::function<void()>& setup, const std::function<void()>& body, int runs = 5)
{
    // With no limit on time and the same number as lower and upper bound, the count alone decides
    // when to stop.
    return measure(setup, body, std::numeric_limits<double>::infinity(), runs, runs);
}

// `body` timed right after each of `runs` fresh openings, as soon as the
// first page is painted: the keysets have only begun to come in.
Sample rightAfterOpening(frmVocab& w, PaintWatch& watch, const std::function<void()>& body, int runs = 5)
{
    return measureRuns([&] {
        openFromRecent(w, watch);
        // The opening itself has just set the flag. Without arming again, the body's wait would
        // return before its own action was painted.
        watch.arm();
    }, body, runs);
}

// The window's four data sources, as the background reads them.
struct SourceOfWindow {
    const char* name;
    store::DataSource* source;
};

// Vocabulary must stay first: the background section applies the extra check on the sheet to index
// 0.
std::vector<SourceOfWindow> sourcesOf(const frmVocab& w)
{
    return {{"Vocabulary", w.Vocabulary}, {"Headwords", w.Headwords},
            {"Definitions", w.Definitions}, {"TestWords", w.TestWords}};
}

bool isComplete(const store::DataSource* source)
{
    // A source without a recordset counts as incomplete, so callers keep waiting for it instead of
    // reading through a null pointer.
    const store::Recordset* rs = source->recordset();
    return rs && rs->isComplete();
}

// The vocabulary's row the sheet's current row shows (the sheet may show its
// last rows below its first ones before the rows between them).
long currentRecord(const frmVocab& w)
{
    return w.Grid->vocabModel()->recordRow(w.Grid->currentIndex().row());
}

// The sheet is complete once it also shows every row its keyset has.
bool sheetComplete(const frmVocab& w)
{
    // The pointer may be null here; it is used only after isComplete has returned true, which the
    // order of the two conditions ensures.
    const store::Recordset* rs = w.Vocabulary->recordset();
    return isComplete(w.Vocabulary) && w.Grid->model()->rowCount() == rs->RecordCount();
}

bool allComplete(const frmVocab& w)
{
    for (const SourceOfWindow& s : sourcesOf(w))
        if (!isComplete(s.source))
            return false;
    return sheetComplete(w);
}

// Lets the background finish every keyset, the state in which a user who has
// been at work for a while adds, edits and tests.
void waitComplete(const frmVocab& w, int timeoutMs = 300000)
{
    const auto t0 = Clock::now();
    // Gives up without a word after the timeout, five minutes by default. The caller then goes on
    // with keysets that are still filling.
    while (!allComplete(w) && msSince(t0) < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The entry window for `id` (null: a new entry), asked for as the program
// asks for it.
frmAdd* entryWindow(frmVocab& w, const QVariant& id)
{
    modVocab::ShowEntryForm(w, id, 0);
    const QList<frmAdd*> forms = platform::FormsOf<frmAdd>();
    // Searches from the end of the list, so if several windows match, the last one listed is
    // taken. Null is tested before the numbers are compared because a null QVariant converts to 0
    // and would otherwise match an entry with that ID. The result is null when no window fits.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        const QVariant& own = (*it)->EntryID;
        if (id.isNull() ? own.isNull() : (!own.isNull() && own.toLongLong() == id.toLongLong()))
            return *it;
    }
    return nullptr;
}

} // namespace

void runWindowBench(const QString& path, Report& report, bool openingOnly)
{
    // Past a million definitions only the opening's goals apply.
    const bool full = !openingOnly;
    auto goals = [full](std::vector<Goal> g) { return full ? g : std::vector<Goal>{}; };

    platform::ResponderGuard responder;
    SaveSetting(SettingKeys::RecentKey(1), path);

    frmVocab w;
    w.Form_Load(QString());
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        report.note(QStringLiteral("the main window was not exposed; no window figures"));
        return;
    }
    PaintWatch watch(w.Grid);
    QAction* recent = w.mnuVocabRecent[1];
    if (!recent || recent->data().toString() != path) {
        report.note(QStringLiteral("the recent list does not hold the vocabulary; no window figures"));
        return;
    }

    {
        // What letting the file go costs: after a write of ours it counts the
        // rows of Definitions and records them for the next opening.
        std::vector<double> written, unchanged;
        for (int i = 0; i < 5; ++i) {
            auto conn = store::Connection::open(path);
            // A value of its own each time: SQLite writes no page whose row stays the same.
            conn->exec(QStringLiteral("INSERT OR REPLACE INTO FileInfo (Name, Value) VALUES ('BenchClose', %1)")
                           .arg(i).toUtf8().constData());
            auto t0 = Clock::now();
            conn.reset();
            written.push_back(msSince(t0));
            conn = store::Connection::open(path);
            t0 = Clock::now();
            conn.reset();
            unchanged.push_back(msSince(t0));
        }
        const Sample a = sampleOf(written), b = sampleOf(unchanged);
        report.note(QStringLiteral("closing the file after a write (the rows counted and recorded): %1 ms [%2, %3]; "
                                   "unchanged: %4 ms [%5, %6]")
                        .arg(a.ms, 0, 'f', 1).arg(a.min, 0, 'f', 1).arg(a.max, 0, 'f', 1)
                        .arg(b.ms, 0, 'f', 2).arg(b.min, 0, 'f', 2).arg(b.max, 0, 'f', 2));
    }

    report.heading("The main window (offscreen): opening from the recent list");
    // Each opening is measured from the click to the painted first page.
    std::vector<double> opens, triggers;
    for (int i = 0; i < 5; ++i) {
        closeVocabulary(w);
        watch.arm();
        const auto t0 = Clock::now();
        w.mnuVocabRecent[1]->trigger();
        triggers.push_back(msSince(t0));
        if (!watch.wait()) {
            report.note(QStringLiteral("the first page was never painted"));
            return;
        }
        opens.push_back(msSince(t0));
    }
    std::sort(opens.begin(), opens.end());
    std::sort(triggers.begin(), triggers.end());
    report.single(QStringLiteral("click to the command's return"), {triggers[2], 5});
    report.single(QStringLiteral("click to the first painted page"), {opens[2], 5}, {{Goal::AtMostMs, 100}});

    report.heading("The background keyset: the window after each of 5 more openings, until every keyset is read");
    {
        // The rest of each keyset comes in the background; from the first
        // paint on, the window must keep answering. Each source's time is
        // counted from the click; every figure is the median of 5 openings.
        std::vector<double> stalls, paints;
        std::vector<SourceOfWindow> sources = sourcesOf(w);
        std::vector<std::vector<double>> doneAts(sources.size());
        for (int run = 0; run < 5; ++run) {
            Clock::time_point clicked;
            openFromRecent(w, watch, &clicked);
            paints.push_back(msSince(clicked));
            sources = sourcesOf(w);
            std::vector<double> doneAt(sources.size(), -1);
            auto done = [&] {
                bool all = true;
                for (size_t i = 0; i < sources.size(); ++i) {
                    if (doneAt[i] < 0 && isComplete(sources[i].source) && (i != 0 || sheetComplete(w)))
                        doneAt[i] = msSince(clicked);
                    all = all && doneAt[i] >= 0;
                }
                return all;
            };
            double total = 0;
            stalls.push_back(longestStall(done, total, 600000));
            for (size_t i = 0; i < sources.size(); ++i) {
                if (doneAt[i] >= 0)
                    doneAts[i].push_back(doneAt[i]);
                else
                    report.note(QStringLiteral("%1: keyset NOT complete %2 s after the click")
                                    .arg(QLatin1String(sources[i].name)).arg(msSince(clicked) / 1000, 0, 'f', 1));
            }
        }
        report.single(QStringLiteral("background keyset: longest freeze"), sampleOf(stalls), {{Goal::AtMostMs, 16}});
        report.single(QStringLiteral("  click to the first painted page"), sampleOf(paints));
        for (size_t i = 0; i < sources.size(); ++i)
            if (!doneAts[i].empty())
                report.single(QStringLiteral("  click to %1 complete").arg(QLatin1String(sources[i].name)),
                              sampleOf(doneAts[i]));
        report.note(QStringLiteral("%1 rows in the sheet").arg(w.Grid->model()->rowCount()));
    }
    const long rows = w.Vocabulary->recordset() ? w.Vocabulary->recordset()->RecordCount() : 0;
    const long middle = rows / 2;

    report.heading("The main window: moving on the sheet");
    if (full) {
        report.note(QStringLiteral("every keyset complete:"));
        const Sample end = measureRuns([&] {
            QTest::keyClick(w.Grid, Qt::Key_Home, Qt::ControlModifier);
            QCoreApplication::processEvents();
            watch.arm();
        }, [&] {
            QTest::keyClick(w.Grid, Qt::Key_End, Qt::ControlModifier);
            watch.wait();
        });
        report.single(QStringLiteral("Ctrl+End + painted page"), end, {{Goal::AtMostMs, 5}});
        report.note(QStringLiteral("current row after Ctrl+End: %1").arg(currentRecord(w)));
        const Sample home = measureRuns([&] {
            QTest::keyClick(w.Grid, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
            watch.arm();
        }, [&] {
            QTest::keyClick(w.Grid, Qt::Key_Home, Qt::ControlModifier);
            watch.wait();
        });
        report.single(QStringLiteral("Ctrl+Home + painted page"), home);
        const Sample mid = measure([&] {
            w.Vocabulary->recordset()->MoveFirst();
            QCoreApplication::processEvents();
            watch.arm();
        }, [&] {
            w.Vocabulary->recordset()->setAbsolutePosition(middle);
            watch.wait();
        }, 300, 5);
        report.single(QStringLiteral("AbsolutePosition = %1 + painted page").arg(middle), mid, {{Goal::AtMostMs, 5}});
        long counted = 0;
        const Sample last = measure([&] {
            w.Vocabulary->recordset()->MoveFirst();
            QCoreApplication::processEvents();
            watch.arm();
        }, [&] {
            w.Vocabulary->recordset()->MoveLast();
            counted = w.Vocabulary->recordset()->RecordCount();
            watch.wait();
        }, 300, 5);
        report.single(QStringLiteral("MoveLast + RecordCount + painted page"), last, {{Goal::AtMostMs, 5}});
        report.note(QStringLiteral("RecordCount: %1").arg(counted));
    }
    {
        report.note(QStringLiteral("right after opening (the first page painted, the keysets still coming in):"));
        const Sample end = rightAfterOpening(w, watch, [&] {
            QTest::keyClick(w.Grid, Qt::Key_End, Qt::ControlModifier);
            watch.wait();
        });
        report.single(QStringLiteral("after opening: Ctrl+End + painted page"), end, goals({{Goal::AtMostMs, 50}}));
        report.note(QStringLiteral("current row after Ctrl+End: %1").arg(currentRecord(w)));
        const Sample mid = rightAfterOpening(w, watch, [&] {
            w.Vocabulary->recordset()->setAbsolutePosition(middle);
            watch.wait();
        });
        report.single(QStringLiteral("after opening: AbsolutePosition = %1 + paint").arg(middle), mid,
                      goals({{Goal::AtMostMs, 50}}));
        report.note(QStringLiteral("current row: %1").arg(currentRecord(w)));
        long counted = 0;
        const Sample last = rightAfterOpening(w, watch, [&] {
            w.Vocabulary->recordset()->MoveLast();
            counted = w.Vocabulary->recordset()->RecordCount();
            watch.wait();
        });
        report.single(QStringLiteral("after opening: MoveLast + RecordCount + paint"), last,
                      goals({{Goal::AtMostMs, 50}}));
        report.note(QStringLiteral("RecordCount: %1").arg(counted));
    }

    report.heading("Quick find: a keystroke in its window until the sheet's page is painted");
    if (full) {
        // FindFirst on the sheet's source, which the grid follows.
        waitComplete(w);
        report.note(QStringLiteral("every keyset complete (FindFirst of the window's criterion on the sheet's source):"));
        for (const QString& p : {QStringLiteral("s"), QStringLiteral("st"), QStringLiteral("str"), QStringLiteral("zv")}) {
            const QString crit = frmQSearch::Criterion(p);
            const Sample s = measure([&] {
                w.Vocabulary->recordset()->MoveFirst();
                QCoreApplication::processEvents();
                watch.arm();
            }, [&] {
                w.Vocabulary->recordset()->FindFirst(crit);
                watch.wait();
            }, 300, 5);
            report.single(QStringLiteral("quick find \"%1\" + painted page").arg(p), s, {{Goal::AtMostMs, 5}});
        }
    }
    {
        // The real quick find window over the main window, one key typed into
        // its box right after the first page is painted. For "zv" the box
        // already holds "z", put there while no vocabulary was open (so
        // nothing was searched for it): the one key then lands far down;
        // "m" lands near the middle.
        report.note(QStringLiteral("the first keystroke right after opening, typed into the quick find window:"));
        auto* find = new frmQSearch(&w, w.Vocabulary);
        find->Form_Load();
        find->show();
        struct Key {
            const char* held;
            char key;
        };
        for (const Key& k : {Key{"", 'b'}, Key{"", 'm'}, Key{"z", 'v'}}) {
            bool painted = true;
            // The key's own return is when the box can show the letter; the
            // match is shown when the sheet paints its page.
            std::vector<double> echoed;
            const Sample s = measureRuns([&] {
                closeVocabulary(w);
                if (!find->isVisible())
                    find->show();
                find->txtWord->setText(QString::fromLatin1(k.held));
                openFromRecent(w, watch);
                watch.arm();
            }, [&] {
                const auto t0 = Clock::now();
                QTest::keyClick(find->txtWord, k.key);
                echoed.push_back(msSince(t0));
                // The sheet paints for other reasons while the keys come in
                // (its rows grow): the match is shown by the first paint
                // after it was placed.
                while (find->isSeeking() && msSince(t0) < 10000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                watch.arm();
                w.Grid->viewport()->update();
                painted = watch.wait(10000) && painted;
            });
            const QString text = find->txtWord->text();
            report.single(QStringLiteral("after opening: quick find keystroke -> \"%1\" returns").arg(text),
                          sampleOf(echoed), goals({{Goal::AtMostMs, 16}}));
            report.single(QStringLiteral("after opening: quick find keystroke -> \"%1\" + match painted").arg(text), s,
                          goals({{Goal::AtMostMs, 100}}));
            report.note(QStringLiteral("\"%1\" -> row %2%3").arg(text).arg(currentRecord(w))
                            .arg(painted ? QString() : QStringLiteral(" (the page was NOT painted)")));
        }
        delete find;
    }
    if (!full) {
        if (!responder->unexpected().isEmpty())
            report.note(QStringLiteral("unexpected boxes: %1").arg(responder->unexpected().join(QLatin1String("; "))));
        closeVocabulary(w);
        w.close();
        return;
    }
    waitComplete(w);
    {
        report.heading("The Refresh command, every keyset complete");
        // DataRefresh as the Refresh command and the entry window call it.
        watch.arm();
        const Sample refresh = once([&] {
            w.DataRefresh();
            watch.wait();
        });
        report.single(QStringLiteral("DataRefresh + painted first page"), refresh, {{Goal::AtMostMs, 100}});
    }
    {
        report.heading("The entry window: one add, edit, delete, from the click to the painted sheet");
        report.note(QStringLiteral("each: the store, DataRefresh, the find that shows the row; add and delete "
                                   "also ContextUpdate (the edit's window closes without one)"));
        int serial = 0;
        QStringList words;
        QPointer<frmAdd> add = entryWindow(w, QVariant());
        if (!add) {
            report.note(QStringLiteral("the entry window did not open; no entry figures"));
        } else {
            const Sample added = measure([&] {
                waitComplete(w);
                words.append(QStringLiteral("přídavek%1").arg(++serial));
                add->txtHead->setText(words.last());
                add->txtDef->setPlainText(QStringLiteral("an addition\na supplement"));
                watch.arm();
            }, [&] {
                QTest::mouseClick(add->cmdAdd, Qt::LeftButton);
                watch.wait();
            }, 600, 5);
            report.single(QStringLiteral("Add: check, store, refresh, find, ContextUpdate"), added,
                          {{Goal::AtMostMs, 20}});
            add->close();
            QCoreApplication::processEvents();

            // The entry brought onto the sheet (untimed) and opened for editing.
            auto openEntry = [&](const QString& word) -> QPointer<frmAdd> {
                store::Recordset* sheet = w.Vocabulary->recordset();
                sheet->FindFirst(EntryRules::HeadwordCriterion(word));
                if (sheet->NoMatch())
                    throw std::runtime_error("an added entry is missing from the sheet");
                frmAdd* form = entryWindow(w, sheet->field(QStringLiteral("ID")));
                if (!form)
                    throw std::runtime_error("the entry window did not open for an added entry");
                return form;
            };
            QPointer<frmAdd> edit;
            int edits = 0;
            const Sample edited = measure([&] {
                waitComplete(w);
                edit = openEntry(words[edits % words.size()]);
                edit->txtDef->setPlainText(QStringLiteral("an addition\na supplement\nedit %1").arg(++edits));
                watch.arm();
            }, [&] {
                QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
                watch.wait();
            }, 600, 5, int(words.size()));
            report.single(QStringLiteral("Edit: store, refresh, find"), edited, {{Goal::AtMostMs, 20}});
            QPointer<frmAdd> del;
            const Sample deleted = measure([&] {
                waitComplete(w);
                del = openEntry(words.takeLast());
                watch.arm();
            }, [&] {
                QTest::mouseClick(del->cmdDel, Qt::LeftButton);
                watch.wait();
            }, 600, 5, int(words.size()));
            report.single(QStringLiteral("Delete: delete, refresh, find, ContextUpdate"), deleted,
                          {{Goal::AtMostMs, 20}});
            report.note(QStringLiteral("%1 added, %2 edited, %3 deleted; entry windows left open: %4")
                            .arg(serial).arg(edits).arg(serial - words.size())
                            .arg(platform::FormsOf<frmAdd>().size()));
        }
    }
    {
        report.heading("The statistics window: Statistics to a shown window, every mode counted");
        QStringList modes;
        for (const QAction* item : w.mnuTestMode)
            modes.append(item->data().toString());
        auto closeStats = [] {
            for (frmStats* f : platform::FormsOf<frmStats>())
                delete f;
        };
        const Sample q = measure(closeStats, [&] {
            w.mnuVocabStats->trigger();
            QCoreApplication::processEvents();
        }, 2000, 3);
        const bool shown = platform::FormsOf<frmStats>().size() == 1;
        closeStats();
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        double bareTotal = 0;
        for (const QString& m : modes) {
            const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(store::QuoteIdentifier(m));
            const Sample b = measure([&] {
                Bare st(db, sql);
                st.step();
            }, 600, 3);
            bareTotal += b.ms;
            report.note(QStringLiteral("bare %1: %2 ms").arg(sql).arg(b.ms, 0, 'f', 3));
        }
        sqlite3_close(db);
        report.row(QStringLiteral("%1 modes, window %2").arg(modes.size()).arg(shown ? "shown" : "NOT shown"), q,
                   {bareTotal, 1}, {{Goal::AtMostMs, 1000}});
    }
    {
        report.heading("The Progress window: Progress to a shown window, its figures read");
        auto closeProgress = [] {
            for (frmProgress* f : platform::FormsOf<frmProgress>())
                delete f;
        };
        const Sample q = measure(closeProgress, [&] {
            w.mnuVocProgress->trigger();
            QCoreApplication::processEvents();
        }, 2000, 3);
        const bool shown = platform::FormsOf<frmProgress>().size() == 1;
        closeProgress();
        const Sample b = bareProgressStatements(w.Headwords->connection()->handle(), 30);
        report.row(QStringLiteral("Progress, 30 days, window %1").arg(shown ? "shown" : "NOT shown"), q, b,
                   {{Goal::AtMostMs, 300}, {Goal::AtMostRatio, 3}});
    }
    {
        report.heading("The test window: a run of \"All\" and one answer");
        // Bare statements on the program's own connection, as everywhere here.
        sqlite3* db = w.TestWords->connection()->handle();
        // The run's start as the statements that do its work: every key of
        // the mode in order, then the first row.
        const Sample bareStart = measure([&] {
            Bare keys(db, "SELECT ID FROM \"All\"");
            qint64 first = -1;
            while (keys.step())
                if (first < 0)
                    first = sqlite3_column_int64(keys.get(), 0);
            Bare row(db, "SELECT * FROM \"All\" WHERE ID = ?");
            row.num(1, first);
            row.drain();
        }, 1500, 3);
        auto test = std::make_unique<frmTest>(w);
        test->Mode = QStringLiteral("All");
        const Sample load = once([&] { test->Form_Load(); });
        test->show();
        if (!QTest::qWaitForWindowExposed(test.get()))
            report.note(QStringLiteral("the test window was not exposed"));
        // A double-click on the progress starts the mode again: StartMode
        // (record source, refresh, requery, last, first) and the first entry.
        const Sample start = measure([&] { QTest::mouseDClick(test->lblProgress, Qt::LeftButton); }, 1500, 3);
        report.row(QStringLiteral("StartMode + first entry shown"), start, bareStart,
                   {{Goal::AtMostMs, 300}, {Goal::AtMostRatio, 3}});
        report.single(QStringLiteral("  the window's loading (controls + StartMode)"), load);
        report.note(QStringLiteral("progress: %1").arg(test->lblProgress->text()));

        // A right answer typed in and Enter: the check, the update, moving
        // on and the next entry with its definitions.
        store::Recordset* rs = w.TestWords->recordset();
        const Sample answer = measure([&] {
            test->txtGuess->setText(rs->field(QStringLiteral("Headword")).toString());
        }, [&] {
            QTest::keyClick(test->txtGuess, Qt::Key_Return);
        }, 600, 9);
        qint64 id = rs->field(QStringLiteral("ID")).toLongLong();
        const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
        const Sample bareAnswer = measure([&] {
            {
                Bare row(db, "SELECT * FROM \"All\" WHERE ID = ?");
                row.num(1, id);
                row.drain();
            }
            {
                Bare up(db, "UPDATE Headwords SET LastTestedOn = ?, Tested = Tested + 1, Correct = Correct + 1, "
                            "LastOK = 1, Streak = Streak + 1 WHERE ID = ?");
                up.text(1, QString::fromUtf8(today)).num(2, id);
                up.drain();
            }
            ++id;
            Bare next(db, "SELECT * FROM \"All\" WHERE ID = ?");
            next.num(1, id);
            next.drain();
            Bare defs(db, "SELECT Definition FROM Definitions WHERE ID = ? ORDER BY DefID");
            defs.num(1, id);
            defs.drain();
        }, 600, 9);
        report.row(QStringLiteral("one answer: check, store, move on, next shown"), answer, bareAnswer,
                   {{Goal::AtMostMs, 10}});
        report.note(QStringLiteral("progress after the answers: %1").arg(test->lblProgress->text()));
        test->close();
        test.reset();
    }
    report.note(QStringLiteral("peak RSS of the window process before import and export: %1 MB")
                    .arg(peakRssMb(), 0, 'f', 1));
    {
        // What the resident memory is made of at this point: pages of mapped
        // files (the libraries, fonts) and the process's own (keysets, the
        // sheet's header, SQLite's caches, the heap).
        QFile status(QStringLiteral("/proc/self/status"));
        double file = 0, anon = 0;
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n')) {
                const QList<QByteArray> f = line.simplified().split(' ');
                if (f.size() >= 2 && (f[0] == "RssFile:" || f[0] == "RssAnon:"))
                    (f[0] == "RssFile:" ? file : anon) = f[1].toDouble() / 1024.0;
            }
        report.note(QStringLiteral("resident then: %1 MB, of which %2 MB mapped files (libraries, fonts) and %3 MB "
                                   "the program's own memory")
                        .arg(currentRssMb(), 0, 'f', 1).arg(file, 0, 'f', 1).arg(anon, 0, 'f', 1));
    }
    if (!responder->unexpected().isEmpty())
        report.note(QStringLiteral("unexpected boxes: %1").arg(responder->unexpected().join(QLatin1String("; "))));
    closeVocabulary(w);
    w.close();
}

} // namespace bench
