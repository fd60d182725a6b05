#pragma once
// The keys of a recordset's rows, in its order: one flat array with `stride`
// keys a row (one for each base table a row is made of), so a million rows of
// the data sheet cost 8 MB. Positions count rows from 0.
//
// A complete keyset of one key a row in ascending order that is mostly runs
// of consecutive numbers (a table's keys in key order, a mode listing a table
// by its key) is held as those runs instead (compact()): a million keys cost
// some bytes a gap. It answers as the flat array would and stays in runs as
// rows are added, removed and placed in order; anything else turns it back
// into the flat array first.

#include <QtGlobal>

#include <cstddef>
#include <utility>
#include <vector>

namespace store {

class Keyset {
public:
    void setStride(int stride) { stride_ = stride; }
    int stride() const { return stride_; }

    size_t rows() const { return inRuns_ ? runRows_ : stride_ ? keys_.size() / size_t(stride_) : 0; }
    bool empty() const { return rows() == 0; }
    void clear();

    // The row's keys (stride() of them), and one of them. In runs, the
    // row's pointer is good until the next call.
    const qint64* row(qint64 position) const;
    qint64 key(qint64 position, int slot = 0) const
    {
        return inRuns_ ? runKey(position) : keys_[size_t(position * stride_ + slot)];
    }
    std::vector<qint64> rowKeys(qint64 position) const;
    // The last key of all (a table's largest key).
    qint64 lastKey() const { return inRuns_ ? runKey(qint64(runRows_) - 1) : keys_.back(); }

    void append(const qint64* row);
    void appendKey(qint64 key);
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

    // Holds a keyset of one key a row that is ascending and mostly runs of
    // consecutive keys as those runs, and frees the flat array; otherwise
    // leaves it as it is. One pass over the keys.
    void compact();
    // The same straight from keys in parts (a reader's chunks, in order),
    // with no flat copy of them first: true when the keyset (empty before)
    // holds them in runs now; false leaves it as it was.
    bool compactFrom(const std::vector<std::pair<const qint64*, size_t>>& parts);
    bool inRuns() const { return inRuns_; }
    size_t runCount() const { return runs_.size(); }

    // The flat array, for the background reader that fills it (a keyset in
    // runs is spread out again first).
    std::vector<qint64>& flat();

private:
    // In runs: each run's first key and the position it is at; the run goes
    // on to the next run's position (the last, to runRows_).
    struct Run {
        qint64 first;
        qint64 start;
    };
    size_t runAt(qint64 position) const;   // the run holding the position
    qint64 runEnd(size_t r) const { return r + 1 < runs_.size() ? runs_[r + 1].start : qint64(runRows_); }
    qint64 runKey(qint64 position) const;
    void spreadOut();
    void shiftRuns(size_t from, qint64 by);
    void eraseInRuns(qint64 position);
    void insertInRuns(qint64 position, qint64 key);
    bool fitsInOrder(const std::vector<std::pair<qint64, qint64>>& placed) const;
    void keepRunsWorthIt();

    std::vector<qint64> keys_;
    int stride_ = 0;
    bool inRuns_ = false;
    std::vector<Run> runs_;
    size_t runRows_ = 0;
    mutable qint64 scratch_ = 0;
};

} // namespace store
