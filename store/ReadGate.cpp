#include "store/ReadGate.h"

#include <algorithm>
#include <thread>

namespace store {

int ReadGate::slotsOnThisMachine()
{
    // Half the machine: the window and the system keep the rest, and past
    // that SQLite's readers get in each other's way more than they gain.
    return std::clamp(int(std::thread::hardware_concurrency()) / 2, 2, 8);
}

ReadGate& ReadGate::instance()
{
    // Never destroyed: a reader's thread may still leave it while the
    // program's statics go.
    static ReadGate* gate = new ReadGate(slotsOnThisMachine());
    return *gate;
}

quint64 ReadGate::nextSerial()
{
    std::lock_guard lock(mutex_);
    return ++serial_;
}

bool ReadGate::bestLocked(const Ticket& t) const
{
    const auto rank = [](const Ticket* x) {
        return std::make_pair(x->waited.load() ? 0 : 1, x->serial);
    };
    return std::none_of(waiting_.begin(), waiting_.end(), [&](const Ticket* other) { return rank(other) < rank(&t); });
}

bool ReadGate::enter(Ticket& t)
{
    std::unique_lock lock(mutex_);
    waiting_.push_back(&t);
    changed_.wait(lock, [&] { return t.cancelled.load() || t.paused.load() || (free_ > 0 && bestLocked(t)); });
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), &t));
    if (t.cancelled.load() || t.paused.load()) {
        // Another waiter may be next now.
        changed_.notify_all();
        return false;
    }
    --free_;
    return true;
}

void ReadGate::leave()
{
    {
        std::lock_guard lock(mutex_);
        ++free_;
    }
    changed_.notify_all();
}

size_t ReadGate::waitingCount()
{
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

void ReadGate::wake()
{
    {
        // Taken so that no waiter misses the change between its test and its wait.
        std::lock_guard lock(mutex_);
    }
    changed_.notify_all();
}

} // namespace store
