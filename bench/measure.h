#pragma once
// Timing, reporting and bare-SQLite helpers shared by the benchmark's parts.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Sample {
    double ms = 0;   // the median
    int runs = 0;
    double min = -1;   // the spread, where there were several runs
    double max = -1;
};

// The median and spread of figures taken one by one.
inline Sample sampleOf(std::vector<double> times)
{
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], int(times.size()), times.front(), times.back()};
}

// Runs `body` (after an untimed `setup` each time) until the time budget is
// spent, at least `minRuns` times unless one run alone exceeds the budget, and
// gives the median. Short operations are repeated; long ones run once.
inline Sample measure(const std::function<void()>& setup, const std::function<void()>& body,
                      double budgetMs = 600, int minRuns = 5, int maxRuns = 41)
{
    std::vector<double> times;
    double spent = 0;
    for (;;) {
        if (setup)
            setup();
        const auto t0 = Clock::now();
        body();
        const double t = msSince(t0);
        times.push_back(t);
        spent += t;
        const int n = int(times.size());
        if (n >= maxRuns || (n >= minRuns && spent >= budgetMs) || (n == 1 && t >= budgetMs))
            break;
    }
    return sampleOf(std::move(times));
}

inline Sample measure(const std::function<void()>& body, double budgetMs = 600, int minRuns = 5)
{
    // nullptr becomes an empty std::function, which the test of setup skips; maxRuns keeps its
    // default of 41.
    return measure(nullptr, body, budgetMs, minRuns);
}

inline Sample once(const std::function<void()>& body)
{
    const auto t0 = Clock::now();
    body();
    return {msSince(t0), 1};
}

// A goal checked beside a figure; only printed where goals apply.
struct Goal {
    enum Kind { AtMostMs, AtMostRatio } kind;
    double limit;
};

struct Report {
    // While this is false, goals are neither printed nor recorded, whatever row() and single() are
    // given.
    bool goalsApply = false;
    std::vector<std::string> misses;
    std::vector<std::string> passes;

    void heading(const char* text) { std::printf("\n-- %s\n", text); }

    // One figure beside its bare statement, the ratio and any goals.
    void row(const QString& what, Sample quillon, Sample bare, std::vector<Goal> goals = {})
    {
        // A bare median of 0 gives a ratio of 0 instead of a division by zero.
        const double ratio = bare.ms > 0 ? quillon.ms / bare.ms : 0;
        std::string line = QStringLiteral("  %1 %2 ms %3 ms %4x")
                               .arg(what, -50)
                               .arg(quillon.ms, 10, 'f', 3)
                               .arg(bare.ms, 10, 'f', 3)
                               .arg(ratio, 7, 'f', 2)
                               .toStdString();
        line += runsText(quillon, bare);
        appendGoals(line, what, quillon.ms, ratio, goals);
        std::printf("%s\n", line.c_str());
        // Flushed line by line so that progress shows during a long run even when stdout is a pipe
        // or a file.
        std::fflush(stdout);
    }

    // A figure without a bare counterpart.
    void single(const QString& what, Sample quillon, std::vector<Goal> goals = {})
    {
        // The 22 blanks stand in for the bare columns of row(): 10 digits, " ms ", 7 digits and
        // the "x", so that the run counts line up.
        std::string line = QStringLiteral("  %1 %2 ms %3").arg(what, -50).arg(quillon.ms, 10, 'f', 3)
                               .arg(QString(), 22).toStdString();
        line += runsText(quillon, {});
        appendGoals(line, what, quillon.ms, 0, goals);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    void note(const QString& text)
    {
        std::printf("     %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    }

private:
    // The runs, and for a figure of several runs its spread: a goal is
    // judged on the median, and the spread says how far one run may stray.
    static std::string runsText(Sample a, Sample b)
    {
        std::string text = b.runs ? QStringLiteral("  (n=%1/%2)").arg(a.runs).arg(b.runs).leftJustified(12).toStdString()
                                  : QStringLiteral("  (n=%1)").arg(a.runs).leftJustified(12).toStdString();
        if (a.runs > 1 && a.min >= 0)
            text += QStringLiteral(" [min %1, max %2]").arg(a.min, 0, 'f', 3).arg(a.max, 0, 'f', 3).toStdString();
        return text;
    }

    void appendGoals(std::string& line, const QString& what, double ms, double ratio, const std::vector<Goal>& goals)
    {
        if (!goalsApply)
            return;
        for (const Goal& g : goals) {
            // Limits are inclusive. single() hands in a ratio of 0, so goals given to it should be
            // in milliseconds.
            const bool pass = g.kind == Goal::AtMostMs ? ms <= g.limit : ratio <= g.limit;
            const QString text = g.kind == Goal::AtMostMs ? QStringLiteral("<=%1ms").arg(g.limit)
                                                          : QStringLiteral("<=%1x").arg(g.limit);
            line += QStringLiteral(" %1 %2").arg(text, pass ? QStringLiteral("PASS") : QStringLiteral("MISS"))
                        .toStdString();
            (pass ? passes : misses).push_back(what.trimmed().toStdString() + "  " + text.toStdString());
        }
    }
};

// A prepared statement of the plain C API, for the bare figures.
class Bare {
public:
    Bare(sqlite3* db, const char* sql) : db_(db)
    {
        // When preparing fails SQLite sets the statement to null, so nothing leaks although a
        // throwing constructor skips the destructor.
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bare statement: ") + sqlite3_errmsg(db) + ": " + sql);
    }
    Bare(sqlite3* db, const QString& sql) : Bare(db, sql.toUtf8().constData()) {}
    ~Bare() { sqlite3_finalize(st_); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    Bare& text(int i, const QString& v)
    {
        const QByteArray b = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because b is gone when this
        // method returns. Parameter indexes start at 1.
        sqlite3_bind_text(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Bare& num(int i, sqlite3_int64 v)
    {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    bool step()
    {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(std::string("bare step: ") + sqlite3_errmsg(db_));
    }
    // Steps to the end, touching every column as a reader would.
    long long drain() { return drainRows(-1); }
    // Steps at most `limit` rows (all when negative), touching every column.
    long long drainRows(long long limit)
    {
        long long rows = 0;
        const int n = sqlite3_column_count(st_);
        // The limit is tested before stepping, so a limit of 100 steps exactly 100 times and does
        // not look for row 101. A negative limit is never equal to the count, so the statement
        // runs to its end.
        while (rows != limit && step()) {
            ++rows;
            for (int i = 0; i < n; ++i) {
                // Adding to the static counter gives the column reads a use. Text counts by its
                // length in bytes; anything else is read as an integer, NULL as 0.
                if (sqlite3_column_type(st_, i) == SQLITE_TEXT)
                    sink_ += size_t(sqlite3_column_bytes(st_, i));
                else
                    sink_ += size_t(sqlite3_column_int64(st_, i));
            }
        }
        return rows;
    }
    sqlite3_int64 int64(int i) const { return sqlite3_column_int64(st_, i); }
    sqlite3_stmt* get() const { return st_; }
    static size_t sink() { return sink_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    static inline size_t sink_ = 0;
};

inline void bareExec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied before it is freed; without one, the connection's last error is
        // used.
        std::string text = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw std::runtime_error("bare exec: " + text);
    }
}

} // namespace bench
