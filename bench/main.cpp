// Quillon's benchmark: builds large vocabularies (cached) and prints, for each
// size, the time of the program's operations beside the bare SQLite statements
// doing the same work, in the same run.
//
//   quillon_bench [CACHE_DIR] [--sizes 10k,100k,1M] [--template vocab.mdn] [--no-window]
//   quillon_bench [CACHE_DIR] --window N --transfer-only   (import, export, print at N alone)
//   quillon_bench [CACHE_DIR] --sizes 1M,10M --adds-only   (the adds' figures alone, no window)
//
// Each size runs in a process of its own, so its peak memory is its own. The
// largest size up to a million is also opened in a real main window
// (offscreen) for every window figure; each larger size, for the opening and
// what follows it right away.
//
// Goals are printed at a million definitions, and past a million the
// opening's (first page, longest freeze, peak memory of the window).

#include "bench/generate.h"
#include "bench/history_bench.h"
#include "bench/measure.h"
#include "bench/store_bench.h"
#include "bench/transfer_bench.h"
#include "bench/window_bench.h"
#include "store/Engine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <cmath>
#include <cstdio>

#ifndef QUILLON_BENCH_TEMPLATE
#define QUILLON_BENCH_TEMPLATE ""
#endif
#ifndef QUILLON_BENCH_XDG
#define QUILLON_BENCH_XDG ""
#endif

namespace {

struct Options {
    QString cacheDir = QStringLiteral("/tmp/quillon-bench");
    QString templatePath = QString::fromUtf8(QUILLON_BENCH_TEMPLATE);
    QList<qint64> sizes = {10000, 100000, 1000000};
    QString childMode;   // "generate", "run" or "window"
    qint64 childSize = 0;
    bool window = true;
    bool openingOnly = false;   // the window child: the opening's figures only
    bool transferOnly = false;  // the window child: import, export and print only
    bool addsOnly = false;      // the store child: the adds' figures only
    bool ok = true;
};

qint64 parseSize(QString s)
{
    s = s.trimmed().toLower();
    qint64 factor = 1;
    if (s.endsWith(QLatin1Char('k'))) {
        factor = 1000;
        s.chop(1);
    } else if (s.endsWith(QLatin1Char('m'))) {
        factor = 1000000;
        s.chop(1);
    }
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    return ok && n > 0 ? n * factor : 0;
}

QString sizeName(qint64 n)
{
    if (n % 1000000 == 0)
        return QStringLiteral("%1M").arg(n / 1000000);
    if (n % 1000 == 0)
        return QStringLiteral("%1k").arg(n / 1000);
    return QString::number(n);
}

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&]() -> QString {
            if (i + 1 >= args.size()) {
                o.ok = false;
                return QString();
            }
            return args[++i];
        };
        if (a == QLatin1String("--sizes")) {
            o.sizes.clear();
            for (const QString& s : next().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const qint64 n = parseSize(s);
                if (!n)
                    o.ok = false;
                o.sizes << n;
            }
        } else if (a == QLatin1String("--template")) {
            o.templatePath = next();
        } else if (a == QLatin1String("--no-window")) {
            o.window = false;
        } else if (a == QLatin1String("--transfer-only")) {
            o.transferOnly = true;
        } else if (a == QLatin1String("--opening-only")) {
            o.openingOnly = true;
        } else if (a == QLatin1String("--adds-only")) {
            o.addsOnly = true;
            o.window = false;
        } else if (a == QLatin1String("--generate") || a == QLatin1String("--run")
                   || a == QLatin1String("--window")) {
            o.childMode = a.mid(2);
            o.childSize = parseSize(next());
        } else if (a.startsWith(QLatin1String("-"))) {
            o.ok = false;
        } else {
            o.cacheDir = a;
        }
    }
    return o;
}

int childGenerate(const Options& o)
{
    const bench::VocabularyFile v = bench::ensureVocabulary(o.templatePath, o.cacheDir, o.childSize);
    std::printf("%s: %lld headwords, %lld definitions, %s in %.1f s\n", qPrintable(v.path),
                static_cast<long long>(v.headwords), static_cast<long long>(v.definitions),
                v.built ? "built" : "cached, checked", v.seconds);
    return 0;
}

