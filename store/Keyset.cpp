#include "store/Keyset.h"

#include <algorithm>

namespace store {

namespace {
// Runs are worth holding while there are at most this many rows to a run on
// average: sixteen bytes a run against eight a row.
constexpr size_t RowsPerRun = 8;
// Keysets this small stay flat: nothing to gain.
constexpr size_t SmallestInRuns = 1024;
} // namespace

void Keyset::clear()
{
    keys_.clear();
    runs_.clear();
    runRows_ = 0;
    inRuns_ = false;
}

const qint64* Keyset::row(qint64 position) const
{
    if (!inRuns_)
        return keys_.data() + position * stride_;
    scratch_ = runKey(position);
    return &scratch_;
}

std::vector<qint64> Keyset::rowKeys(qint64 position) const
{
    const qint64* p = row(position);
    return std::vector<qint64>(p, p + stride_);
}

void Keyset::append(const qint64* row)
{
    if (inRuns_) {
        appendKey(row[0]);
        return;
    }
    keys_.insert(keys_.end(), row, row + stride_);
}

void Keyset::appendKey(qint64 key)
{
    if (!inRuns_) {
        keys_.push_back(key);
        return;
    }
    if (runRows_ && key <= lastKey()) {
        spreadOut();
        keys_.push_back(key);
        return;
    }
    if (!runRows_ || key != lastKey() + 1)
        runs_.push_back({key, qint64(runRows_)});
    ++runRows_;
    keepRunsWorthIt();
}

void Keyset::eraseRow(qint64 position)
{
    if (inRuns_) {
        eraseInRuns(position);
        keepRunsWorthIt();
        return;
    }
    const auto at = keys_.begin() + position * stride_;
    keys_.erase(at, at + stride_);
}

size_t Keyset::runAt(qint64 position) const
{
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                                     [](qint64 p, const Run& r) { return p < r.start; });
    return size_t(it - runs_.begin()) - 1;
}

qint64 Keyset::runKey(qint64 position) const
{
    const Run& r = runs_[runAt(position)];
    return r.first + (position - r.start);
}

void Keyset::compact()
{
    if (!inRuns_)
        compactFrom({{keys_.data(), keys_.size()}});
}

bool Keyset::compactFrom(const std::vector<std::pair<const qint64*, size_t>>& parts)
{
    size_t n = 0;
    for (const auto& part : parts)
        n += part.second;
    if (inRuns_ || stride_ != 1 || n < SmallestInRuns)
        return false;
    const size_t most = n / RowsPerRun;
    std::vector<Run> runs;
    size_t at = 0;   // the position of the part's first key
    qint64 previous = 0;
    // One pass, a block at a time: the test of a block has no branch, and a
    // keyset out of order (the data sheet's) is left after its first block.
    constexpr size_t Block = 4096;
    for (const auto& [d, size] : parts) {
        if (!size)
            continue;
        if (!at)
            runs.push_back({d[0], 0});
        else if (d[0] <= previous)
            return false;
        else if (d[0] != previous + 1)
            runs.push_back({d[0], qint64(at)});
        for (size_t b = 1; b < size; b += Block) {
            const size_t e = std::min(size, b + Block);
            bool ascending = true;
            size_t breaks = 0;
            for (size_t i = b; i < e; ++i) {
                ascending &= d[i] > d[i - 1];
                breaks += d[i] != d[i - 1] + 1;
            }
            if (!ascending || runs.size() + breaks > most)
                return false;   // a stored query's own order, or too many gaps to pay
            if (breaks)
                for (size_t i = b; i < e; ++i)
                    if (d[i] != d[i - 1] + 1)
                        runs.push_back({d[i], qint64(at + i)});
        }
        if (runs.size() > most)
            return false;
        previous = d[size - 1];
        at += size;
    }
    runs_.swap(runs);
    runRows_ = n;
    inRuns_ = true;
    std::vector<qint64>().swap(keys_);
    return true;
}

