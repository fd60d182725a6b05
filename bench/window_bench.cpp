#include "bench/window_bench.h"

#include "app/VocabGrid.h"
#include "app/frmVocab.h"
#include "entry/frmQSearch.h"
#include "bench/measure.h"
#include "bench/store_bench.h"
#include "platform/Responder.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "store/Engine.h"
#include "test/frmStats.h"
#include "test/frmTest.h"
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
#include <QTimer>

#include <memory>

namespace bench {

namespace {

// Notes the data sheet's paint events that show rows.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(VocabGrid* grid) : grid_(grid) { grid->viewport()->installEventFilter(this); }
    ~PaintWatch() override
    {
        if (grid_)
            grid_->viewport()->removeEventFilter(this);
    }
    void arm() { painted_ = false; }
    bool painted() const { return painted_; }

    // Runs the event loop until the sheet has painted rows; false on timeout.
    bool wait(int timeoutMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (!painted_ && t.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return painted_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
    worst = std::max(worst, msSince(last));
    totalMs = msSince(t0);
    return worst;
}

void closeVocabulary(frmVocab& w)
{
    if (w.mnuVocClose && w.mnuVocClose->isVisible())
        w.mnuVocClose->trigger();
    QCoreApplication::processEvents();
}

} // namespace

void runWindowBench(const QString& path, Report& report)
{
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

    // The rest of the keyset comes in the background; the window must keep
    // answering meanwhile.
    double total = 0;
    const double stall = longestStall([&] { return w.Vocabulary->recordset()->isComplete(); }, total);
    report.single(QStringLiteral("background keyset: until complete"), {total, 1});
    report.single(QStringLiteral("background keyset: longest freeze"), {stall, 1}, {{Goal::AtMostMs, 50}});
    report.note(QStringLiteral("%1 rows in the sheet").arg(w.Grid->model()->rowCount()));

    report.heading("The main window: moving on the sheet");
    {
        watch.arm();
        const Sample end = once([&] {
            QTest::keyClick(w.Grid, Qt::Key_End, Qt::ControlModifier);
            watch.wait();
        });
        report.single(QStringLiteral("Ctrl+End + painted page (keyset complete)"), end, {{Goal::AtMostMs, 50}});
        report.note(QStringLiteral("current row after Ctrl+End: %1").arg(w.Grid->currentIndex().row()));
        watch.arm();
        const Sample home = once([&] {
            QTest::keyClick(w.Grid, Qt::Key_Home, Qt::ControlModifier);
            watch.wait();
        });
        report.single(QStringLiteral("Ctrl+Home + painted page"), home);
    }
    {
        // A keystroke in quick find: FindFirst on the sheet's source, which the
        // grid follows, until the page is painted.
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
        // Ctrl+End right after opening, before the background has finished.
        closeVocabulary(w);
        watch.arm();
        w.mnuVocabRecent[1]->trigger();
        watch.wait();
        watch.arm();
        const Sample end = once([&] {
            QTest::keyClick(w.Grid, Qt::Key_End, Qt::ControlModifier);
            watch.wait();
        });
        report.single(QStringLiteral("Ctrl+End right after opening"), end, {{Goal::AtMostMs, 50}});
    }
    {
        // DataRefresh as the Refresh command and the entry window call it.
        watch.arm();
        const Sample refresh = once([&] {
            w.DataRefresh();
            watch.wait();
        });
        report.single(QStringLiteral("DataRefresh + painted first page"), refresh, {{Goal::AtMostMs, 100}});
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
                   {{Goal::AtMostMs, 20}});
        report.note(QStringLiteral("progress after the answers: %1").arg(test->lblProgress->text()));
        test->close();
        test.reset();
    }
    report.note(QStringLiteral("peak RSS of the window process: %1 MB").arg(peakRssMb(), 0, 'f', 1));
    if (!responder->unexpected().isEmpty())
        report.note(QStringLiteral("unexpected boxes: %1").arg(responder->unexpected().join(QLatin1String("; "))));
    closeVocabulary(w);
    w.close();
}

} // namespace bench
