#include "store/KeysetReader.h"
#include "store/ConnectionGuard.h"
#include "store/KeysetPlanner.h"

#include <QString>

#include <algorithm>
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

// The readers' connections are closed by now: the pages they freed, in the
// heap glibc gives each new thread (some thirty at an opening, 7 MB at a
// million rows), go back to the system rather than wait for the next opening.
void giveBackFreedPages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

KeysetReader::KeysetReader(Plan plan, std::function<void()> news) : plan_(std::move(plan)), news_(std::move(news))
{
    keepLargeBlocksOutOfTheHeap();
    ticket_.serial = ReadGate::instance().nextSerial();
    const bool inPieces = !plan_.source.isEmpty() && plan_.stride == 1 && plan_.threads >= 2;
    const int threads = inPieces ? plan_.threads : 1;
    queue_.pieces.push_back(std::make_unique<Piece>());
    if (!inPieces) {
        queue_.planned = true;
        queue_.stopKnown = true;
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
                                              bool hasStop, qint64 stop, bool checkStart, bool lastPart)
{
    ReadGate& gate = ReadGate::instance();
    if (!gate.enter(ticket_))
        return cancel_.load() ? Outcome::Stopped : Outcome::Paused;
    const Outcome out = readPiece(st, index, rc, failedRc, start, hasStop, stop, checkStart, lastPart);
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

KeysetReader::Role KeysetReader::roleOf(int w)
{
    return w == 0 ? Role::Forward : w == 1 ? Role::Planner : Role::PieceReader;
}

std::optional<KeysetReader::Assignment> KeysetReader::PieceQueue::takeLocked()
{
    if (next >= pieces.size())
        return std::nullopt;
    Assignment a;
    a.index = next++;
    a.from = pieces[a.index]->from;
    a.start = pieces[a.index]->start;
    a.hasStop = a.index + 1 < pieces.size();
    if (a.hasStop)
        a.stop = pieces[a.index + 1]->start;
    return a;
}

void KeysetReader::run(int w)
{
    const Role role = roleOf(w);
    Session session = begin(w, role);
    Outcome out = Outcome::Read;
    if (session.started && !cancel_.load()) {
        if (role == Role::Forward)
            out = readFirstPiece(w, session);
        else if (role == Role::Planner)
            plan(session.db);
        // Then every role reads whatever pieces are left.
        if (out == Outcome::Read)
            out = readQueuedPieces(w, session);
    }
    end(w, session, out);
    finish(w);
}

KeysetReader::Session KeysetReader::begin(int w, Role role)
{
    Session session;
    session.db = openReadOnly(plan_.path);
    {
        std::unique_lock lock(mutex_);
        Worker& me = workers_[size_t(w)];
        me.db = session.db;
        // While the program's own connection writes, the file is taken once
        // the write is done. The planner plans in the first snapshot whatever
        // comes: a pause waits for the plan.
        if (role != Role::Planner && pauseWanted_.load() && !cancel_.load()) {
            me.hold = Hold::Paused;
            ++version_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !pauseWanted_.load() || cancel_.load(); });
        }
        me.hold = Hold::Relocking;
        session.snapshot = snapshot_;
    }
    // The read transaction keeps the file's shared lock from the first read
    // to the last piece, so no commit can come between two pieces.
    session.rc = SQLITE_CANTOPEN;
    if (session.db && !cancel_.load() && sqlite3_exec(session.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // The recordset's own statement reads from the start in the snapshot
        // the recordset read its first rows in; after a write the first
        // piece is read as every piece is then.
        if (role == Role::Forward && session.snapshot == 0) {
            if (sqlite3_prepare_v2(session.db, plan_.forwardSql.constData(), int(plan_.forwardSql.size()),
                                   &session.forward, nullptr)
                == SQLITE_OK) {
                session.rc = sqlite3_step(session.forward);
                session.started = session.rc == SQLITE_ROW || session.rc == SQLITE_DONE;
            }
        } else {
            session.started
                = sqlite3_exec(session.db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    if (!session.db)
        session.failure = QStringLiteral("The file could not be opened a second time for reading.");
    {
        std::lock_guard lock(mutex_);
        workers_[size_t(w)].started = session.started;
        workers_[size_t(w)].hold = session.started ? Hold::Holding : Hold::Idle;
        if (!session.started && role == Role::Forward && !cancel_.load()) {
            // Nothing read: the recordset goes on with its own statement.
            startFailed_ = true;
            cancelLocked();
        }
        if (!session.started && role == Role::Planner) {
            queue_.planned = true;   // no pieces: the forward thread reads them all
            wantPauseLocked();
        }
        ++version_;
    }
    changed_.notify_all();
    return session;
}

void KeysetReader::Session::noteFailure(Outcome out)
{
    if (out == Outcome::Failed && failure.isEmpty())
        failure = QString::fromUtf8(sqlite3_errmsg(db));
}

void KeysetReader::Session::finalize()
{
    sqlite3_finalize(forward);
    sqlite3_finalize(orderOf);
    forward = orderOf = nullptr;
    for (sqlite3_stmt*& t : ties) {
        sqlite3_finalize(t);
        t = nullptr;
    }
    for (auto& r : ranges)
        for (sqlite3_stmt*& t : r) {
            sqlite3_finalize(t);
            t = nullptr;
        }
}

void KeysetReader::plan(sqlite3* db)
{
    const PieceStarts starts = PlanPieces(db, plan_, int(workers_.size()), cancel_);
    std::vector<std::unique_ptr<Piece>> more;
    for (const PieceStart& ps : starts.pieces) {
        more.push_back(std::make_unique<Piece>());
        more.back()->from = ps.from;
        more.back()->start = ps.start;
    }
    const bool large = starts.large;
    {
        std::lock_guard lock(mutex_);
        if (!queue_.wholeRead) {
            for (auto& p : more)
                queue_.pieces.push_back(std::move(p));
            // The piece readers join while the planner holds the file.
            if (large && queue_.pieces.size() > 2 && !cancel_.load())
                for (int extra = 2; extra < int(workers_.size()); ++extra)
                    startWorkerLocked(extra);
        }
        queue_.planned = true;
        // A pause asked for meanwhile starts now, in the plan's snapshot.
        wantPauseLocked();
        ++version_;
    }
    changed_.notify_all();
}

KeysetReader::Outcome KeysetReader::readFirstPiece(int w, Session& session)
{
    if (session.forward) {
        const Outcome out = readGated(session.forward, 0, session.rc, session.failedRc);
        session.noteFailure(out);
        // A statement stepped but not done would keep its read transaction
        // open past a pause's COMMIT.
        sqlite3_finalize(session.forward);
        session.forward = nullptr;
        if (out != Outcome::Paused)
            return out;
        const Outcome held = holdStill(w, session, size_t(0));
        if (held != Outcome::Going)
            return held;
    }
    return readAfterPause(w, session, 0);
}

KeysetReader::Outcome KeysetReader::readQueuedPieces(int w, Session& session)
{
    const QByteArray pieceSql = "SELECT " + plan_.key + " FROM " + plan_.source + " WHERE " + plan_.firstOrder
                                + " >= ?1 ORDER BY " + plan_.orderBy;
    sqlite3_stmt* pieceSt = nullptr;
    Outcome out = Outcome::Read;
    while (out == Outcome::Read && !cancel_.load()) {
        if (pauseWanted_.load()) {
            out = holdStill(w, session, std::nullopt);
            if (out != Outcome::Going)
                break;
            out = Outcome::Read;
            continue;
        }
        std::optional<Assignment> a;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return queue_.planned || queue_.wholeRead || cancel_.load(); });
            if (cancel_.load())
                break;
            a = queue_.takeLocked();
        }
        if (!a)
            break;
        if (session.snapshot != 0) {
            out = readAfterPause(w, session, a->index);
            continue;
        }
        if (!pieceSt
            && sqlite3_prepare_v2(session.db, pieceSql.constData(), int(pieceSql.size()), &pieceSt, nullptr)
                   != SQLITE_OK) {
            out = Outcome::Failed;
            session.failedRc = sqlite3_errcode(session.db);
            session.noteFailure(out);
            break;
        }
        BindOrderValue(pieceSt, 1, a->from);
        // The piece's first step is its seek: it too waits for a slot.
        out = readGated(pieceSt, a->index, NotStepped, session.failedRc, a->start, a->hasStop, a->stop);
        session.noteFailure(out);
        sqlite3_reset(pieceSt);
        if (out == Outcome::Paused) {
            out = holdStill(w, session, a->index);
            if (out == Outcome::Going)
                out = readAfterPause(w, session, a->index);
        }
    }
    sqlite3_finalize(pieceSt);
    return out;
}

bool KeysetReader::learnStopLocked(Piece& p, bool& hasStop, qint64& stop)
{
    // The pieces are planned: the first one ends where the second starts,
    // which its thread may have read past already.
    if (queue_.stopKnown || !queue_.planned)
        return false;
    queue_.stopKnown = true;
    if (queue_.pieces.size() < 2)
        return false;
    hasStop = true;
    stop = queue_.pieces[1]->start;
    return trimAtLocked(p, stop);
}

void KeysetReader::end(int w, Session& session, Outcome out)
{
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
        if (session.started && out == Outcome::Failed && !cancel_.load()) {
            if (!error_)
                error_ = EngineError(session.failedRc, session.failure);
            cancelLocked();
        }
        workers_[size_t(w)].db = nullptr;
    }
    session.finalize();
    if (session.db)
        sqlite3_exec(session.db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(session.db);
    {
        std::lock_guard lock(mutex_);
        workers_[size_t(w)].hold = Hold::Idle;
    }
    changed_.notify_all();
}

void KeysetReader::finish(int w)
{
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
            read.swap(queue_.pieces);
        ended = startFailed_ || error_ || (all && read.empty());
    }
    if (!read.empty()) {
        Keyset keys;
        keys.setStride(plan_.stride);
        // A table's keys, or a mode listing a table by its key, are mostly
        // runs of consecutive numbers: put into runs here, a pass over ten
        // million keys that would otherwise cost the window a frame, and
        // straight from the chunks, so that the opening's keysets read side
        // by side never hold a flat copy of them besides.
        std::vector<std::pair<const qint64*, size_t>> parts;
        for (const auto& p : read)
            for (const auto& c : p->chunks)
                parts.emplace_back(c.data(), c.size());
        if (keys.compactFrom(parts))
            read.clear();
        else
            keys.flat() = assemble(read);
        {
            std::lock_guard lock(mutex_);
            complete_ = std::move(keys);
            assembled_ = true;
            ++version_;
            ended = true;
        }
        giveBackFreedPages();
    }
    changed_.notify_all();
    if (ended)
        tell();
}

