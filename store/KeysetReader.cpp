#include "store/KeysetReader.h"
#include "store/HotJournal.h"

#include <QString>

#include <algorithm>
#include <random>
#include <sqlite3.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace store {

namespace {

// Rows a thread reads between two hand-overs: small enough that a caller
// waiting for a row is not kept long, large enough that the lock costs nothing.
constexpr int BatchRows = 2048;
// Keys are kept in chunks of at most this many rows: blocks large enough to
// come from mmap, so that each goes back to the system the moment it is
// copied into the finished keyset, whichever thread freed it.
constexpr size_t ChunkRows = 65536;
// Below this many keys (as the key's span guesses them) two threads are
// enough: more would cost more to start than they save.
constexpr qint64 LargeSpan = 32768;
// Pieces per thread: enough that a piece larger than the rest does not keep
// the others waiting long.
constexpr int PiecesPerThread = 4;
// Sampled keys per piece, whose order values mark where the pieces start.
constexpr int SamplesPerPiece = 8;
// For a statement not yet stepped: its first step is the piece's seek.
constexpr int NotStepped = -1;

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

// SQLite answers the statement by seeking in an index and walking it in the
// statement's order: no scan of everything before the start, no sort. A piece
// read any other way would cost as much as reading all of them.
bool seeksInOrder(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &st, nullptr) != SQLITE_OK)
        return false;
    bool first = true, ok = true;
    while (ok && sqlite3_step(st) == SQLITE_ROW) {
        const char* d = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        const QByteArray detail(d ? d : "");
        if (first && !detail.startsWith("SEARCH "))
            ok = false;
        if (detail.contains("TEMP B-TREE"))
            ok = false;
        first = false;
    }
    sqlite3_finalize(st);
    return ok && !first;
}

void bindValue(sqlite3_stmt* st, int i, const OrderValue& v)
{
    switch (v.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, i, v.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, i, v.d); break;
    case SQLITE_TEXT: sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(st, i);
    }
}

} // namespace

KeysetReader::KeysetReader(Plan plan, std::function<void()> news) : plan_(std::move(plan)), news_(std::move(news))
{
    keepLargeBlocksOutOfTheHeap();
    ticket_.serial = ReadGate::instance().nextSerial();
    const bool inPieces = !plan_.source.isEmpty() && plan_.stride == 1 && plan_.threads >= 2;
    const int threads = inPieces ? plan_.threads : 1;
    pieces_.push_back(std::make_unique<Piece>());
    if (!inPieces) {
        planned_ = true;
        stopKnown_ = true;
    }
    workers_.resize(size_t(threads));
    threads_.resize(size_t(threads));
    for (Worker& w : workers_)
        w.finished = true;
    std::lock_guard lock(mutex_);
    startWorkerLocked(0);
    if (inPieces)
        startWorkerLocked(1);
}

KeysetReader::~KeysetReader()
{
    {
        std::lock_guard lock(mutex_);
        cancelLocked();
    }
    changed_.notify_all();
    // No thread starts another once the reading is cancelled.
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
}

void KeysetReader::startWorkerLocked(int w)
{
    workers_[size_t(w)].finished = false;
    threads_[size_t(w)] = std::thread([this, w] { run(w); });
}

void KeysetReader::cancelLocked()
{
    cancel_.store(true);
    ticket_.cancelled.store(true);
    interruptAllLocked();
    ReadGate::instance().wake();
}

KeysetReader::Outcome KeysetReader::readGated(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start,
                                              bool hasStop, qint64 stop)
{
    ReadGate& gate = ReadGate::instance();
    if (!gate.enter(ticket_))
        return Outcome::Stopped;
    const Outcome out = readPiece(st, index, rc, failedRc, start, hasStop, stop);
    gate.leave();
    return out;
}

void KeysetReader::interruptAllLocked()
{
    for (Worker& w : workers_)
        if (w.db)
            sqlite3_interrupt(w.db);
}

void KeysetReader::tell()
{
    if (!told_.exchange(true))
        news_();
}

