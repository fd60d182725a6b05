// The planner of a keyset read in pieces: where each piece starts, from keys
// sampled over the key's span.
#include "store/KeysetPlanner.h"

#include <algorithm>
#include <random>
#include <sqlite3.h>

namespace store {

namespace {

// Below this many keys (as the key's span guesses them) two threads are
// enough: more would cost more to start than they save.
constexpr qint64 LargeSpan = 32768;
// Pieces per thread: enough that a piece larger than the rest does not keep
// the others waiting long.
constexpr int PiecesPerThread = 4;
// Sampled keys per piece, whose order values mark where the pieces start.
constexpr int SamplesPerPiece = 8;

// SQLite answers the statement by seeking in an index and walking it in the
// statement's order: no scan of everything before the start, no sort. A piece
// read any other way would cost as much as reading all of them.
bool seeksInOrder(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &st, nullptr) != SQLITE_OK)
        return false;
    bool first = true, ok = true;
    while (ok && sqlite3_step(st) == SQLITE_ROW) {
        const char* d = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        const QByteArray detail(d ? d : "");
        if (first && !detail.startsWith("SEARCH "))
            ok = false;
        if (detail.contains("TEMP B-TREE"))
            ok = false;
        first = false;
    }
    sqlite3_finalize(st);
    return ok && !first;
}

} // namespace

void BindOrderValue(sqlite3_stmt* st, int i, const OrderValue& v)
{
    switch (v.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, i, v.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, i, v.d); break;
    case SQLITE_TEXT: sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(st, i);
    }
}

PieceStarts PlanPieces(sqlite3* db, const KeysetReader::Plan& plan, int threads, const std::atomic<bool>& cancel)
{
    PieceStarts result;
    std::vector<PieceStart>& out = result.pieces;
    bool& large = result.large;
    const QByteArray pieceSql = "SELECT " + plan.key + " FROM " + plan.source + " WHERE " + plan.firstOrder
                                + " >= ?1 ORDER BY " + plan.orderBy + " LIMIT 1";
    const QByteArray sampleSql = "SELECT " + plan.firstOrder + " FROM " + plan.source + " WHERE " + plan.key
                                 + " >= ?1 ORDER BY " + plan.key + " LIMIT 1";
    if (!seeksInOrder(db, pieceSql) || !seeksInOrder(db, sampleSql))
        return result;
    qint64 ends[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QByteArray sql = "SELECT " + plan.key + " FROM " + plan.source + " ORDER BY " + plan.key
                               + (i ? " DESC" : "") + " LIMIT 1";
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK
                  && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER;
        if (ok)
            ends[i] = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (!ok)
            return result;
    }
    if (ends[1] < ends[0])
        return result;
    const quint64 span = quint64(ends[1]) - quint64(ends[0]);
    large = span >= quint64(LargeSpan);
    // A small source is still read in two pieces, so the way pieces join is
    // the same at every size.
    const int pieces = large ? PiecesPerThread * threads : 2;

    // Keys drawn at random over their span, whose rows' first order values,
    // sorted, mark pieces of about one size.
    std::vector<OrderValue> samples;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sampleSql.constData(), int(sampleSql.size()), &st, nullptr) != SQLITE_OK)
            return result;
        std::mt19937_64 random(0x5eedULL ^ span);
        for (int s = 0; s < pieces * SamplesPerPiece && !cancel.load(); ++s) {
            sqlite3_bind_int64(st, 1, qint64(quint64(ends[0]) + random() % (span + 1)));
            // NULL sorts first and matches no bound: its rows are the first piece's.
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
                samples.push_back(OrderValue::read(st, 0));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    std::sort(samples.begin(), samples.end(),
              [](const OrderValue& a, const OrderValue& b) { return OrderValue::compare(a, b) < 0; });
    sqlite3_stmt* st = nullptr;
    if (samples.empty() || sqlite3_prepare_v2(db, pieceSql.constData(), int(pieceSql.size()), &st, nullptr) != SQLITE_OK)
        return result;
    const OrderValue* last = nullptr;
    for (int j = 1; j < pieces && !cancel.load(); ++j) {
        const OrderValue& v = samples[size_t(j) * samples.size() / size_t(pieces)];
        if (last && OrderValue::compare(*last, v) == 0)
            continue;
        last = &v;
        BindOrderValue(st, 1, v);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 start = sqlite3_column_int64(st, 0);
            if (out.empty() || out.back().start != start)
                out.push_back({v, start});
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return result;
}

} // namespace store
