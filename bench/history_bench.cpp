// The answer history at size: what one answer costs with its history row, how
// much the file grows per answer, and how long the Progress window's figures
// and "Trouble Words" take beside the bare statements doing the same work.

#include "bench/history_bench.h"
#include "bench/measure.h"

#include "store/AnswerHistory.h"
#include "store/Engine.h"
#include "store/Modes.h"
#include "store/ProgressFigures.h"

#include <QDate>
#include <QFileInfo>

namespace bench {

Sample bareProgressStatements(sqlite3* db, int days)
{
    const QString from = QDate::currentDate().addDays(1 - days).toString(Qt::ISODate);
    const QString to = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    // Each row the window reads, read once by one aggregate: the span's
    // answers (their day, entry and outcome) and every entry's statistics.
    return measure([&] {
        Bare answers(db, "SELECT count(*), sum(Right), max(ID), max(AnsweredOn) FROM Answers "
                         "WHERE AnsweredOn >= ? AND AnsweredOn < ?");
        answers.text(1, from).text(2, to).drain();
        Bare entries(db, "SELECT count(*), sum(Streak), sum(LastOK), max(LastTestedOn) FROM Headwords");
        entries.drain();
    }, 1500, 3);
}

void runHistoryBench(const QString& path, Report& report)
{
    auto conn = store::Connection::open(path);
    sqlite3* db = conn->handle();
    qint64 answers = 0, headwords = 0;
    {
        Bare n(db, "SELECT (SELECT count(*) FROM Answers), (SELECT max(ID) FROM Headwords)");
        n.step();
        answers = sqlite3_column_int64(n.get(), 0);
        headwords = sqlite3_column_int64(n.get(), 1);
    }
    report.heading("The answer history");
    report.note(QStringLiteral("%1 answers in the file").arg(answers));

    qint64 id = 1;
    auto nextId = [&] { id = id * 7919 % headwords + 1; return id; };
    {
        // The statements of one answer as the test window runs them.
        const Sample q = measure([&] {
            store::Transaction tx(conn);
            const qint64 e = nextId();
            store::Statement up(conn, QStringLiteral(
                "UPDATE Headwords SET LastTestedOn = date('now', 'localtime'), Tested = min(Tested + 1, 32767), "
                "LastOK = 0, Streak = 0 WHERE ID = ?"));
            up.bind(1, e);
            up.step();
            store::RecordAnswer(conn, e, QStringLiteral("All"), false, QStringLiteral("answer"));
            tx.commit();
        });
        const Sample b = measure([&] {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            const qint64 e = nextId();
            Bare up(db, "UPDATE Headwords SET LastTestedOn = date('now', 'localtime'), Tested = min(Tested + 1, 32767), "
                        "LastOK = 0, Streak = 0 WHERE ID = ?");
            up.num(1, e).step();
            Bare ins(db, "INSERT INTO Answers (ID, AnsweredOn, Mode, Right, Typed) VALUES (?, ?, 'All', 0, 'answer')");
            ins.num(1, e).text(2, store::AnsweredOnText(QDateTime::currentDateTime())).step();
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
        report.row(QStringLiteral("one answer with its history row, committed"), q, b, {{Goal::AtMostMs, 10}});
    }
    {
        // Growth: 20,000 more answers of realistic length, in the order they
        // come, each entry's and each day's rows among those already there.
        const qint64 before = QFileInfo(path).size();
        const int more = 20000;
        store::Transaction tx(conn);
        for (int i = 0; i < more; ++i)
            store::RecordAnswer(conn, nextId(), i % 3 ? QStringLiteral("Due Today") : QStringLiteral("All"), i % 4 != 0,
                                QStringLiteral("odpověď%1").arg(i % 100),
                                QDateTime::currentDateTime().addSecs(i));
        tx.commit();
        conn->exec("PRAGMA wal_checkpoint");
        const double perAnswer = double(QFileInfo(path).size() - before) / more;
        // Bytes, not milliseconds: printed as a note, with its goal beside it.
        const bool met = perAnswer <= 130;
        QString line = QStringLiteral("file growth per answer (%1 more): %2 bytes").arg(more).arg(perAnswer, 0, 'f', 1);
        if (report.goalsApply) {
            line += met ? QStringLiteral("  <=130 bytes PASS") : QStringLiteral("  <=130 bytes MISS");
            (met ? report.passes : report.misses).push_back("file growth per answer  <=130 bytes");
        }
        std::printf("  %s\n", line.toUtf8().constData());
    }
    for (int days : {30, 90, 365}) {
        const Sample q = measure([&] { store::ReadProgress(conn, QDate::currentDate(), days); }, 1500, 3);
        const Sample b = bareProgressStatements(db, days);
        report.row(QStringLiteral("Progress figures, %1 days").arg(days), q, b,
                   days == 30 ? std::vector<Goal>{{Goal::AtMostMs, 300}, {Goal::AtMostRatio, 3}}
                              : std::vector<Goal>{{Goal::AtMostRatio, 3}});
    }
    {
        const QString mode = QStringLiteral("Trouble Words");
        const Sample first = measure([&] { store::ModeHasRows(conn, mode); }, 1500, 3);
        const Sample count = measure([&] { store::ModeRowCount(conn, mode); }, 1500, 3);
        const Sample b = measure([&] {
            Bare st(db, "SELECT ID, count(*) FROM Answers WHERE Right = 0 GROUP BY ID HAVING count(*) >= 2");
            st.drain();
        }, 1500, 3);
        report.row(QStringLiteral("\"Trouble Words\": has a first row"), first, b, {{Goal::AtMostMs, 1000}});
        report.row(QStringLiteral("\"Trouble Words\": its count"), count, b, {{Goal::AtMostMs, 1000}});
    }
}

} // namespace bench