void KeysetReader::run(int w)
{
    sqlite3* db = openReadOnly(plan_.path);
    {
        std::lock_guard lock(mutex_);
        workers_[size_t(w)].db = db;
    }
    // The read transaction keeps the file's shared lock from the first read
    // to the last piece, so no commit can come between two pieces.
    sqlite3_stmt* forward = nullptr;
    bool started = false;
    int rc = SQLITE_CANTOPEN;
    if (db && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (w == 0) {
            if (sqlite3_prepare_v2(db, plan_.forwardSql.constData(), int(plan_.forwardSql.size()), &forward, nullptr)
                == SQLITE_OK) {
                rc = sqlite3_step(forward);
                started = rc == SQLITE_ROW || rc == SQLITE_DONE;
            }
        } else {
            started = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    {
        std::lock_guard lock(mutex_);
        workers_[size_t(w)].started = started;
        if (!started && w == 0 && !cancel_.load()) {
            // Nothing read: the recordset goes on with its own statement.
            startFailed_ = true;
            cancelLocked();
        }
        if (!started && w == 1)
            planned_ = true;   // no pieces: the first thread reads them all
        ++version_;
    }
    changed_.notify_all();

    Outcome out = Outcome::Read;
    int failedRc = SQLITE_OK;
    QString failure = db ? QString() : QStringLiteral("The file could not be opened a second time for reading.");
    const auto noteFailure = [&] {
        if (out == Outcome::Failed)
            failure = QString::fromUtf8(sqlite3_errmsg(db));
    };
    if (started && !cancel_.load()) {
        if (w == 0) {
            out = readGated(forward, 0, rc, failedRc);
            noteFailure();
        } else if (w == 1) {
            std::vector<std::unique_ptr<Piece>> more;
            bool large = false;
            planPieces(db, more, large);
            {
                std::lock_guard lock(mutex_);
                if (!wholeRead_) {
                    for (auto& p : more)
                        pieces_.push_back(std::move(p));
                    // The others join while this thread holds the file.
                    if (large && pieces_.size() > 2 && !cancel_.load())
                        for (int extra = 2; extra < int(workers_.size()); ++extra)
                            startWorkerLocked(extra);
                }
                planned_ = true;
                ++version_;
            }
            changed_.notify_all();
        }
        const QByteArray pieceSql = "SELECT " + plan_.key + " FROM " + plan_.source + " WHERE " + plan_.firstOrder
                                    + " >= ?1 ORDER BY " + plan_.orderBy;
        sqlite3_stmt* pieceSt = nullptr;
        while (out == Outcome::Read && !cancel_.load()) {
            size_t index = 0;
            OrderValue from;
            qint64 start = 0, stop = 0;
            bool hasStop = false;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return planned_ || wholeRead_ || cancel_.load(); });
                if (cancel_.load() || nextPiece_ >= pieces_.size())
                    break;
                index = nextPiece_++;
                from = pieces_[index]->from;
                start = pieces_[index]->start;
                hasStop = index + 1 < pieces_.size();
                if (hasStop)
                    stop = pieces_[index + 1]->start;
            }
            if (!pieceSt
                && sqlite3_prepare_v2(db, pieceSql.constData(), int(pieceSql.size()), &pieceSt, nullptr) != SQLITE_OK) {
                out = Outcome::Failed;
                failedRc = sqlite3_errcode(db);
                noteFailure();
                break;
            }
            bindValue(pieceSt, 1, from);
            // The piece's first step is its seek: it too waits for a slot.
            out = readGated(pieceSt, index, NotStepped, failedRc, start, hasStop, stop);
            noteFailure();
            sqlite3_reset(pieceSt);
        }
        sqlite3_finalize(pieceSt);
    }
    sqlite3_finalize(forward);
    {
        std::lock_guard lock(mutex_);
        // Pieces that do not join up would mean SQLite compared the first
        // order column unlike it orders it: the rows read so far stay, as
        // after any failed read.
        if (out == Outcome::Mismatch && !cancel_.load()) {
            if (!error_)
                error_ = EngineError(SQLITE_ABORT, QStringLiteral("The file's rows could not be read in order."));
            cancelLocked();
        }
        if (started && out == Outcome::Failed && !cancel_.load()) {
            if (!error_)
                error_ = EngineError(failedRc, failure);
            cancelLocked();
        }
        workers_[size_t(w)].db = nullptr;
    }
    if (db)
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);

    bool ended = false;
    std::vector<std::unique_ptr<Piece>> read;
    {
        std::lock_guard lock(mutex_);
        workers_[size_t(w)].finished = true;
        ++version_;
        const bool all = std::all_of(workers_.begin(), workers_.end(), [](const Worker& x) { return x.finished; });
        // The thread that ends last puts the keys together, so the
        // recordset's thread only swaps them in; and outside the lock, so
        // that it never waits for ten million keys to be copied.
        if (all && !startFailed_ && !error_ && !cancel_.load())
            read.swap(pieces_);
        ended = startFailed_ || error_ || (all && read.empty());
    }
    if (!read.empty()) {
        std::vector<qint64> keys = assemble(read);
        std::lock_guard lock(mutex_);
        complete_.swap(keys);
        assembled_ = true;
        ++version_;
        ended = true;
    }
    changed_.notify_all();
    if (ended)
        tell();
}

