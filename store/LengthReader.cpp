/*
 * Runs one worker thread on its own read-only connection: it first reads the row total and the
 * last keys, then answers queued placements one at a time. Answers gather in ready_ until take()
 * moves them out, and news_ is called on the worker after each publish. mutex_ guards the queue,
 * the gathered answers, the state flags and db_, while total_ belongs to the worker alone. The
 * count has to come first, because a placement works out its position from total_.
 */
#include "store/LengthReader.h"
#include "store/Connection.h"
#include "store/ConnectionGuard.h"
#include "store/KeysetPlanner.h"
#include "store/StoredLength.h"

#include <algorithm>
#include <chrono>
#include <sqlite3.h>

namespace store {

namespace {

std::atomic<quint64> countsRun_{0};

// A statement that finalizes itself, on the thread's connection.
class Stmt {
public:
    Stmt(sqlite3* db, const QByteArray& sql)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st_, nullptr) != SQLITE_OK) {
            // Finalizing null does nothing; a failed prepare leaves st_ null, which callers test
            // through operator bool.
            sqlite3_finalize(st_);
            st_ = nullptr;
        }
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

private:
    sqlite3_stmt* st_ = nullptr;
};

sqlite3* openReadOnly(const QByteArray& path, std::atomic<bool>& cancel)
{
    ConfigureSqlite();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, which has to be closed.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The same guards as the program's own connection, and no cache beyond
    // the pages on the way down the index.
    GuardConnection(db);
    sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    // A statement begun after the reader was told to stop stops too.
    sqlite3_progress_handler(
        db, 1000, [](void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; }, &cancel);
    return db;
}

// Every key the statement lists; false when it failed.
bool readKeys(sqlite3_stmt* st, std::vector<qint64>& out)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.push_back(sqlite3_column_int64(st, 0));
    // Keys read before an error stay in `out`, so a caller has to drop them on false.
    return rc == SQLITE_DONE;
}

// One read transaction: every statement of an answer sees one state of the file.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db) : db_(db)
    {
        // A plain BEGIN is deferred: the snapshot is fixed by the first read after it, not here.
        ok_ = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadTransaction()
    {
        if (ok_)
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    bool ok() const { return ok_; }

private:
    sqlite3* db_;
    bool ok_ = false;
};

} // namespace

LengthReader::LengthReader(Plan plan, std::function<void()> news) : plan_(std::move(plan)), news_(std::move(news))
{
    thread_ = std::thread([this] { run(); });
}

LengthReader::~LengthReader()
{
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // wait condition and going to sleep. The same lock keeps db_ open during the interrupt,
        // since run() clears it before closing.
        std::lock_guard lock(mutex_);
        cancel_.store(true);
        if (db_)
            sqlite3_interrupt(db_);
    }
    changed_.notify_all();
    thread_.join();
}

void LengthReader::place(const OrderKey& order, int around)
{
    {
        std::lock_guard lock(mutex_);
        // After a failure no worker is left to answer, so the request is dropped.
        if (failed_)
            return;
        asks_.push_back({order, around});
    }
    changed_.notify_all();
}

bool LengthReader::take(News& out)
{
    std::lock_guard lock(mutex_);
    if (!hasNews_)
        return false;
    // A total of -1 means this batch brought none, so the caller's earlier total stays; runs are
    // appended to those already in `out`.
    if (ready_.total >= 0)
        out.total = ready_.total;
    out.failed = out.failed || ready_.failed;
    for (Run& r : ready_.runs)
        out.runs.push_back(std::move(r));
    ready_ = News();
    hasNews_ = false;
    return true;
}

bool LengthReader::idle()
{
    std::lock_guard lock(mutex_);
    // busy_ covers the request that has left the queue but is not yet answered.
    return failed_ || (counted_ && asks_.empty() && !busy_);
}

void LengthReader::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || (counted_ && asks_.empty() && !busy_); });
}

bool LengthReader::waitUntilIdleFor(int ms)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                             [this] { return failed_ || (counted_ && asks_.empty() && !busy_); });
}

void LengthReader::waitUntilCounted()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || counted_; });
}

void LengthReader::publish(News&& n)
{
    {
        std::lock_guard lock(mutex_);
        if (n.total >= 0)
            ready_.total = n.total;
        if (n.failed) {
            ready_.failed = true;
            failed_ = true;
        }
        for (Run& r : n.runs)
            ready_.runs.push_back(std::move(r));
        if (n.total >= 0)
            counted_ = true;
        hasNews_ = true;
    }
    changed_.notify_all();
    // Called with the mutex released, so the callback may call take() without a deadlock.
    news_();
}

