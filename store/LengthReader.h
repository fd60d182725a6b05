#pragma once
// The data sheet's length, and keys far down it, read on a thread of its own
// while the sheet's keyset is still coming in from the start: the rows are
// counted from the smallest index, the last ones listed by a reverse scan of
// the sheet's index, and a row asked for is placed by counting the rows at or
// after it, with the keys on either side of it. Each answer comes from one
// read transaction; the recordset trusts it only while the file has not
// changed since its own keys were read (its unsettled rows say so).

#include "store/OrderValue.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

namespace store {

class LengthReader {
public:
    // Fixed SQL over the source's one key column and its order (k order
    // columns, ascending): the parameters are the order values of a row.
    struct Plan {
        QByteArray path;
        QByteArray countSql;    // the source's rows
        QByteArray tailSql;     // keys from the last row backwards; ?1: how many
        QByteArray afterSql;    // rows at or after ?1..?k
        QByteArray fromSql;     // keys at or after ?1..?k in order; ?k+1: how many
        QByteArray beforeSql;   // keys before ?1..?k, backwards; ?k+1: how many
        int tailRows = 1024;
        // The rows recorded in the file (store/StoredLength.h) and the change
        // counter they are true at: the count is skipped while the file the
        // tail is read from still has that counter.
        qint64 storedTotal = -1;
        qint64 storedAt = -1;
    };
    // Keys of the rows at positions start, start + 1, ...
    struct Run {
        qint64 start = 0;
        std::vector<qint64> keys;
    };
    struct News {
        qint64 total = -1;        // set once, with the tail
        std::vector<Run> runs;
        bool failed = false;      // nothing more will come
    };

    // Starts the thread; `news` is called on it whenever an answer is ready.
    LengthReader(Plan plan, std::function<void()> news);
    ~LengthReader();   // stops the thread's statement and waits for it
    LengthReader(const LengthReader&) = delete;
    LengthReader& operator=(const LengthReader&) = delete;

    // Asks for the place of the row whose order values are `order`, with up
    // to `around` keys on either side of it.
    void place(const OrderKey& order, int around);
    // Moves the answers ready so far into `out`; false when there were none.
    bool take(News& out);
    // Blocks until the count is in and every placement asked for is
    // answered (or the reading failed).
    void waitUntilIdle();
    // The same for at most `ms` milliseconds; whether it is idle.
    bool waitUntilIdleFor(int ms);
    bool idle();
    // Blocks until the count and the tail are in (or the reading failed).
    void waitUntilCounted();

    // How many times any reader of the process has run the count statement
    // (for tests: a length the file records is taken without it).
    static quint64 countsRun();

private:
    struct Ask {
        OrderKey order;
        int around = 0;
    };
    void run();
    bool count(sqlite3* db);
    bool placeOne(sqlite3* db, const Ask& ask);
    void publish(News&& n);

    Plan plan_;
    std::function<void()> news_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Ask> asks_;
    News ready_;
    bool hasNews_ = false;
    bool counted_ = false;      // the count's answer is published (or failed)
    bool busy_ = false;
    bool failed_ = false;
    qint64 total_ = -1;
    sqlite3* db_ = nullptr;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace store
