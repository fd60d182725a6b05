#pragma once
// The keys of a recordset's rows, in its order: one flat array with `stride`
// keys a row (one for each base table a row is made of), so a million rows of
// the data sheet cost 8 MB. Positions count rows from 0.

#include <QtGlobal>

#include <cstddef>
#include <utility>
#include <vector>

namespace store {

class Keyset {
public:
    void setStride(int stride) { stride_ = stride; }
    int stride() const { return stride_; }

    size_t rows() const { return stride_ ? keys_.size() / size_t(stride_) : 0; }
    bool empty() const { return keys_.empty(); }
    void clear() { keys_.clear(); }

    // The row's keys (stride() of them), and one of them.
    const qint64* row(qint64 position) const { return keys_.data() + position * stride_; }
    qint64 key(qint64 position, int slot = 0) const { return keys_[size_t(position * stride_ + slot)]; }
    std::vector<qint64> rowKeys(qint64 position) const;
    // The last key of all (a table's largest key).
    qint64 lastKey() const { return keys_.back(); }

    void append(const qint64* row) { keys_.insert(keys_.end(), row, row + stride_); }
    void appendKey(qint64 key) { keys_.push_back(key); }
    void eraseRow(qint64 position);

    // The first row at or after `from` with these keys, or -1.
    qint64 find(const qint64* row, qint64 from) const;
    bool contains(const qint64* row) const { return find(row, 0) >= 0; }
    // A keyset of one key a row in ascending order (a table's): the first
    // row at or after `from` whose key is not below `key`.
    qint64 lowerBound(qint64 key, qint64 from = 0) const;

    // Patching a keyset of one key a row in place, without a copy of it:
    // drops the rows at `positions` (ascending) and every row whose key is
    // in `keys` (ascending) ...
    void removeRows(const std::vector<qint64>& positions, const std::vector<qint64>& keys);
    // ... and puts each (position, key) in before the row that position
    // names now; `placed` is in the order the rows are to be listed, its
    // positions ascending.
    void insertRows(const std::vector<std::pair<qint64, qint64>>& placed);

    // The flat array, for the background reader that fills it.
    std::vector<qint64>& flat() { return keys_; }

private:
    std::vector<qint64> keys_;
    int stride_ = 0;
};

} // namespace store