void Keyset::spreadOut()
{
    if (!inRuns_)
        return;
    std::vector<qint64> keys;
    // With room for the rows added later, as a keyset read whole has.
    keys.reserve(runRows_ + runRows_ / 8 + SmallestInRuns);
    for (size_t r = 0; r < runs_.size(); ++r)
        for (qint64 p = runs_[r].start, e = runEnd(r); p < e; ++p)
            keys.push_back(runs_[r].first + (p - runs_[r].start));
    keys_.swap(keys);
    std::vector<Run>().swap(runs_);
    runRows_ = 0;
    inRuns_ = false;
}

std::vector<qint64>& Keyset::flat()
{
    spreadOut();
    return keys_;
}

void Keyset::keepRunsWorthIt()
{
    if (inRuns_ && runs_.size() > runRows_ / RowsPerRun + SmallestInRuns / RowsPerRun)
        spreadOut();
}

void Keyset::shiftRuns(size_t from, qint64 by)
{
    for (size_t r = from; r < runs_.size(); ++r)
        runs_[r].start += by;
}

void Keyset::eraseInRuns(qint64 position)
{
    const size_t r = runAt(position);
    const Run run = runs_[r];
    const qint64 end = runEnd(r);
    if (end - run.start == 1) {
        runs_.erase(runs_.begin() + qint64(r));
        shiftRuns(r, -1);
    } else if (position == run.start) {
        // The run's next key moves up to its place.
        ++runs_[r].first;
        shiftRuns(r + 1, -1);
    } else if (position == end - 1) {
        shiftRuns(r + 1, -1);
    } else {
        // Split: the keys after it go on as a run of their own, one place up.
        runs_.insert(runs_.begin() + qint64(r) + 1, Run{run.first + (position - run.start) + 1, position + 1});
        shiftRuns(r + 1, -1);
    }
    --runRows_;
    // Two runs that now meet as one: the removed row was all between them.
    if (r > 0 && r < runs_.size() && runs_[r].first == runKey(runs_[r].start - 1) + 1)
        runs_.erase(runs_.begin() + qint64(r));
}

void Keyset::insertInRuns(qint64 position, qint64 key)
{
    // The caller checked the key fits in order between its neighbours.
    if (position > 0 && runKey(position - 1) == key - 1) {
        // Lengthens the run before it, which ends there (the next key was not key).
        const size_t r = runAt(position - 1);
        shiftRuns(r + 1, 1);
        ++runRows_;
        if (r + 1 < runs_.size() && runs_[r + 1].first == key + 1)
            runs_.erase(runs_.begin() + qint64(r) + 1);
        return;
    }
    if (position < qint64(runRows_)) {
        const size_t r = runAt(position);
        const Run run = runs_[r];
        if (position == run.start) {
            if (run.first == key + 1) {
                runs_[r].first = key;
                shiftRuns(r + 1, 1);
            } else {
                shiftRuns(r, 1);
                runs_.insert(runs_.begin() + qint64(r), Run{key, position});
            }
        } else {
            // Inside a run: it is split around the new key.
            shiftRuns(r + 1, 1);
            const Run rest{run.first + (position - run.start), position + 1};
            runs_.insert(runs_.begin() + qint64(r) + 1, {Run{key, position}, rest});
        }
    } else {
        runs_.push_back({key, position});
    }
    ++runRows_;
}

bool Keyset::fitsInOrder(const std::vector<std::pair<qint64, qint64>>& placed) const
{
    const qint64 n = qint64(runRows_);
    for (size_t j = 0; j < placed.size(); ++j) {
        const qint64 p = placed[j].first, k = placed[j].second;
        if (p < 0 || p > n)
            return false;
        const bool afterPlaced = j > 0 && placed[j - 1].first == p;
        if (afterPlaced ? placed[j - 1].second >= k : (p > 0 && runKey(p - 1) >= k))
            return false;
        const bool beforePlaced = j + 1 < placed.size() && placed[j + 1].first == p;
        if (!beforePlaced && p < n && runKey(p) <= k)
            return false;
    }
    return true;
}

