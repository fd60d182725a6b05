// The keyset readers' pause for a write of the program's own connection,
// and how each piece goes on after it: past the last row it read, up to
// where the next piece starts, in a read transaction of its own.
#include "store/KeysetPlanner.h"
#include "store/KeysetReader.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {

namespace {
// For a statement not yet stepped: its first step is the piece's seek.
constexpr int NotStepped = -1;
} // namespace

void KeysetReader::requestPause()
{
    std::lock_guard lock(mutex_);
    pauseAsked_ = true;
    wantPauseLocked();
}

void KeysetReader::wantPauseLocked()
{
    // Read in one piece: nowhere to go on from but the start.
    if (!pauseAsked_ || pauseWanted_.load() || !queue_.planned || cancel_.load()
        || (!queue_.wholeRead && queue_.pieces.size() < 2))
        return;
    crossed_ = true;
    pauseWanted_.store(true);
    ticket_.paused.store(true);
    changed_.notify_all();
    ReadGate::instance().wake();
}

bool KeysetReader::pause()
{
    std::unique_lock lock(mutex_);
    pauseAsked_ = true;
    const auto finished = [&] {
        return std::all_of(workers_.begin(), workers_.end(), [](const Worker& x) { return x.finished; });
    };
    const auto noneHolds = [&] {
        return std::none_of(workers_.begin(), workers_.end(),
                            [](const Worker& x) { return x.hold == Hold::Holding || x.hold == Hold::Relocking; });
    };
    // The pieces are planned in the snapshot the read began in.
    changed_.wait(lock, [&] { return queue_.planned || cancel_.load() || finished(); });
    if (cancel_.load() || finished()) {
        // Ending: once no thread holds the file, the write may go on. Keys
        // read but not yet handed over come across the write all the same.
        crossed_ = true;
        changed_.wait(lock, noneHolds);
        return true;
    }
    wantPauseLocked();
    if (!pauseWanted_.load()) {
        pauseAsked_ = false;
        return false;
    }
    changed_.wait(lock, noneHolds);
    return true;
}

bool KeysetReader::isPaused() { return pauseWanted_.load(); }
void KeysetReader::resume(bool fileAsLeft)
{
    std::unique_lock lock(mutex_);
    pauseAsked_ = false;
    if (!pauseWanted_.load())
        return;
    if (!fileAsLeft) {
        // Rows another program changed in between are not known here.
        stale_ = true;
        if (!error_)
            error_ = EngineError(SQLITE_ABORT, QStringLiteral("Another program changed the file while its rows were read."));
        cancelLocked();
        pauseWanted_.store(false);
        ticket_.paused.store(false);
        changed_.notify_all();
        return;
    }
    ++snapshot_;
    pauseWanted_.store(false);
    ticket_.paused.store(false);
    changed_.notify_all();
    // Every paused thread holds the file again before the caller lets it go,
    // so no other program's commit comes between.
    changed_.wait(lock, [&] {
        return cancel_.load() || std::none_of(workers_.begin(), workers_.end(), [](const Worker& x) {
                   return x.hold == Hold::Paused || x.hold == Hold::Relocking;
               });
    });
}

bool KeysetReader::crossedWrite()
{
    std::lock_guard lock(mutex_);
    return crossed_;
}

bool KeysetReader::stale()
{
    std::lock_guard lock(mutex_);
    return stale_;
}

sqlite3_stmt* KeysetReader::prepared(Session& session, sqlite3_stmt*& slot, const QByteArray& sql)
{
    if (!slot && sqlite3_prepare_v2(session.db, sql.constData(), int(sql.size()), &slot, nullptr) != SQLITE_OK) {
        session.failedRc = sqlite3_errcode(session.db);
        session.failure = QString::fromUtf8(sqlite3_errmsg(session.db));
        return nullptr;
    }
    return slot;
}

