#include "store/KeysetReader.h"
#include "store/HotJournal.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sqlite3.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace store {

namespace {

// Rows between two looks at the other thread: small enough that the threads
// read little twice where they meet, large enough that the look costs nothing.
constexpr int BatchRows = 2048;
// Keys are kept in chunks of this many rows: blocks large enough to come
// from mmap, so that each goes back to the system the moment it is copied
// into the finished keyset, whichever thread freed it.
constexpr int ChunkRows = 65536;
sqlite3* openReadOnly(const QByteArray& path)
{
    ConfigureSqlite();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The same guards as the program's own connection: the file's views run
    // here too.
    GuardConnection(db);
    // One pass over the file, each page once: a cache beyond the pages on the
    // way down the tree would only cost memory.
    sqlite3_exec(db, "PRAGMA cache_size = -128", nullptr, nullptr, nullptr);
    return db;
}

// Keysets of a million keys are blocks of megabytes, and several grow at
// once while their threads read. glibc raises its mmap threshold each time
// such a block is freed, after which the next ones are carved from the heap,
// where blocks growing side by side leave holes the process keeps: large
// blocks come from mmap and go back to the system when freed.
void keepLargeBlocksOutOfTheHeap()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
#endif
}

} // namespace

KeysetReader::KeysetReader(Plan plan, std::function<void()> news) : plan_(std::move(plan)), news_(std::move(news))
{
    keepLargeBlocksOutOfTheHeap();
    if (plan_.backwardSql.isEmpty()) {
        half_[Backward].started = true;
        half_[Backward].finished = true;
    }
    threads_[Forward] = std::thread([this] { run(Forward); });
    if (!plan_.backwardSql.isEmpty())
        threads_[Backward] = std::thread([this] { run(Backward); });
}

KeysetReader::~KeysetReader()
{
    cancel_.store(true);
    {
        std::lock_guard lock(mutex_);
        for (Half& h : half_)
            if (h.db)
                sqlite3_interrupt(h.db);
    }
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
}

bool KeysetReader::doneLocked() const
{
    return half_[Forward].finished && half_[Backward].finished;
}

void KeysetReader::tell()
{
    if (!told_.exchange(true))
        news_();
}

