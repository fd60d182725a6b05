#pragma once
// Reads the rest of a keyset on threads of its own, each on a read-only
// connection of its own, so the window never waits for a million keys.
//
// Where the source's order starts with an ascending column SQLite can seek
// in, the rows are read in pieces: the first from the start, each further one
// from a value of that column on, sampled from the file so that the pieces
// are of about one size. Whichever thread is free takes the next piece, and a
// piece ends where the next one starts. Elsewhere one thread reads it all.
//
// Every thread reads the file as it was when the recordset read its first
// rows: the recordset keeps its own statement open until the first threads
// hold the file, each thread holds it in a read transaction until its last
// piece is read, and a thread joins only while another holds it. The file's
// journal mode is left as the file has it, so a reader's lock holds writers
// back and nobody can commit in between.
//
// Nobody but the program itself: before its own connection commits, the
// readers are paused (each ends its read transaction at the end of a batch,
// noting the order values of the last row it read) and after the commit they
// go on, each seeking past its last row in a read transaction of its own. A
// piece then ends where the next one's first order value starts, whatever
// rows the write moved. The write's own rows may so be read twice, or not at
// all: the recordset places them again once every key is in. Another
// program's commit between the pause and the resume ends the read (stale()).

#include "store/Engine.h"
#include "store/Keyset.h"
#include "store/OrderValue.h"
#include "store/ReadGate.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class KeysetReader {
public:
    struct Plan {
        QByteArray path;          // the file, as the recordset's connection names it
        QByteArray forwardSql;    // the recordset's own key statement, same order
        int stride = 1;           // key values per row
        // Set where the rows may be read in pieces (one key column, an order
        // total and ascending on its first column): the source, its key, that
        // first order column and the whole ORDER BY, each quoted for SQL.
        QByteArray source, key, firstOrder, orderBy;
        // And every order column, in order, with the way each runs: where a
        // paused piece goes on.
        QByteArray orderColumns;
        std::vector<bool> orderDesc;
        int threads = 1;          // at most this many, the planning one among them
        // Past this many rows the read stops with errOverBudget (0: no cap).
        size_t maxRows = 0;
    };

    // Starts the threads; `news` is called once, on a reader thread, when
    // the read has ended (every key is in, or it failed).
    KeysetReader(Plan plan, std::function<void()> news);
    ~KeysetReader();   // stops the threads and waits for them
    KeysetReader(const KeysetReader&) = delete;
    KeysetReader& operator=(const KeysetReader&) = delete;

    // The first threads hold the file (or gave up before they could), so
    // the recordset may close its own statement.
    bool pinned();
    // The threads could not start reading (the file busy or gone): nothing
    // was read, and the recordset reads on by itself.
    bool failedToStart();

    // When every key is read: replaces `keys` (the rows the recordset read
    // itself, a prefix of them) with all of them, built on the reader's
    // thread, and returns true. Throws the reading's error.
    bool take(Keyset& keys);
    // For a recordset that needs a row before the end: appends the keys read
    // past those in `keys` up to `rows` rows, once the pieces from the start
    // hold that many; false (nothing appended) until then. Rows further on
    // are better waited for than copied: at the end the keyset is swapped in
    // whole.
    bool peek(std::vector<qint64>& keys, size_t rows);
    // Blocks until there is news: more keys, the end, or an error.
    void wait();

    // Before the program's own connection commits: stops every thread at
    // the end of its batch, its read transaction ended, and returns true once
    // none holds the file; false when this read cannot go on after a write
    // (it is not read in pieces), and is better waited for. Waits for the
    // pieces to be planned first (a few milliseconds at most).
    bool pause();
    // The same, without waiting: several readers are asked at once, then
    // each is waited for (pause()).
    void requestPause();
    bool isPaused();
    // After the commit, while the caller's own read transaction holds the
    // file: the threads take it again and go on past their last rows.
    // `fileAsLeft` false (another program committed since the pause) ends
    // the read instead, stale().
    void resume(bool fileAsLeft);
    // A write came between the rows read: the keyset is the file's rows
    // except where that write changed them.
    bool crossedWrite();
    // Ended by another program's commit between a pause and its resume.
    bool stale();

