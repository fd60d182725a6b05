#pragma once
// Shares the machine among the keyset readers of the program: at most so many
// pieces are read at once, and a free slot goes to a reader that someone
// waits for, else to the one that started first. Several readers start at
// once when a file opens; a command that needs one of them (Ctrl+End on the
// sheet, the add window's check) gets it before the rest.

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace store {

class ReadGate {
public:
    static ReadGate& instance();
    static int slotsOnThisMachine();

    // A reader's place in the queue: its start, and whether someone waits for it.
    struct Ticket {
        quint64 serial = 0;
        std::atomic<bool> waited{false};   // someone waits for its keys
        std::atomic<bool> cancelled{false};
        std::atomic<bool> paused{false};      // its reader waits for a write: it lets the file go
    };
    quint64 nextSerial();

    // Blocks until a slot is free for `t`; false, without a slot, once it is cancelled or paused.
    bool enter(Ticket& t);
    void leave();
    // Wakes the waiting threads after a ticket became waited for, cancelled or paused.
    void wake();
    // How many readers wait for a slot now (for tests).
    size_t waitingCount();

private:
    explicit ReadGate(int slots) : free_(slots) {}
    bool bestLocked(const Ticket& t) const;

    std::mutex mutex_;
    std::condition_variable changed_;
    int free_;
    quint64 serial_ = 0;
    std::vector<Ticket*> waiting_;
};

} // namespace store
