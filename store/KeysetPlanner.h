#pragma once
// Plans a keyset read in pieces: the pieces after the first, each starting at
// a value of the source's first order column and at the first key there, of
// about one size. Runs on the planning thread, inside its read transaction.

#include "store/KeysetReader.h"
#include "store/OrderValue.h"

#include <atomic>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

struct PieceStart {
    OrderValue from;   // the first order column's value the piece starts at
    qint64 start = 0;  // and its first key there
};

struct PieceStarts {
    std::vector<PieceStart> pieces;   // in order; empty where the source cannot be read in pieces
    bool large = false;               // enough keys for every thread, not two
};

// For `threads` readers of the source `plan` names; stops early once `cancel` is set.
PieceStarts PlanPieces(sqlite3* db, const KeysetReader::Plan& plan, int threads, const std::atomic<bool>& cancel);

// Binds an order value as SQLite stores it.
void BindOrderValue(sqlite3_stmt* st, int i, const OrderValue& v);

} // namespace store
