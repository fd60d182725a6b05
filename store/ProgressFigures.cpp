#include "store/ProgressFigures.h"
#include "store/FileFacts.h"
#include "store/FileUpgrade.h"

#include <algorithm>

namespace store {

namespace {

void countDays(const ConnectionPtr& conn, ProgressFigures& f, const QDate& first, const QString& from,
               const QString& to);

void readDays(const ConnectionPtr& conn, ProgressFigures& f, const QString& from, const QString& to)
{
    f.days.resize(size_t(f.spanDays));
    const QDate first = f.today.addDays(1 - f.spanDays);
    for (int i = 0; i < f.spanDays; ++i)
        f.days[size_t(i)].day = first.addDays(i);
    if (f.hasHistory)
        countDays(conn, f, first, from, to);
    for (const DayAnswers& d : f.days) {
        const QDate monday = d.day.addDays(1 - d.day.dayOfWeek());
        if (f.weeks.empty() || f.weeks.back().monday != monday)
            f.weeks.push_back({monday, 0, 0});
        f.weeks.back().right += d.right;
        f.weeks.back().answered += d.right + d.wrong;
    }
}

void countDays(const ConnectionPtr& conn, ProgressFigures& f, const QDate& first, const QString& from, const QString& to)
{
    // The day is the stored local date: a day of 23 or 25 hours is one day.
    Statement st(conn, QStringLiteral(
        "SELECT substr(AnsweredOn, 1, 10), sum(Right = 1), sum(Right = 0) FROM Answers "
        "WHERE AnsweredOn >= ? AND AnsweredOn < ? GROUP BY 1"));
    st.bind(1, from);
    st.bind(2, to);
    while (st.step()) {
        const QDate day = QDate::fromString(st.column(0).toString(), Qt::ISODate);
        const qint64 i = first.daysTo(day);
        if (!day.isValid() || i < 0 || i >= f.spanDays)
            continue;
        f.days[size_t(i)].right += int(st.columnInt64(1));
        f.days[size_t(i)].wrong += int(st.columnInt64(2));
    }
}

void readTrouble(const ConnectionPtr& conn, ProgressFigures& f, const QString& from, const QString& to)
{
    Statement st(conn, QStringLiteral(
        "SELECT t.ID, h.Headword, t.RightCount, t.WrongCount, "
        "       (SELECT Typed FROM Answers WHERE AnswerID = t.LastWrong) "
        "FROM (SELECT ID, sum(Right = 1) AS RightCount, sum(Right = 0) AS WrongCount, "
        "             max(CASE WHEN Right = 0 THEN AnswerID END) AS LastWrong "
        "      FROM Answers WHERE AnsweredOn >= ? AND AnsweredOn < ? GROUP BY ID HAVING WrongCount > 0) AS t "
        "JOIN Headwords AS h ON h.ID = t.ID "
        "ORDER BY t.WrongCount DESC, t.LastWrong DESC LIMIT ?"));
    st.bind(1, from);
    st.bind(2, to);
    st.bind(3, TroubleWordCount);
    while (st.step())
        f.trouble.push_back({st.columnInt64(0), st.column(1).toString(), int(st.columnInt64(2)),
                             int(st.columnInt64(3)), st.column(4).toString()});
}

// One pass over the entries, in no order and without a sort: the streaks'
// bars, and the entries the template's rule makes due whatever the date
// (the last answer not right, or no right answer in a row).
void readStreaks(const ConnectionPtr& conn, ProgressFigures& f)
{
    QStringList sums;
    for (int i = 0; i < StreakBars; ++i)
        sums << (i == 0 ? QStringLiteral("sum(Streak <= 0)")
                 : i == StreakBars - 1 ? QStringLiteral("sum(Streak >= %1)").arg(i)
                                       : QStringLiteral("sum(Streak = %1)").arg(i));
    sums << QStringLiteral("sum(LastOK <> 1 OR Streak <= 0)");
    Statement st(conn, QStringLiteral("SELECT %1 FROM Headwords").arg(sums.join(QStringLiteral(", "))));
    if (!st.step())
        return;
    for (int i = 0; i < StreakBars; ++i)
        f.streaks[size_t(i)] = st.columnInt64(i);
    if (f.forecastable)
        f.forecast[0] += st.columnInt64(StreakBars);
}

// The rest of the template's rule: an entry is due once LastTestedOn plus
// the interval of its streak has come, by SQLite's own date arithmetic, as
// the view has it. The entries are counted by date in the date index's
// order (no sort), then each date and streak gives one due date.
void readForecast(const ConnectionPtr& conn, ProgressFigures& f)
{
    QStringList sums, picks, steps;
    for (int s = 1; s <= 8; ++s) {
        sums << (s < 8 ? QStringLiteral("sum(Streak = %1) AS n%1").arg(s) : QStringLiteral("sum(Streak >= 8) AS n8"));
        picks << QStringLiteral("WHEN %1 THEN g.n%1").arg(s);
        steps << (s == 1 ? QStringLiteral("SELECT 1 AS s") : QStringLiteral("SELECT %1").arg(s));
    }
    Statement st(conn, QStringLiteral(
        "SELECT date(g.d, '+' || (1 << (k.s - 1)) || ' days') AS Due, sum(CASE k.s %1 END) "
        "FROM (SELECT LastTestedOn AS d, %2 FROM Headwords WHERE LastOK = 1 AND Streak > 0 GROUP BY LastTestedOn) AS g "
        "CROSS JOIN (%3) AS k GROUP BY Due")
                       .arg(picks.join(QLatin1Char(' ')), sums.join(QStringLiteral(", ")),
                            steps.join(QStringLiteral(" UNION ALL "))));
    while (st.step()) {
        if (st.column(0).isNull())
            continue;   // a date SQLite cannot read: the rule never makes it due
        const QDate due = QDate::fromString(st.column(0).toString(), Qt::ISODate);
        const qint64 in = f.today.daysTo(due);
        if (due.isValid() && in < ForecastDays)
            f.forecast[size_t(std::max<qint64>(in, 0))] += st.columnInt64(1);
    }
}

} // namespace

ProgressFigures ReadProgress(const ConnectionPtr& conn, const QDate& today, int spanDays)
{
    ProgressFigures f;
    f.today = today;
    f.spanDays = std::max(spanDays, 1);
    const FileFacts::Parts parts = FileFacts::Probe(conn);
    f.hasHistory = parts.answers;
    f.hasStreak = parts.streak;
    f.forecastable = f.hasStreak && HasTemplateDueToday(conn);
    // One read transaction, so the charts agree with each other.
    Transaction tx(conn);
    const QString from = today.addDays(1 - f.spanDays).toString(Qt::ISODate);
    const QString to = today.addDays(1).toString(Qt::ISODate);
    readDays(conn, f, from, to);
    if (f.hasHistory)
        readTrouble(conn, f, from, to);
    if (f.hasStreak)
        readStreaks(conn, f);
    if (f.forecastable)
        readForecast(conn, f);
    tx.commit();
    return f;
}

} // namespace store
