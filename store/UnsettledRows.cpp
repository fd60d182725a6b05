/*
 * Follows the connection's change log and turns its entries into a sorted list of keyset keys that
 * need placing again. settle marks a starting point, collect adds what was logged since its last
 * call, and contains looks in that list. Once the changes cannot all be mapped to keys, collect
 * gives nullptr until the next settle.
 */
#include "store/UnsettledRows.h"

#include <algorithm>

namespace store {

namespace {
// Beyond this many changed rows since the keyset was read, reading it again
// costs about what patching would.
constexpr size_t MaxUnsettled = 20000;
} // namespace

void UnsettledRows::settle(Connection& conn)
{
    changeMark_ = conn.changeSeq();
    totalMark_ = conn.totalChanges();
    versionMark_ = conn.dataVersion();
    keys_.clear();
    collectedTo_ = changeMark_;
    known_ = true;
}

const std::vector<qint64>* UnsettledRows::collect(Connection& conn)
{
    if (!known_)
        return nullptr;
    // Another connection's commit changed rows this one never saw.
    if (conn.dataVersion() != versionMark_) {
        known_ = false;
        return nullptr;
    }
    const Connection::Change* begin = nullptr;
    const Connection::Change* end = nullptr;
    if (!conn.changesSince(changeMark_, totalMark_, &begin, &end)) {
        known_ = false;
        return nullptr;
    }
    const size_t before = keys_.size();
    // begin stands at changeMark_, so entries already taken are stepped over: with changeMark_ 100
    // and collectedTo_ 130, reading starts at begin + 30.
    for (const auto* c = begin + (collectedTo_ - changeMark_); c < end; ++c) {
        if (c->table == reach_.keyedTable) {
            keys_.push_back(c->rowid);
        } else if (c->table == reach_.referredTable) {
            // One changed row of the referred table can affect many keyed rows, so each key that
            // refers to it is added.
            reach_.referrers.bind(1, qlonglong(c->rowid));
            while (reach_.referrers.step())
                keys_.push_back(reach_.referrers.columnInt64(0));
            reach_.referrers.reset();
        } else if (std::find(reach_.readTables.begin(), reach_.readTables.end(), c->table)
                   != reach_.readTables.end()) {
            known_ = false;
            return nullptr;
        }
    }
    collectedTo_ = conn.changeSeq();
    if (keys_.size() != before) {
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    }
    if (keys_.size() > MaxUnsettled) {
        known_ = false;
        return nullptr;
    }
    return &keys_;
}

bool UnsettledRows::contains(qint64 key) const
{
    // The search relies on the order collect leaves; changes logged after the last collect are not
    // seen.
    return std::binary_search(keys_.begin(), keys_.end(), key);
}

} // namespace store