KeysetReader::Outcome KeysetReader::readAfterPause(int w, Session& session, size_t index)
{
    enum Lower { Greater, AtLeast, NotNull };
    const QByteArray& first = plan_.firstOrder;
    for (;;) {
        bool hasAfter = false, hasEnd = false;
        OrderKey after;
        OrderValue from, end;
        {
            std::lock_guard lock(mutex_);
            Piece& p = *queue_.pieces[index];
            bool hasStop = false;
            qint64 stop = 0;
            if (index == 0 && learnStopLocked(p, hasStop, stop))
                p.done = true;
            if (p.done)
                return Outcome::Read;
            hasAfter = p.hasAfter && p.rows > 0;
            after = p.after;
            from = p.from;
            hasEnd = index + 1 < queue_.pieces.size();
            if (hasEnd)
                end = queue_.pieces[index + 1]->from;
        }
        // The piece is the rows from its first order value to the next
        // piece's, wherever the write put them: first the rows that tie with
        // the last one read (past it in the whole order), then the rest.
        const bool nullTies = hasAfter ? after[0].type == SQLITE_NULL : index == 0;
        sqlite3_stmt* ties = nullptr;
        if (hasAfter || index == 0) {
            const QByteArray cond = nullTies ? first + " IS NULL" : first + " = ?1";
            ties = prepared(session, session.ties[nullTies ? 1 : 0],
                            "SELECT " + plan_.key + ", " + plan_.orderColumns + " FROM " + plan_.source + " WHERE "
                                + cond + " ORDER BY " + plan_.orderBy);
            if (!ties)
                return Outcome::Failed;
            if (!nullTies)
                BindOrderValue(ties, 1, after[0]);
            int rc = sqlite3_step(ties);
            while (hasAfter && rc == SQLITE_ROW) {
                OrderKey row;
                for (int c = 0; c < int(after.size()); ++c)
                    row.push_back(OrderValue::read(ties, c + 1));
                if (CompareOrder(row, after, plan_.orderDesc) > 0)
                    break;
                rc = sqlite3_step(ties);
            }
            Outcome out = Outcome::PartRead;
            if (rc == SQLITE_ROW)
                out = readGated(ties, index, rc, session.failedRc, 0, false, 0, false, false);
            else if (rc != SQLITE_DONE) {
                session.failedRc = rc;
                out = Outcome::Failed;
            }
            session.noteFailure(out);
            sqlite3_reset(ties);
            if (out == Outcome::Paused) {
                const Outcome held = holdStill(w, session, index);
                if (held != Outcome::Going)
                    return held;
                continue;
            }
            if (out != Outcome::PartRead)
                return out;
        }
        const Lower lower = hasAfter ? (nullTies ? NotNull : Greater) : (index == 0 ? NotNull : AtLeast);
        static const char* const lowerSql[] = {" > ?1", " >= ?1", " IS NOT NULL"};
        sqlite3_stmt* range = prepared(session, session.ranges[lower][hasEnd ? 1 : 0],
                                       "SELECT " + plan_.key + " FROM " + plan_.source + " WHERE " + first
                                           + lowerSql[lower] + (hasEnd ? " AND " + first + " < ?2" : QByteArray())
                                           + " ORDER BY " + plan_.orderBy);
        if (!range)
            return Outcome::Failed;
        if (lower != NotNull)
            BindOrderValue(range, 1, hasAfter ? after[0] : from);
        if (hasEnd)
            BindOrderValue(range, 2, end);
        const Outcome out = readGated(range, index, NotStepped, session.failedRc, 0, false, 0, false, true);
        session.noteFailure(out);
        sqlite3_reset(range);
        if (out != Outcome::Paused)
            return out;
        const Outcome held = holdStill(w, session, index);
        if (held != Outcome::Going)
            return held;
    }
}

KeysetReader::Outcome KeysetReader::holdStill(int w, Session& session, std::optional<size_t> index)
{
    Piece* piece = nullptr;
    std::optional<qint64> last;
    {
        std::lock_guard lock(mutex_);
        if (index) {
            piece = queue_.pieces[*index].get();
            bool hasStop = false;
            qint64 stop = 0;
            if (*index == 0 && learnStopLocked(*piece, hasStop, stop))
                piece->done = true;
            if (!piece->done && piece->rows > 0)
                last = piece->lastKey();
        }
    }
    if (last) {
        // Where the piece goes on, as this snapshot orders its last row: the
        // write may move or delete that row.
        sqlite3_stmt* st = prepared(session, session.orderOf,
                                    "SELECT " + plan_.orderColumns + " FROM " + plan_.source + " WHERE " + plan_.key
                                        + " = ?1");
        if (!st)
            return Outcome::Failed;
        sqlite3_bind_int64(st, 1, *last);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            sqlite3_reset(st);
            session.failedRc = rc == SQLITE_DONE ? SQLITE_ABORT : rc;
            session.failure = QStringLiteral("The file's rows could not be read in order.");
            return Outcome::Failed;
        }
        piece->after.clear();
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            piece->after.push_back(OrderValue::read(st, c));
        piece->hasAfter = true;
        sqlite3_reset(st);
    }
    sqlite3_exec(session.db, "COMMIT", nullptr, nullptr, nullptr);
    {
        std::unique_lock lock(mutex_);
        Worker& me = workers_[size_t(w)];
        me.hold = Hold::Paused;
        ++version_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !pauseWanted_.load() || cancel_.load(); });
        if (cancel_.load()) {
            me.hold = Hold::Idle;
            changed_.notify_all();
            return Outcome::Stopped;
        }
        me.hold = Hold::Relocking;
    }
    const bool ok = sqlite3_exec(session.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
                    && sqlite3_exec(session.db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr)
                           == SQLITE_OK;
    if (!ok) {
        session.failedRc = sqlite3_errcode(session.db);
        session.failure = QString::fromUtf8(sqlite3_errmsg(session.db));
    }
    {
        std::lock_guard lock(mutex_);
        workers_[size_t(w)].hold = ok ? Hold::Holding : Hold::Idle;
        session.snapshot = snapshot_;
        ++version_;
    }
    changed_.notify_all();
    return ok ? Outcome::Going : Outcome::Failed;
}

} // namespace store
