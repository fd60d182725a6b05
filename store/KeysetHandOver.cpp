// The keys a keyset reader hands over to its recordset: put together once
// every piece is in, or the rows from the start copied for a recordset that
// needs a row before the end.
#include "store/KeysetReader.h"

#include <QString>

#include <algorithm>
#include <sqlite3.h>

namespace store {

namespace {

// Whether `prefix` holds the first rows of `whole`, key for key.
bool startsWith(const Keyset& whole, const Keyset& prefix)
{
    if (prefix.rows() > whole.rows())
        return false;
    const int stride = whole.stride();
    for (qint64 r = 0; r < qint64(prefix.rows()); ++r)
        for (int c = 0; c < stride; ++c)
            if (prefix.key(r, c) != whole.key(r, c))
                return false;
    return true;
}

} // namespace

std::vector<qint64> KeysetReader::assemble(std::vector<std::unique_ptr<Piece>>& pieces)
{
    size_t total = 0;
    for (const auto& p : pieces)
        for (const auto& c : p->chunks)
            total += c.size();
    std::vector<qint64> keys;
    // Room for the rows the program adds later, so that the first add does
    // not move millions of keys, the old block and the new one resident at
    // once: pages never written to cost no memory.
    keys.reserve(total + total / 8 + 4096);
    for (auto& p : pieces) {
        for (auto& c : p->chunks) {
            keys.insert(keys.end(), c.begin(), c.end());
            std::vector<qint64>().swap(c);
        }
    }
    pieces.clear();
    return keys;
}

bool KeysetReader::take(Keyset& keys)
{
    std::lock_guard lock(mutex_);
    seen_ = version_;
    if (handedOver_ || startFailed_)
        return handedOver_;
    if (error_) {
        handedOver_ = true;
        throw *error_;
    }
    if (!assembled_)
        return false;
    handedOver_ = true;
    // The rows the recordset read itself come first, the same rows: the file
    // could not change in between, but for the program's own writes.
    if (!crossed_ && !startsWith(complete_, keys))
        throw EngineError(SQLITE_ABORT, QStringLiteral("The file changed while its rows were read."));
    keys = std::move(complete_);
    complete_ = Keyset();
    return true;
}

bool KeysetReader::peek(std::vector<qint64>& keys, size_t rows)
{
    std::lock_guard lock(mutex_);
    seen_ = version_;
    const size_t want = rows * size_t(plan_.stride);
    if (assembled_ || startFailed_ || error_ || keys.size() >= want)
        return false;
    // The rows from the start: every piece read whole, then the one being
    // read. A first piece read past its end holds the next one's first rows,
    // the same rows in the same order.
    size_t have = 0;
    for (const auto& p : queue_.pieces) {
        have += p->rows;
        if (!p->done)
            break;
    }
    if (have < rows)
        return false;
    size_t at = 0;
    for (const auto& p : queue_.pieces) {
        for (const std::vector<qint64>& c : p->chunks) {
            const size_t got = keys.size();
            if (got >= want)
                return true;
            if (at + c.size() > got) {
                const size_t from = got > at ? got - at : 0;
                const size_t to = std::min(c.size(), want - at);
                keys.insert(keys.end(), c.begin() + qint64(from), c.begin() + qint64(to));
            }
            at += c.size();
        }
        if (!p->done)
            break;
    }
    return true;
}

} // namespace store