KeysetReader::Outcome KeysetReader::readPiece(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start,
                                              bool hasStop, qint64 stop, bool checkStart, bool lastPart)
{
    const size_t stride = size_t(plan_.stride);
    std::vector<qint64> batch;
    batch.reserve(BatchRows * stride);
    bool first = checkStart && index > 0;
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
            if (!lastPart) {
                const Outcome o = publish(index, batch, Edge::Middle, hasStop, stop);
                return o == Outcome::Going ? Outcome::PartRead : o;
            }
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
        Piece& p = *queue_.pieces[index];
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
                for (const auto& q : queue_.pieces)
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
        if (index == 0 && learnStopLocked(p, hasStop, stop))
            result = Outcome::Read;
        if (result == Outcome::Going && edge == Edge::Met)
            result = Outcome::Read;
        if (result == Outcome::Going && edge == Edge::End)
            result = hasStop ? Outcome::Mismatch : Outcome::Read;
        if (result == Outcome::Read) {
            p.done = true;
            // Read to the end before any other piece was planned: there is
            // nothing left for them.
            if (index == 0 && !queue_.stopKnown)
                queue_.wholeRead = queue_.stopKnown = true;
        }
        // The program's own connection waits to commit.
        if (result == Outcome::Going && pauseWanted_.load())
            result = Outcome::Paused;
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
