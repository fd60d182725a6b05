#pragma once
// The figures of the Progress window, read from a vocabulary's answer history
// and statistics: answers per day, the share of right answers per week,
// entries by streak, the entries "Due Today" will hold on the next days, and
// the entries answered wrong most often. A file without the history or the
// streak gives what it can and says which parts it lacks.

#include "store/Engine.h"

#include <QDate>

#include <array>
#include <vector>

namespace store {

struct DayAnswers {
    QDate day;
    int right = 0;
    int wrong = 0;
};

// A calendar week (Monday to Sunday), counting only its days in the span.
struct WeekShare {
    QDate monday;
    int right = 0;
    int answered = 0;
};

struct TroubleWord {
    qint64 id = 0;
    QString headword;
    int right = 0;
    int wrong = 0;
    QString lastWrongTyped;
};

inline constexpr int ForecastDays = 14;
inline constexpr int StreakBars = 9;        // 0, 1, ... 7, and 8 or more
inline constexpr int TroubleWordCount = 20;

struct ProgressFigures {
    QDate today;
    int spanDays = 0;
    bool hasHistory = false;     // the file keeps the answer history
    bool hasStreak = false;      // ... and the streak
    bool forecastable = false;   // its "Due Today" is the template's rule
    std::vector<DayAnswers> days;        // every day of the span, oldest first
    std::vector<WeekShare> weeks;        // weeks of the span, oldest first
    std::array<qint64, StreakBars> streaks{};
    // Entries due on each of the next days, today (with the overdue ones) first.
    std::array<qint64, ForecastDays> forecast{};
    std::vector<TroubleWord> trouble;    // most wrong answers in the span first
};

// The figures of the `spanDays` days that end with `today`.
ProgressFigures ReadProgress(const ConnectionPtr& conn, const QDate& today, int spanDays);

} // namespace store