private:
    struct Piece {
        // Read so far, in chunks: no block of memory grows and moves while
        // millions of keys come in.
        std::vector<std::vector<qint64>> chunks;
        size_t rows = 0;
        OrderValue from;       // pieces after the first: the first order column's value they start at
        qint64 start = 0;      // and their first key
        bool done = false;
        // Where its reader goes on after a pause: the order values of the
        // last row it read then (touched by that reader alone).
        OrderKey after;
        bool hasAfter = false;
        qint64 lastKey() const { return chunks.back().back(); }
    };
    // Holding: in a read transaction; Paused: waiting for a write to end,
    // with none; Relocking: taking the file again after it.
    enum class Hold { Idle, Holding, Paused, Relocking };
    struct Worker {
        sqlite3* db = nullptr;
        bool started = false;
        bool finished = false;
        Hold hold = Hold::Idle;
    };
    // Going: the piece goes on; Read: it is read to its end; PartRead: one
    // of the statements a piece is read with after a pause has ended;
    // Paused: stopped for a write, the piece not yet read.
    enum class Outcome { Going, Read, PartRead, Paused, Stopped, Mismatch, Failed };
    enum class Edge { Middle, Met, End };

    // Each thread has one role, told by its index.
    //  Forward:     reads from the start with the recordset's own statement:
    //               the first piece, or everything where there are no pieces;
    //  Planner:     samples the key's span and queues the further pieces,
    //               starting the piece readers for a large source;
    //  PieceReader: starts once pieces are queued.
    // Then each reads queued pieces until none is left; the last to end puts
    // the keys together.
    enum class Role { Forward, Planner, PieceReader };
    static Role roleOf(int w);

    // A thread's read of the file: its connection, held in one read
    // transaction from its first step to its last.
    struct Session {
        sqlite3* db = nullptr;
        sqlite3_stmt* forward = nullptr;   // the Forward role's statement, stepped once
        bool started = false;
        int rc = 0;                        // that first step's result
        int failedRc = 0;
        QString failure;
        quint64 snapshot = 0;              // the reader's snapshot_ when this read transaction began
        // After a pause: the order values of one row by key, a tie of the
        // first order column, and a range of it.
        sqlite3_stmt* orderOf = nullptr;
        sqlite3_stmt* ties[2] = {nullptr, nullptr};        // first = ?1; first IS NULL
        sqlite3_stmt* ranges[3][2] = {};                   // [> ?1, >= ?1, IS NOT NULL][no end, < ?2]
        void noteFailure(Outcome out);
        void finalize();
    };
    // A piece handed to a thread: where it starts, and the next one's first
    // key, where it ends.
    struct Assignment {
        size_t index = 0;
        OrderValue from;
        qint64 start = 0;
        bool hasStop = false;
        qint64 stop = 0;
    };
    // The pieces, each handed to whichever thread is free, under the lock.
    // The first is there from the start (the Forward role's); the Planner
    // adds the rest once and sets `planned`. All are handed over to the
    // thread that puts them together.
    struct PieceQueue {
        std::vector<std::unique_ptr<Piece>> pieces;
        size_t next = 1;            // the first piece not handed out
        bool planned = false;       // no more pieces will be added
        bool stopKnown = false;     // the first piece knows where it ends
        bool wholeRead = false;     // the first piece was read to the end before any other was planned
        std::optional<Assignment> takeLocked();
    };

    void run(int w);
    Session begin(int w, Role role);
    void plan(sqlite3* db);
    Outcome readFirstPiece(int w, Session& session);
    Outcome readQueuedPieces(int w, Session& session);
    // Piece `index` read in a snapshot after a pause: from its start, or past
    // its last row, to where the next piece starts; pausing again as asked.
    Outcome readAfterPause(int w, Session& session, size_t index);
    // Ends the thread's read transaction until the write is done, noting
    // where piece `index` (if any) goes on. Going: the file is held again.
    Outcome holdStill(int w, Session& session, std::optional<size_t> index);
    sqlite3_stmt* prepared(Session& session, sqlite3_stmt*& slot, const QByteArray& sql);
    bool learnStopLocked(Piece& p, bool& hasStop, qint64& stop);
    void end(int w, Session& session, Outcome out);
    void finish(int w);
    // `checkStart`: the piece's first row must be `start` (its plan's
    // snapshot); `lastPart`: the statement's end is the piece's end.
    Outcome readPiece(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start = 0, bool hasStop = false,
                      qint64 stop = 0, bool checkStart = true, bool lastPart = true);
    Outcome publish(size_t index, std::vector<qint64>& batch, Edge edge, bool& hasStop, qint64& stop);
    static bool trimAtLocked(Piece& p, qint64 key);
    void startWorkerLocked(int w);
    void interruptAllLocked();
    void cancelLocked();
    // Reads a piece within one of the machine's reading slots.
    Outcome readGated(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start = 0, bool hasStop = false,
                      qint64 stop = 0, bool checkStart = true, bool lastPart = true);
    static std::vector<qint64> assemble(std::vector<std::unique_ptr<Piece>>& pieces);
    void tell();

    Plan plan_;
    std::function<void()> news_;
    std::mutex mutex_;
    std::condition_variable changed_;
    PieceQueue queue_;
    std::vector<Worker> workers_;
    std::optional<EngineError> error_;
    Keyset complete_;   // every key, once all pieces are in
    bool assembled_ = false;
    bool startFailed_ = false;
    bool handedOver_ = false;
    bool crossed_ = false;           // paused at least once
    bool pauseAsked_ = false;        // a pause waits for the plan
    void wantPauseLocked();
    bool stale_ = false;
    quint64 snapshot_ = 0;           // raised by every resume
    std::atomic<bool> pauseWanted_{false};
    quint64 version_ = 0;
    quint64 seen_ = 0;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> told_{false};
    ReadGate::Ticket ticket_;
    std::vector<std::thread> threads_;
};

} // namespace store