// The benchmark writes (adds, test steps), so it works on a fresh copy of
// the cached file, named after the process so that runs sharing the cache
// keep to their own copies. Removed when the run ends, however it ends.
struct WorkingCopy {
    QString path;   // empty when there is none
    ~WorkingCopy()
    {
        if (path.isEmpty())
            return;
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }
};

QString workingCopy(const Options& o)
{
    const QString cached = bench::cachedVocabulary(o.templatePath, o.cacheDir, o.childSize);
    if (cached.isEmpty()) {
        std::fprintf(stderr, "no cached vocabulary of %lld definitions\n", static_cast<long long>(o.childSize));
        return QString();
    }
    const QString work = QDir(o.cacheDir).filePath(
        QStringLiteral("work-%1-%2.mdb").arg(o.childSize).arg(QCoreApplication::applicationPid()));
    QFile::remove(work);
    if (!QFile::copy(cached, work)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(cached));
        return QString();
    }
    // A cached file made before the key check was stamped has every key
    // checked at its first opening, once: not what a daily opening costs
    // (the store's figures time that after another program's commit).
    try {
        store::Connection::open(work);
    } catch (const store::EngineError&) {
    }
    return work;
}

constexpr qint64 million = 1000000;

// The peak memory allowed: 80 MB up to a million definitions, under 400 MB
// past it.
bool rssMet(qint64 size)
{
    return size <= million ? bench::peakRssMb() <= 70 : bench::peakRssMb() < 400;
}

const char* rssGoalText(qint64 size)
{
    return size <= million ? "<=70MB" : "<400MB";
}

// The goal tally of one child run, with the peak-memory goal added.
void printGoals(bench::Report& report, const char* what, const char* rssWhat, qint64 size)
{
    if (!report.goalsApply)
        return;
    if (rssWhat) {
        const std::string rssGoal = std::string(rssWhat) + "  " + rssGoalText(size);
        (rssMet(size) ? report.passes : report.misses).push_back(rssGoal);
    }
    std::printf("\n  %s at %s: %zu met, %zu missed\n", what, qPrintable(sizeName(size)), report.passes.size(),
                report.misses.size());
    for (const std::string& m : report.misses)
        std::printf("    MISS  %s\n", m.c_str());
}

// The machine's noise: one fixed bare statement (SQLite counting to a million
// in memory, no file) timed at a child's start and again at its end. Where the
// two differ by more than a goal's margin, that run's figures say little.
double noiseFigure()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const bench::Sample s = bench::measure([&] {
        bench::Bare st(db, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
                           "SELECT sum(x) FROM c");
        st.step();
    }, 300, 5);
    sqlite3_close(db);
    return s.ms;
}

void printNoise(double before, double after)
{
    const double spread = before > 0 ? 100.0 * std::abs(after - before) / before : 0;
    std::printf("\n     machine noise: the same bare figure at the start and at the end: %.1f ms, %.1f ms (%.0f %% apart)\n",
                before, after, spread);
}

int childWindow(const Options& o)
{
    const double noiseBefore = noiseFigure();
    const WorkingCopy copy{workingCopy(o)};
    const QString& work = copy.path;
    if (work.isEmpty())
        return 1;
    bench::Report report;
    report.goalsApply = o.openingOnly ? o.childSize >= million : o.childSize == million;
    std::printf("\n==================== %s definitions in the main window%s\n", qPrintable(sizeName(o.childSize)),
                o.openingOnly ? " (the opening and what follows it)" : "");
    if (!o.transferOnly)
        bench::runWindowBench(work, report, o.openingOnly);
    if (!o.openingOnly)
        bench::runTransferBench(work, o.templatePath, report);
    std::printf("     peak RSS of the window process: %.1f MB", bench::peakRssMb());
    if (report.goalsApply)
        std::printf("  %s %s", rssGoalText(o.childSize), rssMet(o.childSize) ? "PASS" : "MISS");
    std::printf("\n");
    printNoise(noiseBefore, noiseFigure());
    printGoals(report, "window goals", "peak RSS of the window process", o.childSize);
    std::fflush(stdout);
    return 0;
}

