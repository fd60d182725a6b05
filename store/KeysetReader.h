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

#include "store/Engine.h"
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
    bool take(std::vector<qint64>& keys);
    // For a recordset that needs a row before the end: appends the keys read
    // past those in `keys` up to `rows` rows, once the pieces from the start
    // hold that many; false (nothing appended) until then. Rows further on
    // are better waited for than copied: at the end the keyset is swapped in
    // whole.
    bool peek(std::vector<qint64>& keys, size_t rows);
    // Blocks until there is news: more keys, the end, or an error.
    void wait();

private:
    struct Piece {
        // Read so far, in chunks: no block of memory grows and moves while
        // millions of keys come in.
        std::vector<std::vector<qint64>> chunks;
        size_t rows = 0;
        OrderValue from;       // pieces after the first: the first order column's value they start at
        qint64 start = 0;      // and their first key
        bool done = false;
    };
    struct Worker {
        sqlite3* db = nullptr;
        bool started = false;
        bool finished = false;
    };
    // Going: the piece goes on; Read: it is read to its end.
    enum class Outcome { Going, Read, Stopped, Mismatch, Failed };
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
        void noteFailure(Outcome out);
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
    Outcome readQueuedPieces(Session& session);
    void end(int w, Session& session, Outcome out);
    void finish(int w);
    Outcome readPiece(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start = 0, bool hasStop = false,
                      qint64 stop = 0);
    Outcome publish(size_t index, std::vector<qint64>& batch, Edge edge, bool& hasStop, qint64& stop);
    static bool trimAtLocked(Piece& p, qint64 key);
    void startWorkerLocked(int w);
    void interruptAllLocked();
    void cancelLocked();
    // Reads a piece within one of the machine's reading slots.
    Outcome readGated(sqlite3_stmt* st, size_t index, int rc, int& failedRc, qint64 start = 0, bool hasStop = false,
                      qint64 stop = 0);
    static std::vector<qint64> assemble(std::vector<std::unique_ptr<Piece>>& pieces);
    void tell();

    Plan plan_;
    std::function<void()> news_;
    std::mutex mutex_;
    std::condition_variable changed_;
    PieceQueue queue_;
    std::vector<Worker> workers_;
    std::optional<EngineError> error_;
    std::vector<qint64> complete_;   // every key, once all pieces are in
    bool assembled_ = false;
    bool startFailed_ = false;
    bool handedOver_ = false;
    quint64 version_ = 0;
    quint64 seen_ = 0;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> told_{false};
    ReadGate::Ticket ticket_;
    std::vector<std::thread> threads_;
};

} // namespace store
