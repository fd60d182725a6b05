// The keyset in the source's own order: rows are placed and found by binary
// search, comparing the order columns read by key, and a Requery patches the
// keyset with the rows this connection changed instead of reading it again.
#include "store/Recordset.h"
#include "store/Criteria.h"
#include "store/ViewOrder.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace store {

namespace {

// Functions whose value changes with the clock or the connection: a query
// using them may list other rows with no write at all, so its keyset is read
// anew at every Requery.
bool isVolatileFunction(const char* name)
{
    for (const char* f : {"date", "time", "datetime", "julianday", "strftime", "unixepoch", "random",
                          "randomblob", "changes", "total_changes", "last_insert_rowid", "current_date",
                          "current_time", "current_timestamp"})
        if (sqlite3_stricmp(name, f) == 0)
            return true;
    return false;
}

// What compiling one statement showed: the tables it reads, each name kept once whatever its case,
// and whether it calls a function whose value can change without a write.
struct ReadSet {
    QStringList tables;
    bool isVolatile = false;
};

// An authorizer callback, which SQLite calls while it compiles a statement. For a read, a is the
// table name; for a function, b is the function name. It answers SQLITE_OK to everything, so it
// observes the statement and denies nothing.
int collectReads(void* p, int action, const char* a, const char* b, const char* db, const char*)
{
    auto* reads = static_cast<ReadSet*>(p);
    if (action == SQLITE_READ && a && (!db || std::strcmp(db, "main") == 0)) {
        const QString t = QString::fromUtf8(a);
        if (!reads->tables.contains(t, Qt::CaseInsensitive))
            reads->tables << t;
    } else if (action == SQLITE_FUNCTION && b && isVolatileFunction(b)) {
        // The arguments are not seen here, so date() over a stored column counts as volatile too.
        // That costs a full read at Requery, but no wrong rows.
        reads->isVolatile = true;
    }
    return SQLITE_OK;
}

// Compiling is enough to learn the reads, so the statement is never stepped. The authorizer must
// be taken off before returning, since it holds the address of the local result. A connection has
// only one authorizer, so one set earlier is no longer in place afterwards.
ReadSet readsOf(const ConnectionPtr& conn, const QString& sql)
{
    ReadSet reads;
    sqlite3_set_authorizer(conn->handle(), &collectReads, &reads);
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_prepare_v2(conn->handle(), utf8.constData(), int(utf8.size()), &st, nullptr);
    sqlite3_finalize(st);
    sqlite3_set_authorizer(conn->handle(), nullptr, nullptr);
    return reads;
}

} // namespace

// ---------------------------------------------------------------- order values

OrderValue OrderValue::read(sqlite3_stmt* st, int i)
{
    OrderValue v;
    // The type is asked before the value: SQLite leaves it undefined once a column call has
    // converted the value.
    v.type = sqlite3_column_type(st, i);
    switch (v.type) {
    case SQLITE_INTEGER: v.i = sqlite3_column_int64(st, i); break;
    case SQLITE_FLOAT: v.d = sqlite3_column_double(st, i); break;
    case SQLITE_NULL: break;
    case SQLITE_BLOB:
        // QByteArray copies the bytes. SQLite's pointer ends with the next step or reset, and
        // orderOf resets the statement right after reading.
        v.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        break;
    default:
        v.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    }
    return v;
}

// SQLite's own order of values under the BINARY collation: NULL, numbers,
// text (by its UTF-8 bytes), blobs.
int OrderValue::compare(const OrderValue& a, const OrderValue& b)
{
    // Integers and floats share a rank, so 2 and 2.5 are compared by value and not by type.
    auto rank = [](int type) {
        switch (type) {
        case SQLITE_NULL: return 0;
        case SQLITE_INTEGER: case SQLITE_FLOAT: return 1;
        case SQLITE_TEXT: return 2;
        default: return 3;
        }
    };
    const int ra = rank(a.type), rb = rank(b.type);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 1) {
        // Two integers are compared as integers, since a double cannot tell 9007199254740992 from
        // 9007199254740993.
        if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
            return a.i < b.i ? -1 : a.i > b.i;
        const double x = a.type == SQLITE_INTEGER ? double(a.i) : a.d;
        const double y = b.type == SQLITE_INTEGER ? double(b.i) : b.d;
        return x < y ? -1 : x > y;
    }
    // The common length decides first and then the shorter value comes first, so "ab" stands
    // before "abc".
    const int n = std::memcmp(a.bytes.constData(), b.bytes.constData(), size_t(std::min(a.bytes.size(), b.bytes.size())));
    if (n != 0)
        return n < 0 ? -1 : 1;
    return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size();
}

