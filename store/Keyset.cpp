#include "store/Keyset.h"

#include <algorithm>

namespace store {

std::vector<qint64> Keyset::rowKeys(qint64 position) const
{
    const qint64* p = row(position);
    return std::vector<qint64>(p, p + stride_);
}

void Keyset::eraseRow(qint64 position)
{
    const auto at = keys_.begin() + position * stride_;
    keys_.erase(at, at + stride_);
}

qint64 Keyset::find(const qint64* key, qint64 from) const
{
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
    const auto begin = keys_.begin() + std::min<qint64>(std::max<qint64>(0, from), qint64(keys_.size()));
    return qint64(std::lower_bound(begin, keys_.end(), key) - keys_.begin());
}

void Keyset::removeRows(const std::vector<qint64>& positions, const std::vector<qint64>& keys)
{
    if (positions.empty() && keys.empty())
        return;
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