void LengthReader::run()
{
    sqlite3* db = openReadOnly(plan_.path, cancel_);
    {
        std::lock_guard lock(mutex_);
        db_ = db;
    }
    // The flag is tested again because a stop that came before db_ was set had no connection to
    // interrupt.
    bool ok = db && !cancel_.load() && count(db);
    while (ok) {
        Ask ask;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return cancel_.load() || !asks_.empty(); });
            if (cancel_.load())
                break;
            ask = asks_.front();
            asks_.erase(asks_.begin());
            // Set under the same lock as the removal, so a waiter cannot see an empty queue and
            // take the reader for idle.
            busy_ = true;
        }
        ok = placeOne(db, ask);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
    // A reader told to stop ends without announcing a failure.
    if (!ok && !cancel_.load()) {
        News n;
        n.failed = true;
        publish(std::move(n));
    }
    {
        std::lock_guard lock(mutex_);
        db_ = nullptr;
        // Set after a stop as well, so that anyone still waiting is released.
        failed_ = true;
    }
    changed_.notify_all();
    sqlite3_close_v2(db);
}

quint64 LengthReader::countsRun()
{
    return countsRun_.load();
}

bool LengthReader::count(sqlite3* db)
{
    News n;
    {
        // Declared before the statements, so they are finalized before its destructor commits.
        ReadTransaction tx(db);
        Stmt tail(db, plan_.tailSql);
        if (!tx.ok() || !tail)
            return false;
        Run last;
        sqlite3_bind_int(tail.get(), 1, plan_.tailRows);
        if (!readKeys(tail.get(), last.keys))
            return false;
        // The tail's read holds the file until the transaction ends: the
        // counter read now is the file the tail came from.
        if (plan_.storedTotal >= 0 && FileChangeCounter(db) == plan_.storedAt) {
            n.total = plan_.storedTotal;
        } else {
            Stmt total(db, plan_.countSql);
            // Raised before the step, so a count that fails is included.
            countsRun_.fetch_add(1);
            if (!total || sqlite3_step(total.get()) != SQLITE_ROW)
                return false;
            n.total = sqlite3_column_int64(total.get(), 0);
        }
        std::reverse(last.keys.begin(), last.keys.end());
        // The reversed tail ends at the last row: with 5000 rows and 1024 keys it starts at 3976,
        // and with 300 rows and 300 keys at 0.
        last.start = n.total - qint64(last.keys.size());
        if (last.start < 0)
            return false;
        n.runs.push_back(std::move(last));
    }
    // Stored before the answer is announced; the block above has already ended the transaction, so
    // the callback does not prolong the read.
    total_ = n.total;
    publish(std::move(n));
    return true;
}

bool LengthReader::placeOne(sqlite3* db, const Ask& ask)
{
    const int k = int(ask.order.size());
    News n;
    {
        ReadTransaction tx(db);
        Stmt after(db, plan_.afterSql), from(db, plan_.fromSql), before(db, plan_.beforeSql);
        if (!tx.ok() || !after || !from || !before)
            return false;
        for (int i = 0; i < k; ++i) {
            BindOrderValue(after.get(), i + 1, ask.order[size_t(i)]);
            BindOrderValue(from.get(), i + 1, ask.order[size_t(i)]);
            BindOrderValue(before.get(), i + 1, ask.order[size_t(i)]);
        }
        sqlite3_bind_int(from.get(), k + 1, ask.around);
        sqlite3_bind_int(before.get(), k + 1, ask.around);
        if (sqlite3_step(after.get()) != SQLITE_ROW)
            return false;
        const qint64 atOrAfter = sqlite3_column_int64(after.get(), 0);
        std::vector<qint64> head, rest;
        if (!readKeys(before.get(), head) || !readKeys(from.get(), rest))
            return false;
        std::reverse(head.begin(), head.end());
        Run run;
        // With a total of 1000 and 400 rows at or after the key, the row's position is 600; 50
        // keys before it move the start to 550. A negative result means total_ no longer fits the
        // file, and the reading fails.
        run.start = total_ - atOrAfter - qint64(head.size());
        if (run.start < 0)
            return false;
        run.keys = std::move(head);
        // `rest` begins at the asked position, so both halves join without a gap.
        run.keys.insert(run.keys.end(), rest.begin(), rest.end());
        n.runs.push_back(std::move(run));
    }
    publish(std::move(n));
    return true;
}

} // namespace store