// The first column that differs decides, and a descending column turns its result round. With
// directions {false, true}, (5, 10) against (5, 12) ties on the first column, gives -1 on the
// second and returns 1, so the row with 12 comes first. Both keys need a value for each entry of
// descending.
int CompareOrder(const OrderKey& a, const OrderKey& b, const std::vector<bool>& descending)
{
    for (size_t i = 0; i < descending.size(); ++i) {
        const int c = OrderValue::compare(a[i], b[i]);
        if (c != 0)
            return descending[i] ? -c : c;
    }
    return 0;
}

int Recordset::compareOrder(const OrderKey& a, const OrderKey& b) const
{
    return CompareOrder(a, b, orderDesc_);
}

// ---------------------------------------------------------------- describing

void Recordset::describeOrder()
{
    orderColumns_.clear();
    orderDesc_.clear();
    // This stays false until the last line below, so after any early return patchKeyset refuses
    // and the keyset has to be read anew.
    patchable_ = false;
    UnsettledRows::Reach reach;
    reach.keyedTable = conn_->tableIndex(keyTargets_[0].table);
    // A reach with the keyed table alone is put in place first, for the cases that return before
    // the full one is known.
    unsettled_.setReach({reach.keyedTable, -1, {}, {}});
    // patchKeyset compares this with the current version, because the column indexes and the
    // prepared order statement hold only for the schema they were made from.
    describedSchema_ = conn_->schemaVersion();
    // Placing and finding work with one key a row, so a source with several keys a row gets no
    // order here.
    if (stride() != 1)
        return;
    const ReadSet reads = readsOf(conn_, QStringLiteral("SELECT * FROM %1").arg(quotedSource_));
    // The authorizer names the views read too; their tables are named as well.
    QStringList readTables;
    {
        Statement isTable(conn_, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"));
        for (const QString& t : reads.tables) {
            isTable.bind(1, t);
            if (isTable.step())
                readTables << t;
            isTable.reset();
        }
    }
    for (const QString& t : readTables)
        reach.readTables.push_back(conn_->tableIndex(t));
    const bool isVolatile = reads.isVolatile;
    // Every table the source reads must map onto its keys: its own keyed
    // table, or one reached through a foreign key field (the data sheet's
    // headwords).
    const KeyTarget* fk = nullptr;
    for (const QString& t : readTables) {
        if (t.compare(keyTargets_[0].table, Qt::CaseInsensitive) == 0)
            continue;
        const auto it = std::find_if(keyTargets_.begin() + 1, keyTargets_.end(), [&](const KeyTarget& k) {
            return k.table.compare(t, Qt::CaseInsensitive) == 0;
        });
        // A table without a key target cannot be mapped to rows, and one foreign table is the
        // limit: when a second turns up, fk is already set and the description ends.
        if (it == keyTargets_.end() || fk)
            return;
        fk = &*it;
    }
    if (fk) {
        reach.referredTable = conn_->tableIndex(fk->table);
        // Given a key of the referred table, this lists the keyed rows pointing at it, so that a
        // change there can be traced to the rows that show it.
        reach.referrers = Statement(conn_, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                               .arg(QuoteIdentifier(keyTargets_[0].column), QuoteIdentifier(keyTargets_[0].table),
                                                    QuoteIdentifier(columns_[size_t(fk->viewColumn)].origin)));
    }
    unsettled_.setReach(std::move(reach));

    if (isTable_) {
        orderColumns_ = {keyColumns_[0]};
        orderDesc_ = {false};
    } else {
        Statement sql(conn_, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = ?"));
        sql.bind(1, source_);
        if (!sql.step())
            return;
        const auto shape = ParseViewShape(sql.column(0).toString());
        if (!shape)
            return;
        for (const OrderColumn& oc : shape->order) {
            int found = -1;
            if (oc.qualifier.isEmpty()) {
                // A result column's own name first, as SQLite resolves it.
                for (int i = 0; i < int(columns_.size()) && found < 0; ++i)
                    if (columns_[size_t(i)].name.compare(oc.column, Qt::CaseInsensitive) == 0)
                        found = i;
                // With a single table, an order column may be one the view has renamed: in SELECT
                // a AS b FROM t ORDER BY a, no result is called a, but the origin of b is.
                if (found < 0 && shape->tables.size() == 1) {
                    for (int i = 0; i < int(columns_.size()) && found < 0; ++i)
                        if (columns_[size_t(i)].origin.compare(oc.column, Qt::CaseInsensitive) == 0)
                            found = i;
                }
            } else {
                // A qualifier is looked up among the view's aliases. An unknown one leaves the
                // table name empty, the search below does not run, and the description ends.
                QString table;
                for (const auto& [alias, name] : shape->tables)
                    if (alias.compare(oc.qualifier, Qt::CaseInsensitive) == 0)
                        table = name;
                for (int i = 0; i < int(columns_.size()) && found < 0 && !table.isEmpty(); ++i)
                    if (columns_[size_t(i)].table.compare(table, Qt::CaseInsensitive) == 0
                        && columns_[size_t(i)].origin.compare(oc.column, Qt::CaseInsensitive) == 0)
                        found = i;
            }
            if (found < 0 || columns_[size_t(found)].table.isEmpty())
                return;
            // Compared here byte by byte: only the BINARY collation is.
            const char* collation = nullptr;
            const QByteArray table = columns_[size_t(found)].table.toUtf8();
            const QByteArray origin = columns_[size_t(found)].origin.toUtf8();
            if (sqlite3_table_column_metadata(conn_->handle(), nullptr, table.constData(), origin.constData(), nullptr,
                                              &collation, nullptr, nullptr, nullptr) != SQLITE_OK
                || (collation && sqlite3_stricmp(collation, "BINARY") != 0))
                return;
            orderColumns_.push_back(found);
            orderDesc_.push_back(oc.descending);
        }
        // The key among the order columns makes the order total: no two rows
        // compare equal, so every row has one place.
        if (std::find(orderColumns_.begin(), orderColumns_.end(), keyColumns_[0]) == orderColumns_.end()) {
            orderColumns_.clear();
            orderDesc_.clear();
            return;
        }
    }
    QStringList cols, sorted, reversed;
    for (size_t i = 0; i < orderColumns_.size(); ++i) {
        const QString c = QuoteIdentifier(columns_[size_t(orderColumns_[i])].name);
        cols << c;
        sorted << c + (orderDesc_[i] ? QLatin1String(" DESC") : QLatin1String(""));
        // The same list with each direction turned, to read from the far end: for a, b DESC it is
        // a DESC, b.
        reversed << c + (orderDesc_[i] ? QLatin1String("") : QLatin1String(" DESC"));
    }
    orderList_ = cols.join(QLatin1String(", "));
    orderBy_ = sorted.join(QLatin1String(", "));
    orderByReversed_ = reversed.join(QLatin1String(", "));
    // True for a, b and for a DESC, b DESC, but false for a, b DESC.
    orderUniform_ = std::all_of(orderDesc_.begin(), orderDesc_.end(), [&](bool d) { return d == orderDesc_[0]; });
    // The row is read through the source and not its base table, so a key the view no longer lists
    // gives no row, which orderOf reports as false.
    orderStmt_ = Statement(conn_, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(orderList_, quotedSource_, keyMatch_));
    // A volatile source keeps its order for searching; only patching is refused.
    patchable_ = !isVolatile;
}

// ---------------------------------------------------------------- settled rows

const std::vector<qint64>* Recordset::unsettled()
{
    return orderColumns_.empty() ? nullptr : unsettled_.collect(*conn_);
}

// Returns false with out empty when the source has no row for the key. The statement is reset at
// once, so it does not stay open as a reader.
bool Recordset::orderOf(qint64 key, OrderKey& out)
{
    out.clear();
    orderStmt_.bind(1, qlonglong(key));
    const bool found = orderStmt_.step();
    if (found)
        for (int i = 0; i < int(orderColumns_.size()); ++i)
            out.push_back(OrderValue::read(orderStmt_.get(), i));
    orderStmt_.reset();
    return found;
}

// False means this position cannot steer a search: its row was changed since it was placed, so its
// values may not fit where it stands, or the row is gone.
bool Recordset::probe(qint64 position, OrderKey& out)
{
    const qint64 key = keys_.key(position);
    if (isUnsettled(key))
        return false;
    if (isTable_) {
        // A table is in the order of its key: nothing to read.
        out.assign(1, OrderValue{SQLITE_INTEGER, key, 0, {}});
        return true;
    }
    return orderOf(key, out);
}

// Finds the first place where v can stand. Readable rows before lo sort before v, and readable
// rows from hi on do not. When mid cannot be probed, the next readable row to its right speaks for
// it: with lo 0, hi 8 and position 4 unsettled, position 5 is compared, giving lo 6 if it sorts
// before v and hi 4 if not.
qint64 Recordset::lowerBound(const OrderKey& v)
{
    qint64 lo = 0, hi = qint64(keyCount());
    OrderKey at;
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        qint64 m = mid;
        while (m < hi && !probe(m, at))
            ++m;
        // No row from mid to hi can be read, so only the left part can still decide.
        if (m == hi) {
            hi = mid;
        } else if (compareOrder(at, v) < 0) {
            lo = m + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

// The order is total, so a settled row stands at its lower bound, except that unsettled rows may
// lie just ahead of it. Those are stepped over; any other row found there means the key is not in
// its place, and the result is -1.
qint64 Recordset::settledPosition(qint64 key, const OrderKey& v)
{
    qint64 p = lowerBound(v);
    const qint64 n = qint64(keyCount());
    while (p < n && keys_.key(p) != key && isUnsettled(keys_.key(p)))
        ++p;
    return p < n && keys_.key(p) == key ? p : -1;
}

// ---------------------------------------------------------------- patching

bool Recordset::patchKeyset()
{
    // All the refusals come before the keyset is touched, so a false result leaves it as it was
    // for the caller to read anew.
    if (orderColumns_.empty() || !patchable_ || !isComplete() || conn_->schemaVersion() != describedSchema_)
        return false;
    const std::vector<qint64>* changed = unsettled();
    if (!changed)
        return false;
    // Copied because the keys are still needed after unsettled_.clear().
    const std::vector<qint64> keys = *changed;
    // Each changed row costs a lookup and, in a view, a binary search that reads more rows. The
    // limit is 1024 keys for a small keyset and an eighth of a large one: 10000 for 80000 rows.
    if (keys.size() > std::max<size_t>(1024, keyCount() / 8))
        return false;

    // Out first, every copy of each in one pass over the keyset: a read the
    // write came across may have listed a moved row twice.
    keys_.removeRows({}, keys);
    // With the changed rows out, those left are settled, and the searches below can use them as
    // guides.
    unsettled_.clear();
    OrderKey v;

    // Then in, each at its place in the order among the rows that stayed.
    struct Placed {
        qint64 at;
        qint64 key;
        OrderKey order;
    };
    std::vector<Placed> placed;
    for (qint64 k : keys) {
        // A row that was deleted, or that the view no longer lists, simply stays out.
        if (!orderOf(k, v))
            continue;
        // Every place is counted in the keyset without the changed rows, and nothing is inserted
        // until all are known, so no insertion shifts another's place.
        const qint64 at = isTable_ ? keys_.lowerBound(k) : lowerBound(v);
        placed.push_back({at, k, v});
    }
    // Rows bound for the same gap need their own order. Between keys 10 and 20 at positions 0 and
    // 1, new keys 12 and 15 both get place 1, and the comparison puts 12 first.
    std::sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        return a.at != b.at ? a.at < b.at : compareOrder(a.order, b.order) < 0;
    });
    std::vector<std::pair<qint64, qint64>> rows;
    rows.reserve(placed.size());
    for (const Placed& p : placed)
        rows.emplace_back(p.at, p.key);
    keys_.insertRows(rows);
    unsettled_.settle(*conn_);
    movedKeys_.clear();
    cache_.clear();
    return true;
}

} // namespace store
