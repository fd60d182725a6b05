#pragma once
// Reads the rest of a keyset on threads of its own, each on a read-only
// connection of its own, so the window never waits for a million keys: one
// thread reads the source's order forwards, and where that order is known a
// second reads it backwards from its end; they meet in the middle.
//
// Both read the file as it was when the recordset read its first rows: the
// recordset keeps its own statement open until both have their first row, and
// while any of them reads no other program can commit (the file's journal
// mode is left as the file has it, so a reader's lock holds writers back).

#include "store/Engine.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;

namespace store {

class KeysetReader {
public:
    struct Plan {
        QByteArray path;          // the file, as the recordset's connection names it
        QByteArray forwardSql;    // the recordset's own key statement, same order
        QByteArray backwardSql;   // the same rows in reverse; empty: forward only
        int stride = 1;           // key values per row, first in both statements
        // The order columns of one row by its key (bound as ?1..); empty
        // when the key is the order (a table). Each runs its own way.
        QByteArray orderSql;
        std::vector<bool> orderDesc;
    };

    // Starts the threads; `news` is called once, on a reader thread, when
    // the read has ended (every key is in, or it failed).
    KeysetReader(Plan plan, std::function<void()> news);
    ~KeysetReader();   // stops the threads and waits for them
    KeysetReader(const KeysetReader&) = delete;
    KeysetReader& operator=(const KeysetReader&) = delete;

    // Both threads have their first row (or gave up before it), so the
    // recordset may close its own statement.
    bool pinned();
    // The threads could not start reading (the file busy or gone): nothing
    // was read, and the recordset reads on by itself.
    bool failedToStart();

    // When every key is read: replaces `keys` (the rows the recordset read
    // itself, a prefix of them) with all of them, built on the reader's
    // thread, and returns true. Throws the reading's error.
    bool take(std::vector<qint64>& keys);
    // For a recordset that needs a row before the end: appends the keys read
    // forwards past those in `keys` up to `rows` rows, once the forward
    // thread has read that far; false (nothing appended) until then. Rows
    // further on are better waited for than copied: at the end the keyset is
    // swapped in whole.
    bool peek(std::vector<qint64>& keys, size_t rows);
    // Blocks until there is news: more keys, the end, or an error.
    void wait();

private:
    enum Side { Forward = 0, Backward = 1 };
    struct Half {
        // Read so far, in chunks: no block of memory grows and moves while
        // millions of keys come in.
        std::vector<std::vector<qint64>> batches;
        size_t rows = 0;
        std::vector<qint64> lastKey;    // the last row read
        OrderKey frontier;              // its order, once published
        bool hasFrontier = false;
        bool started = false;
        bool finished = false;
        bool reachedEnd = false;
        sqlite3* db = nullptr;
    };

    void run(Side side);
    bool publish(Side side, std::vector<qint64>& batch, const std::vector<qint64>& last, OrderKey&& frontier,
                 bool end);
    void tell();
    bool doneLocked() const;
    void assembleLocked();

    Plan plan_;
    std::function<void()> news_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Half half_[2];
    std::optional<EngineError> error_;
    std::vector<qint64> complete_;   // every key, once both halves are in
    bool assembled_ = false;
    bool startFailed_ = false;
    bool handedOver_ = false;
    quint64 version_ = 0;
    quint64 seen_ = 0;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> told_{false};
    std::thread threads_[2];
};

} // namespace store