void KeysetReader::run(Side side)
{
    Half& me = half_[side];
    const QByteArray& sql = side == Forward ? plan_.forwardSql : plan_.backwardSql;
    const int stride = plan_.stride;
    const int orderCount = int(plan_.orderDesc.size());

    sqlite3* db = openReadOnly(plan_.path);
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* orderSt = nullptr;
    if (db && sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        st = nullptr;
    if (st && !plan_.orderSql.isEmpty()
        && sqlite3_prepare_v2(db, plan_.orderSql.constData(), int(plan_.orderSql.size()), &orderSt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        me.db = db;
    }

    std::vector<qint64> batch;
    batch.reserve(size_t(BatchRows * stride));
    std::vector<qint64> last(static_cast<size_t>(stride), 0);
    bool first = true;
    int rc = st ? SQLITE_OK : SQLITE_CANTOPEN;
    QString failure;
    while (st && !cancel_.load(std::memory_order_relaxed)) {
        rc = sqlite3_step(st);
        if (first) {
            first = false;
            std::lock_guard lock(mutex_);
            me.started = rc == SQLITE_ROW || rc == SQLITE_DONE;
            changed_.notify_all();
        }
        if (rc == SQLITE_ROW) {
            for (int k = 0; k < stride; ++k)
                last[size_t(k)] = sqlite3_column_int64(st, k);
            batch.insert(batch.end(), last.begin(), last.end());
            if (batch.size() >= size_t(BatchRows * stride)) {
                // Read by key, once a batch: reading the order columns of
                // every row would cost the scan half as much again.
                OrderKey frontier;
                if (!orderSt) {
                    for (int i = 0; i < orderCount; ++i)
                        frontier.push_back(OrderValue::read(st, i));
                } else {
                    for (int k = 0; k < stride; ++k)
                        sqlite3_bind_int64(orderSt, k + 1, last[size_t(k)]);
                    if (sqlite3_step(orderSt) == SQLITE_ROW)
                        for (int i = 0; i < orderCount; ++i)
                            frontier.push_back(OrderValue::read(orderSt, i));
                    sqlite3_reset(orderSt);
                }
                if (frontier.size() != size_t(orderCount)) {
                    rc = SQLITE_ABORT;
                    failure = QStringLiteral("A row changed while the file was read.");
                    break;
                }
                if (publish(side, batch, last, std::move(frontier), false))
                    break;
            }
            continue;
        }
        if (rc == SQLITE_DONE)
            publish(side, batch, last, {}, true);
        else
            failure = QString::fromUtf8(sqlite3_errmsg(db));
        break;
    }
    sqlite3_finalize(st);
    sqlite3_finalize(orderSt);
    {
        std::lock_guard lock(mutex_);
        me.db = nullptr;
    }
    if (!db)
        failure = QStringLiteral("The file could not be opened a second time for reading.");
    sqlite3_close_v2(db);

    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        if (!me.finished && !cancel_.load()) {
            if (!me.started && side == Forward) {
                // Nothing read: the recordset goes on with its own statement.
                startFailed_ = true;
                cancel_.store(true);
                if (half_[Backward].db)
                    sqlite3_interrupt(half_[Backward].db);
            } else if (!me.started) {
                // The other end could not be read: the forward thread reads
                // to the end by itself.
                me.batches.clear();
                me.rows = 0;
            } else {
                if (!error_)
                    error_ = EngineError(rc, failure);
                cancel_.store(true);
                for (Half& h : half_)
                    if (h.db)
                        sqlite3_interrupt(h.db);
            }
        }
        me.finished = true;
        ++version_;
        // The thread that ends last puts the keys together, so the
        // recordset's thread only swaps them in.
        if (doneLocked() && !startFailed_ && !error_ && !assembled_)
            assembleLocked();
        ended = doneLocked() || startFailed_ || error_;
    }
    changed_.notify_all();
    if (ended)
        tell();
}

bool KeysetReader::publish(Side side, std::vector<qint64>& batch, const std::vector<qint64>& last,
                           OrderKey&& frontier, bool end)
{
    bool stop = end;
    {
        std::lock_guard lock(mutex_);
        Half& me = half_[side];
        const Half& other = half_[1 - side];
        if (!batch.empty()) {
            const size_t chunk = size_t(ChunkRows * plan_.stride);
            if (me.batches.empty() || me.batches.back().size() + batch.size() > chunk) {
                me.batches.emplace_back();
                me.batches.back().reserve(chunk);
            }
            me.batches.back().insert(me.batches.back().end(), batch.begin(), batch.end());
            me.rows += batch.size() / size_t(plan_.stride);
            batch.clear();
        }
        me.lastKey = last;
        if (end) {
            me.reachedEnd = true;
        } else {
            me.frontier = std::move(frontier);
            me.hasFrontier = true;
            if (other.reachedEnd) {
                stop = true;
            } else if (other.hasFrontier) {
                // Met: this thread's last row is one the other has read.
                const int c = CompareOrder(me.frontier, other.frontier, plan_.orderDesc);
                stop = side == Forward ? c >= 0 : c <= 0;
            }
        }
        if (stop)
            me.finished = true;
        ++version_;
    }
    changed_.notify_all();
    return stop;
}

void KeysetReader::assembleLocked()
{
    assembled_ = true;
    Half& fwd = half_[Forward];
    Half& bwd = half_[Backward];
    const size_t stride = size_t(plan_.stride);
    // The backward rows from the end down to the forward thread's last row,
    // which both read, are the rest, in reverse.
    size_t keep = bwd.rows;
    if (bwd.rows && fwd.rows) {
        bool met = false;
        size_t first = bwd.rows;
        // The meeting row lies within the last batch or two.
        for (size_t bi = bwd.batches.size(); bi-- > 0 && !met;) {
            const qint64* b = bwd.batches[bi].data();
            const size_t n = bwd.batches[bi].size() / stride;
            first -= n;
            for (size_t r = n; r-- > 0;) {
                if (std::equal(fwd.lastKey.begin(), fwd.lastKey.end(), b + r * stride)) {
                    keep = first + r;
                    met = true;
                    break;
                }
            }
        }
        if (!met) {
            error_ = EngineError(SQLITE_ABORT, QStringLiteral("The file changed while its rows were read."));
            return;
        }
    }
    complete_.reserve((fwd.rows + keep) * stride);
    for (std::vector<qint64>& b : fwd.batches) {
        complete_.insert(complete_.end(), b.begin(), b.end());
        std::vector<qint64>().swap(b);
    }
    size_t first = 0;
    std::vector<size_t> firstRow;
    for (const auto& b : bwd.batches) {
        firstRow.push_back(first);
        first += b.size() / stride;
    }
    for (size_t bi = bwd.batches.size(); bi-- > 0;) {
        const qint64* b = bwd.batches[bi].data();
        const size_t n = std::min(bwd.batches[bi].size() / stride, keep > firstRow[bi] ? keep - firstRow[bi] : 0);
        if (stride == 1) {
            complete_.insert(complete_.end(), std::make_reverse_iterator(b + n), std::make_reverse_iterator(b));
        } else {
            for (size_t r = n; r-- > 0;)
                complete_.insert(complete_.end(), b + r * stride, b + (r + 1) * stride);
        }
        std::vector<qint64>().swap(bwd.batches[bi]);
    }
    fwd.batches.clear();
    bwd.batches.clear();
}

bool KeysetReader::pinned()
{
    std::lock_guard lock(mutex_);
    const auto holds = [](const Half& h) { return h.started || h.finished; };
    return !startFailed_ && (error_ || (holds(half_[Forward]) && holds(half_[Backward])));
}

bool KeysetReader::failedToStart()
{
    std::lock_guard lock(mutex_);
    return startFailed_;
}

bool KeysetReader::take(std::vector<qint64>& keys)
{
    std::lock_guard lock(mutex_);
    seen_ = version_;
    if (handedOver_ || startFailed_)
        return handedOver_;
    if (error_) {
        handedOver_ = true;
        throw *error_;
    }
    if (!assembled_)
        return false;
    handedOver_ = true;
    // The rows the recordset read itself come first, the same rows: the file
    // could not change in between.
    if (keys.size() > complete_.size() || !std::equal(keys.begin(), keys.end(), complete_.begin()))
        throw EngineError(SQLITE_ABORT, QStringLiteral("The file changed while its rows were read."));
    keys.swap(complete_);
    std::vector<qint64>().swap(complete_);
    return true;
}

bool KeysetReader::peek(std::vector<qint64>& keys, size_t rows)
{
    std::lock_guard lock(mutex_);
    seen_ = version_;
    const size_t stride = size_t(plan_.stride);
    const size_t want = rows * stride;
    if (assembled_ || startFailed_ || error_ || half_[Forward].rows < rows || keys.size() >= want)
        return false;
    // The forward rows are rows 0, 1, ... of the keyset.
    size_t at = 0;
    for (const std::vector<qint64>& b : half_[Forward].batches) {
        const size_t have = keys.size();
        if (have >= want)
            break;
        if (at + b.size() > have) {
            const size_t from = have > at ? have - at : 0;
            const size_t to = std::min(b.size(), want - at);
            keys.insert(keys.end(), b.begin() + qint64(from), b.begin() + qint64(to));
        }
        at += b.size();
    }
    return true;
}

void KeysetReader::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return version_ != seen_ || assembled_ || error_ || startFailed_; });
}

} // namespace store