qint64 Keyset::find(const qint64* key, qint64 from) const
{
    if (inRuns_) {
        // Runs ascend, so a key is in one run at most.
        const auto it = std::upper_bound(runs_.begin(), runs_.end(), key[0],
                                         [](qint64 k, const Run& r) { return k < r.first; });
        if (it == runs_.begin())
            return -1;
        const size_t r = size_t(it - runs_.begin()) - 1;
        const qint64 p = runs_[r].start + (key[0] - runs_[r].first);
        return p < runEnd(r) && p >= from ? p : -1;
    }
    // A flat scan that needs no index doubling the keyset's memory. The keys
    // are compared as numbers: std::equal over a run-time stride calls
    // memcmp for every row, several times slower.
    qint64 p = std::max<qint64>(0, from);
    const qint64 n = qint64(rows());
    const qint64* d = keys_.data();
    if (stride_ == 1) {
        for (; p < n; ++p)
            if (d[p] == key[0])
                return p;
    } else if (stride_ == 2) {
        for (; p < n; ++p)
            if (d[2 * p] == key[0] && d[2 * p + 1] == key[1])
                return p;
    } else {
        for (; p < n; ++p)
            if (std::equal(key, key + stride_, d + p * stride_))
                return p;
    }
    return -1;
}

qint64 Keyset::lowerBound(qint64 key, qint64 from) const
{
    if (inRuns_) {
        const qint64 lo = std::min<qint64>(std::max<qint64>(0, from), qint64(runRows_));
        const auto it = std::upper_bound(runs_.begin(), runs_.end(), key,
                                         [](qint64 k, const Run& r) { return k < r.first; });
        if (it == runs_.begin())
            return lo;
        const size_t r = size_t(it - runs_.begin()) - 1;
        return std::max(lo, std::min(runs_[r].start + (key - runs_[r].first), runEnd(r)));
    }
    const auto begin = keys_.begin() + std::min<qint64>(std::max<qint64>(0, from), qint64(keys_.size()));
    return qint64(std::lower_bound(begin, keys_.end(), key) - keys_.begin());
}

void Keyset::removeRows(const std::vector<qint64>& positions, const std::vector<qint64>& keys)
{
    if (positions.empty() && keys.empty())
        return;
    if (inRuns_) {
        std::vector<qint64> gone(positions);
        for (qint64 k : keys) {
            const qint64 p = find(&k, 0);
            if (p >= 0)
                gone.push_back(p);
        }
        std::sort(gone.begin(), gone.end());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        for (auto it = gone.rbegin(); it != gone.rend(); ++it)
            if (*it >= 0 && *it < qint64(runRows_))
                eraseInRuns(*it);
        keepRunsWorthIt();
        return;
    }
    const qint64 lo = keys.empty() ? 0 : keys.front();
    const qint64 hi = keys.empty() ? -1 : keys.back();
    size_t out = 0, next = 0;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (next < positions.size() && qint64(i) == positions[next]) {
            ++next;
            continue;
        }
        const qint64 k = keys_[i];
        if (k >= lo && k <= hi && std::binary_search(keys.begin(), keys.end(), k))
            continue;
        keys_[out++] = k;
    }
    keys_.resize(out);
}

void Keyset::insertRows(const std::vector<std::pair<qint64, qint64>>& placed)
{
    if (placed.empty())
        return;
    if (inRuns_ && fitsInOrder(placed)) {
        // From the back, so that each position still names the row it did.
        for (size_t j = placed.size(); j-- > 0;)
            insertInRuns(placed[j].first, placed[j].second);
        keepRunsWorthIt();
        return;
    }
    spreadOut();
    // Merged in place from the back: a copy of a million keys for each add
    // would cost more than the add.
    size_t read = keys_.size();
    keys_.resize(keys_.size() + placed.size());
    size_t write = keys_.size();
    for (size_t j = placed.size(); j-- > 0;) {
        const size_t at = size_t(placed[j].first);
        while (read > at)
            keys_[--write] = keys_[--read];
        keys_[--write] = placed[j].second;
    }
}

} // namespace store