int childRun(const Options& o)
{
    const WorkingCopy copy{workingCopy(o)};
    const QString& work = copy.path;
    if (work.isEmpty())
        return 1;
    const double noiseBefore = noiseFigure();
    bench::Report report;
    report.goalsApply = o.childSize == million;
    std::printf("\n==================== %s definitions (%s)\n", qPrintable(sizeName(o.childSize)), qPrintable(work));
    std::printf("  %-50s %13s %13s %8s\n", "operation", "Quillon", "bare SQLite", "ratio");
    const auto t0 = bench::Clock::now();
    bench::runStoreBench(work, o.childSize, report, o.addsOnly);
    if (!o.addsOnly)
        bench::runHistoryBench(work, report);
    // The bare figures' own vectors (the merged index scans build some 50 MB)
    // count here too: the program's own peak is the window process's.
    std::printf("\n  peak RSS, the bare statements' memory included: %.1f MB", bench::peakRssMb());
    std::printf("   (run took %.1f s)\n", bench::msSince(t0) / 1000.0);
    printNoise(noiseBefore, noiseFigure());
    printGoals(report, "goals", nullptr, o.childSize);
    std::fflush(stdout);
    return 0;
}

int runChild(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForStarted())
        return 1;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Options o = parse(args);
    // The bare statements run with the program's own SQLite settings.
    store::ConfigureSqlite();
    // The window figures run headless, with settings of their own.
    std::unique_ptr<QTemporaryDir> settingsHome;
    if (o.childMode == QLatin1String("window")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        settingsHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsHome->path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(settingsHome->path()));
        if (*QUILLON_BENCH_XDG)
            qputenv("XDG_CONFIG_DIRS", QUILLON_BENCH_XDG);
    }
    std::unique_ptr<QCoreApplication> app;
    if (o.childMode == QLatin1String("window"))
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    if (!o.ok) {
        std::fprintf(stderr, "usage: quillon_bench [CACHE_DIR] [--sizes 10k,100k,1M] [--template vocab.mdn] [--no-window]\n");
        return 2;
    }
    if (o.templatePath.isEmpty() || !QFile::exists(o.templatePath)) {
        std::fprintf(stderr, "no template at '%s' (give --template)\n", qPrintable(o.templatePath));
        return 2;
    }
    try {
        if (o.childMode == QLatin1String("generate"))
            return childGenerate(o);
        if (o.childMode == QLatin1String("run"))
            return childRun(o);
        if (o.childMode == QLatin1String("window"))
            return childWindow(o);
    } catch (const store::EngineError& e) {
        std::fprintf(stderr, "engine error %d: %s\n", e.number, qPrintable(e.description));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }

    std::printf("Quillon benchmark; SQLite %s; cache %s\n", sqlite3_libversion(), qPrintable(o.cacheDir));
    std::printf("Times are medians of repeated runs (n = runs) on a steady clock, warm file cache.\n"
                "Bare figures use the plain C API on the same connection (prepare + step each time).\n");
    std::fflush(stdout);
    int rc = 0;
    const QStringList common = {o.cacheDir, QStringLiteral("--template"), o.templatePath};
    for (qint64 n : o.sizes) {
        if (runChild(QStringList{QStringLiteral("--generate"), QString::number(n)} + common) != 0
            || runChild(QStringList{QStringLiteral("--run"), QString::number(n)} + common
                        + (o.addsOnly ? QStringList{QStringLiteral("--adds-only")} : QStringList())) != 0)
            rc = 1;
    }
    if (o.window && !o.sizes.isEmpty()) {
        qint64 every = 0;
        QList<qint64> larger;
        for (qint64 n : o.sizes) {
            if (n <= million)
                every = std::max(every, n);
            else if (!larger.contains(n))
                larger << n;
        }
        std::sort(larger.begin(), larger.end());
        if (every && runChild(QStringList{QStringLiteral("--window"), QString::number(every)} + common) != 0)
            rc = 1;
        for (qint64 n : larger)
            if (runChild(QStringList{QStringLiteral("--window"), QString::number(n), QStringLiteral("--opening-only")}
                         + common) != 0)
                rc = 1;
    }
    return rc;
}