void KeysetReader::planPieces(sqlite3* db, std::vector<std::unique_ptr<Piece>>& out, bool& large)
{
    const QByteArray pieceSql = "SELECT " + plan_.key + " FROM " + plan_.source + " WHERE " + plan_.firstOrder
                                + " >= ?1 ORDER BY " + plan_.orderBy + " LIMIT 1";
    const QByteArray sampleSql = "SELECT " + plan_.firstOrder + " FROM " + plan_.source + " WHERE " + plan_.key
                                 + " >= ?1 ORDER BY " + plan_.key + " LIMIT 1";
    if (!seeksInOrder(db, pieceSql) || !seeksInOrder(db, sampleSql))
        return;
    qint64 ends[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QByteArray sql = "SELECT " + plan_.key + " FROM " + plan_.source + " ORDER BY " + plan_.key
                               + (i ? " DESC" : "") + " LIMIT 1";
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK
                  && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER;
        if (ok)
            ends[i] = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (!ok)
            return;
    }
    if (ends[1] < ends[0])
        return;
    const quint64 span = quint64(ends[1]) - quint64(ends[0]);
    large = span >= quint64(LargeSpan);
    // A small source is still read in two pieces, so the way pieces join is
    // the same at every size.
    const int pieces = large ? PiecesPerThread * int(workers_.size()) : 2;

    // Keys drawn at random over their span, whose rows' first order values,
    // sorted, mark pieces of about one size.
    std::vector<OrderValue> samples;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sampleSql.constData(), int(sampleSql.size()), &st, nullptr) != SQLITE_OK)
            return;
        std::mt19937_64 random(0x5eedULL ^ span);
        for (int s = 0; s < pieces * SamplesPerPiece && !cancel_.load(); ++s) {
            sqlite3_bind_int64(st, 1, qint64(quint64(ends[0]) + random() % (span + 1)));
            // NULL sorts first and matches no bound: its rows are the first piece's.
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
                samples.push_back(OrderValue::read(st, 0));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    std::sort(samples.begin(), samples.end(),
              [](const OrderValue& a, const OrderValue& b) { return OrderValue::compare(a, b) < 0; });
    sqlite3_stmt* st = nullptr;
    if (samples.empty() || sqlite3_prepare_v2(db, pieceSql.constData(), int(pieceSql.size()), &st, nullptr) != SQLITE_OK)
        return;
    const OrderValue* last = nullptr;
    for (int j = 1; j < pieces && !cancel_.load(); ++j) {
        const OrderValue& v = samples[size_t(j) * samples.size() / size_t(pieces)];
        if (last && OrderValue::compare(*last, v) == 0)
            continue;
        last = &v;
        bindValue(st, 1, v);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 start = sqlite3_column_int64(st, 0);
            if (out.empty() || out.back()->start != start) {
                out.push_back(std::make_unique<Piece>());
                out.back()->from = v;
                out.back()->start = start;
            }
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

KeysetReader::Outcome KeysetReader::readPiece(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start,
                                              bool hasStop, qint64 stop)
{
    const size_t stride = size_t(plan_.stride);
    std::vector<qint64> batch;
    batch.reserve(BatchRows * stride);
    bool first = index > 0;
    if (rc == NotStepped)
        rc = sqlite3_step(st);
    for (;;) {
        if (rc == SQLITE_ROW) {
            if (stride == 1) {
                const qint64 k = sqlite3_column_int64(st, 0);
                // A piece starts at the key the plan found for it and ends
                // where the next one starts; anything else and the pieces
                // would not join up.
                if (first && k != start)
                    return Outcome::Mismatch;
                first = false;
                if (hasStop && k == stop)
                    return publish(index, batch, Edge::Met, hasStop, stop);
                batch.push_back(k);
            } else {
                for (size_t c = 0; c < stride; ++c)
                    batch.push_back(sqlite3_column_int64(st, int(c)));
            }
            if (batch.size() >= BatchRows * stride) {
                const Outcome o = publish(index, batch, Edge::Middle, hasStop, stop);
                if (o != Outcome::Going)
                    return o;
            }
        } else if (rc == SQLITE_DONE) {
            if (first)
                return Outcome::Mismatch;
            return publish(index, batch, Edge::End, hasStop, stop);
        } else {
            failedRc = rc;
            return Outcome::Failed;
        }
        if (cancel_.load(std::memory_order_relaxed))
            return Outcome::Stopped;
        rc = sqlite3_step(st);
    }
}

KeysetReader::Outcome KeysetReader::publish(size_t index, std::vector<qint64>& batch, Edge edge, bool& hasStop,
                                            qint64& stop)
{
    Outcome result = Outcome::Going;
    {
        std::lock_guard lock(mutex_);
        if (cancel_.load())
            return Outcome::Stopped;
        Piece& p = *pieces_[index];
        if (!batch.empty()) {
            if (p.chunks.empty() || p.chunks.back().size() + batch.size() > ChunkRows * size_t(plan_.stride)) {
                // Reserved whole: pages not written to cost no memory, and the
                // chunk never moves.
                p.chunks.emplace_back();
                p.chunks.back().reserve(ChunkRows * size_t(plan_.stride));
            }
            p.chunks.back().insert(p.chunks.back().end(), batch.begin(), batch.end());
            p.rows += batch.size() / size_t(plan_.stride);
            batch.clear();
            if (plan_.maxRows) {
                size_t total = 0;
                for (const auto& q : pieces_)
                    total += q->rows;
                if (total > plan_.maxRows) {
                    // The recordset says which query and why.
                    if (!error_)
                        error_ = EngineError(errOverBudget, QStringLiteral("More rows than the cap."));
                    cancelLocked();
                    return Outcome::Stopped;
                }
            }
        }
        if (index == 0 && !stopKnown_ && planned_) {
            // The pieces are planned: the first one ends where the second
            // starts, which this thread may have read past already.
            stopKnown_ = true;
            if (pieces_.size() > 1) {
                hasStop = true;
                stop = pieces_[1]->start;
                if (trimAtLocked(p, stop))
                    result = Outcome::Read;
            }
        }
        if (result == Outcome::Going && edge == Edge::Met)
            result = Outcome::Read;
        if (result == Outcome::Going && edge == Edge::End)
            result = hasStop ? Outcome::Mismatch : Outcome::Read;
        if (result == Outcome::Read) {
            p.done = true;
            // Read to the end before any other piece was planned: there is
            // nothing left for them.
            if (index == 0 && !stopKnown_)
                wholeRead_ = stopKnown_ = true;
        }
        ++version_;
    }
    changed_.notify_all();
    return result;
}

bool KeysetReader::trimAtLocked(Piece& p, qint64 key)
{
    size_t row = 0;
    for (size_t c = 0; c < p.chunks.size(); ++c) {
        const auto it = std::find(p.chunks[c].begin(), p.chunks[c].end(), key);
        if (it != p.chunks[c].end()) {
            p.chunks[c].erase(it, p.chunks[c].end());
            p.chunks.resize(c + 1);
            p.rows = row + p.chunks[c].size();
            return true;
        }
        row += p.chunks[c].size();
    }
    return false;
}

std::vector<qint64> KeysetReader::assemble(std::vector<std::unique_ptr<Piece>>& pieces)
{
    size_t total = 0;
    for (const auto& p : pieces)
        for (const auto& c : p->chunks)
            total += c.size();
    std::vector<qint64> keys;
    keys.reserve(total);
    for (auto& p : pieces) {
        for (auto& c : p->chunks) {
            keys.insert(keys.end(), c.begin(), c.end());
            std::vector<qint64>().swap(c);
        }
    }
    pieces.clear();
    return keys;
}

bool KeysetReader::pinned()
{
    std::lock_guard lock(mutex_);
    if (startFailed_)
        return false;
    return error_ || std::all_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.started || w.finished; });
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
    const size_t want = rows * size_t(plan_.stride);
    if (assembled_ || startFailed_ || error_ || keys.size() >= want)
        return false;
    // The rows from the start: every piece read whole, then the one being
    // read. A first piece read past its end holds the next one's first rows,
    // the same rows in the same order.
    size_t have = 0;
    for (const auto& p : pieces_) {
        have += p->rows;
        if (!p->done)
            break;
    }
    if (have < rows)
        return false;
    size_t at = 0;
    for (const auto& p : pieces_) {
        for (const std::vector<qint64>& c : p->chunks) {
            const size_t got = keys.size();
            if (got >= want)
                return true;
            if (at + c.size() > got) {
                const size_t from = got > at ? got - at : 0;
                const size_t to = std::min(c.size(), want - at);
                keys.insert(keys.end(), c.begin() + qint64(from), c.begin() + qint64(to));
            }
            at += c.size();
        }
        if (!p->done)
            break;
    }
    return true;
}

void KeysetReader::wait()
{
    // Someone waits for these keys: their pieces go before those of readers
    // nobody waits for yet.
    if (!ticket_.waited.exchange(true))
        ReadGate::instance().wake();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return version_ != seen_ || assembled_ || error_ || startFailed_; });
}

} // namespace store
