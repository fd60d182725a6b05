#include "store/ProgressFigures.h"
#include "store/FileFacts.h"
#include "store/FileUpgrade.h"

#include <QHash>

#include <algorithm>
#include <sqlite3.h>

namespace store {

namespace {

// Every figure below is one pass over rows SQLite reads in an index's order,
// summed here: SQLite's own GROUP BY would sort what the pass already has.

QByteArray columnBytes(sqlite3_stmt* st, int i)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

void weeksOfDays(ProgressFigures& f)
{
    for (const DayAnswers& d : f.days) {
        const QDate monday = d.day.addDays(1 - d.day.dayOfWeek());
        if (f.weeks.empty() || f.weeks.back().monday != monday)
            f.weeks.push_back({monday, 0, 0});
        f.weeks.back().right += d.right;
        f.weeks.back().answered += d.right + d.wrong;
    }
}

// The answers of the span, by the date index: per day, and per entry for the
// trouble words. The day is the stored local date, so a day of 23 or 25
// hours is one day; an entry's last wrong answer is its highest AnswerID.
void readAnswers(const ConnectionPtr& conn, ProgressFigures& f, const QString& from, const QString& to)
{
    struct Entry {
        int right = 0, wrong = 0;
        qint64 lastWrong = 0;
    };
    QHash<qint64, Entry> entries;
    const QDate first = f.days.front().day;
    {
        Statement st(conn, QStringLiteral(
            "SELECT substr(AnsweredOn, 1, 10), Right, ID, AnswerID FROM Answers "
            "WHERE AnsweredOn >= ? AND AnsweredOn < ?"));
        st.bind(1, from);
        st.bind(2, to);
        QByteArray lastDay;
        qint64 index = -1;
        while (st.step()) {
            const QByteArray day = columnBytes(st.get(), 0);
            if (day != lastDay) {
                lastDay = day;
                const QDate d = QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
                index = d.isValid() ? first.daysTo(d) : -1;
            }
            const bool right = sqlite3_column_int64(st.get(), 1) == 1;
            if (index >= 0 && index < f.spanDays)
                ++(right ? f.days[size_t(index)].right : f.days[size_t(index)].wrong);
            Entry& e = entries[sqlite3_column_int64(st.get(), 2)];
            if (right) {
                ++e.right;
            } else {
                ++e.wrong;
                e.lastWrong = std::max(e.lastWrong, sqlite3_column_int64(st.get(), 3));
            }
        }
    }
    struct Ranked {
        qint64 id;
        Entry e;
    };
    std::vector<Ranked> ranked;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it->wrong > 0)
            ranked.push_back({it.key(), it.value()});
    // Most wrong answers first, then the latest wrong answer.
    const auto worse = [](const Ranked& a, const Ranked& b) {
        return a.e.wrong != b.e.wrong ? a.e.wrong > b.e.wrong : a.e.lastWrong > b.e.lastWrong;
    };
    Statement word(conn, QStringLiteral(
        "SELECT h.Headword, (SELECT Typed FROM Answers WHERE AnswerID = ?2) FROM Headwords AS h WHERE h.ID = ?1"));
    // Answers of an entry another program deleted without the cascade name
    // no headword: such an entry is passed over, and the next one taken.
    std::sort(ranked.begin(), ranked.end(), worse);
    for (const Ranked& r : ranked) {
        if (f.trouble.size() >= size_t(TroubleWordCount))
            break;
        word.bind(1, r.id);
        word.bind(2, r.e.lastWrong);
        if (word.step())
            f.trouble.push_back({r.id, word.column(0).toString(), r.e.right, r.e.wrong, word.column(1).toString()});
        word.reset();
    }
}

// The entries by the date index (which holds LastOK and Streak): the
// streaks' bars, and the forecast by the template's rule, term by term. Due
// whatever the date: the last answer not right, or no right answer in a row;
// else once LastTestedOn plus the interval of the streak has come, by
// SQLite's own date arithmetic as the view has it, worked out once for each
// date and streak.
void readEntries(const ConnectionPtr& conn, ProgressFigures& f)
{
    Statement st(conn, f.forecastable ? QStringLiteral("SELECT Streak, LastOK, LastTestedOn FROM Headwords "
                                                       "ORDER BY LastTestedOn")
                                      : QStringLiteral("SELECT Streak FROM Headwords"));
    Statement dueOn(conn, QStringLiteral("SELECT date(?, '+' || (1 << (? - 1)) || ' days')"));
    QByteArray date;
    std::array<qint64, 9> spaced{};   // entries of `date` by min(Streak, 8), 1 to 8
    const auto flush = [&] {
        for (int s = 1; s <= 8; ++s) {
            if (!spaced[size_t(s)])
                continue;
            dueOn.bind(1, QString::fromUtf8(date));
            dueOn.bind(2, s);
            // A date SQLite cannot read gives none: the rule never makes it due.
            if (dueOn.step() && !dueOn.column(0).isNull()) {
                const QDate due = QDate::fromString(dueOn.column(0).toString(), Qt::ISODate);
                const qint64 in = f.today.daysTo(due);
                if (due.isValid() && in < ForecastDays)
                    f.forecast[size_t(std::max<qint64>(in, 0))] += spaced[size_t(s)];
            }
            dueOn.reset();
            spaced[size_t(s)] = 0;
        }
    };
    while (st.step()) {
        const qint64 streak = sqlite3_column_int64(st.get(), 0);
        ++f.streaks[size_t(std::clamp<qint64>(streak, 0, StreakBars - 1))];
        if (!f.forecastable)
            continue;
        if (sqlite3_column_int64(st.get(), 1) != 1 || streak <= 0) {
            ++f.forecast[0];
            continue;
        }
        const QByteArray d = columnBytes(st.get(), 2);
        if (d != date) {
            flush();
            date = d;
        }
        ++spaced[size_t(std::min<qint64>(streak, 8))];
    }
    flush();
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
    f.days.resize(size_t(f.spanDays));
    for (int i = 0; i < f.spanDays; ++i)
        f.days[size_t(i)].day = today.addDays(i + 1 - f.spanDays);
    // One read transaction, so the charts agree with each other.
    Transaction tx(conn);
    if (f.hasHistory)
        readAnswers(conn, f, today.addDays(1 - f.spanDays).toString(Qt::ISODate),
                    today.addDays(1).toString(Qt::ISODate));
    weeksOfDays(f);
    if (f.hasStreak)
        readEntries(conn, f);
    tx.commit();
    return f;
}

} // namespace store
