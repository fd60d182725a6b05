#include "store/Recordset.h"
#include "store/Modes.h"
#include "store/Criteria.h"
#include "store/KeysetReader.h"
#include "store/LengthReader.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {

namespace {
// Keys of a background read copied for a caller before the read ends: at
// most this many rows (8 MB).
constexpr size_t MaxCopiedRows = size_t(1) << 20;
// ... and for a caller that must not wait (the quick find): a match further
// on is placed once the keyset is swapped in, which at a million rows comes
// as soon, and a copy of nearly all of it would double the keyset's memory
// until then.
constexpr size_t MaxPeekedRows = size_t(1) << 18;
} // namespace

Recordset::Recordset(ConnectionPtr conn, QString source, QObject* parent)
    : QObject(parent), conn_(std::move(conn)), source_(std::move(source))
{
    quotedSource_ = QuoteIdentifier(source_);
    describe();
    startKeyset();
}

Recordset::~Recordset()
{
    lengthReader_.reset();
    reader_.reset();
    if (conn_)
        conn_->unregisterReader(this);
}

void Recordset::describe()
{
    {
        Statement t(conn_, QStringLiteral("SELECT type FROM sqlite_schema WHERE name = ? AND type IN ('table','view')"));
        t.bind(1, source_);
        if (!t.step())
            throw EngineError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(source_));
        isTable_ = t.column(0).toString() == QLatin1String("table");
    }
    Statement probe(conn_, QStringLiteral("SELECT * FROM %1").arg(quotedSource_));
    sqlite3_stmt* st = probe.get();
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        if (const char* t = sqlite3_column_table_name(st, i))
            c.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st, i))
            c.origin = QString::fromUtf8(o);
        if (!c.table.isEmpty()) {
            const char* declType = nullptr;
            int notNull = 0, primaryKey = 0, autoinc = 0;
            const QByteArray table = c.table.toUtf8(), origin = c.origin.toUtf8();
            if (sqlite3_table_column_metadata(conn_->handle(), nullptr, table.constData(), origin.constData(),
                                              &declType, nullptr, &notNull, &primaryKey, &autoinc) == SQLITE_OK)
                c.rowidKey = primaryKey && declType && QByteArray(declType).toUpper() == "INTEGER";
        }
        columns_.push_back(c);
        names_ << c.name;
    }
    // One key column per base table: the row of each table a row is made of.
    QStringList keyedTables;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& c = columns_[size_t(i)];
        if (c.rowidKey && !keyedTables.contains(c.table)) {
            keyedTables << c.table;
            keyTargets_.push_back({c.table, c.origin, int(keyColumns_.size()), i});
            keyColumns_.push_back(i);
        }
    }
    // A table whose own key is not among the fields is still reached through a
    // field that refers to that key (a foreign key), as the data sheet's ID
    // names the headword of its definition. When that field belongs to a row
    // already keyed, it is read from the row when needed rather than kept in
    // the keyset, which halves the data sheet's keyset.
    const QStringList rowidKeyed = keyedTables;
    for (const Column& c : columns_) {
        if (c.table.isEmpty() || keyedTables.contains(c.table))
            continue;
        QString rowidColumn;
        {
            Statement info(conn_, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
            info.bind(1, c.table);
            int pkCount = 0;
            while (info.step()) {
                if (info.column(2).toInt() > 0) {
                    ++pkCount;
                    if (info.column(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        rowidColumn = info.column(0).toString();
                }
            }
            if (pkCount != 1)
                rowidColumn.clear();
        }
        if (rowidColumn.isEmpty())
            continue;
        for (int j = 0; j < int(columns_.size()); ++j) {
            const Column& ref = columns_[size_t(j)];
            if (ref.table.isEmpty() || ref.table == c.table)
                continue;
            Statement fk(conn_, QStringLiteral(
                "SELECT 1 FROM pragma_foreign_key_list(?) WHERE \"table\" = ? AND \"from\" = ? "
                "AND (\"to\" IS NULL OR \"to\" = ?)"));
            fk.bind(1, ref.table);
            fk.bind(2, c.table);
            fk.bind(3, ref.origin);
            fk.bind(4, rowidColumn);
            if (fk.step()) {
                keyedTables << c.table;
                if (rowidKeyed.contains(ref.table)) {
                    keyTargets_.push_back({c.table, rowidColumn, -1, j});
                } else {
                    keyTargets_.push_back({c.table, rowidColumn, int(keyColumns_.size()), j});
                    keyColumns_.push_back(j);
                }
                break;
            }
        }
    }
    if (keyColumns_.empty())
        throw EngineError(errNoKey, QStringLiteral("'%1' has no key field, so its rows cannot be told apart.").arg(source_));
    keys_.setStride(int(keyColumns_.size()));
    movedKeys_.setStride(int(keyColumns_.size()));
    if (isTable_)
        tableKeyName_ = columns_[size_t(keyColumns_[0])].name;

    QStringList quoted;
    for (int k : keyColumns_)
        quoted << QuoteIdentifier(columns_[size_t(k)].name);
    keyColumnList_ = quoted.join(QLatin1String(", "));
    keyMatch_ = quoted.join(QLatin1String(" = ? AND ")) + QLatin1String(" = ?");
    rowStmt_ = Statement(conn_, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quotedSource_, keyMatch_));
    describeOrder();
}

void Recordset::startKeyset()
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(keyColumnList_, quotedSource_);
    if (isTable_)
        sql += QStringLiteral(" ORDER BY %1").arg(QuoteIdentifier(tableKeyName_));
    keySql_ = sql;
    keys_.clear();
    movedKeys_.clear();
    cache_.clear();
    dropLength();
    // Rows changed from here on, while the keys are still being read, are
    // unsettled: found and placed again, never trusted at their place.
    unsettled_.settle(*conn_);
    keyStmt_ = std::make_unique<Statement>(conn_, sql);
    rowCap_ = isTable_ ? 0 : QueryRowCap(conn_);
    conn_->registerReader(this);
    pos_ = -1;
    editMode_ = EditNone;
    // A stored query is the file author's SQL: its first rows may cost
    // anything, so they are read under the budget. A table's never need it.
    const auto first = [this] {
        if (fetchUntil(0))
            pos_ = 0;
    };
    if (isTable_)
        first();
    else
        conn_->underBudget(source_, first);
}

void Recordset::endRead()
{
    reader_.reset();
    keyStmt_.reset();
    conn_->unregisterReader(this);
    joinLength();
}

bool Recordset::fetchMore(long rows)
{
    if (reader_) {
        // A row wanted before the background read ends: the keys read so
        // far, or the end of the read. Copies are made only near the start;
        // further on the keyset is waited for and swapped in whole, or a
        // second copy of millions of keys would be made.
        keepReading();
        const size_t target = keyCount() + size_t(std::max(0L, rows));
        if (target > MaxCopiedRows)
            finishBackgroundRead();
        while (reader_) {
            takeFromReader();
            if (!reader_ || keyCount() >= target)
                break;
            const size_t before = keyCount();
            if (reader_->peek(keys_.flat(), target) && keyCount() != before) {
                Q_EMIT keysFetched(long(keyCount()));
                if (keyCount() >= target)
                    break;
            }
            reader_->wait();
        }
        if (reader_)
            return true;
    }
    if (!keyStmt_)
        return false;
    const size_t before = keyCount();
    for (long i = 0; i < rows; ++i) {
        bool more = false;
        try {
            more = keyStmt_->step();
        } catch (...) {
            endRead();
            throw;
        }
        if (!more) {
            endRead();
            break;
        }
        for (int k = 0; k < stride(); ++k)
            keys_.appendKey(keyStmt_->columnInt64(k));
        if (rowCap_ && qint64(keyCount()) > rowCap_)
            overRowCap();
    }
    if (keyCount() != before)
        Q_EMIT keysFetched(long(keyCount()));
    return keyStmt_ != nullptr;
}

bool Recordset::fetchMoreNow(long rows)
{
    const size_t before = keyCount();
    if (reader_) {
        takeFromReader();
        if (reader_) {
            const size_t target = keyCount() + size_t(std::max(0L, rows));
            // Past the first rows keys are not copied (see fetchMore and
            // MaxPeekedRows): they come when the keyset is swapped in whole.
            if (target <= MaxPeekedRows && reader_->peek(keys_.flat(), target) && keyCount() != before)
                Q_EMIT keysFetched(long(keyCount()));
        }
    } else if (keyStmt_) {
        fetchMore(rows);
    }
    return keyCount() != before;
}

void Recordset::overRowCap()
{
    // The keys read so far stay (no more than the cap: the memory stops
    // growing), and the next refresh reads the query anew.
    endRead();
    unsettled_.forget();
    throw QueryOverRowCap(conn_, source_, rowCap_);
}

void Recordset::fetchAll()
{
    finishBackgroundRead();
    while (fetchMore(100000)) {
    }
}

bool Recordset::fetchUntil(qint64 position)
{
    while (qint64(keyCount()) <= position && !isComplete())
        fetchMore(std::max<long>(256, long(position - qint64(keyCount()) + 1)));
    return position >= 0 && position < qint64(keyCount());
}

void Recordset::moveTo(qint64 position)
{
    placing_.clear();
    if (editMode_ != EditNone)
        CancelUpdate();
    pos_ = position;
    Q_EMIT currentChanged(AbsolutePosition());
}

void Recordset::setAbsolutePosition(long position)
{
    // A row the sheet counted but whose keys are not read yet is current at
    // once; its keys are waited for only when its values are read.
    if (position >= RecordCount() && position >= qint64(keyCount()))
        waitForLength();
    if (position < 0 || (position >= RecordCount() && !fetchUntil(position)))
        throw EngineError(errInvalidArgument, QStringLiteral("Invalid argument."));
    moveTo(position);
}

void Recordset::MoveFirst()
{
    moveTo(fetchUntil(0) ? 0 : -1);
}

void Recordset::MoveLast()
{
    // The last row is known from the end of the sheet's index: the keys
    // before it need not be read first.
    if (waitForLength()) {
        const qint64 n = knownLength();
        if (n == 0 || hasKeyAt(n - 1)) {
            moveTo(n - 1);
            return;
        }
    }
    fetchAll();
    moveTo(keyCount() ? qint64(keyCount()) - 1 : -1);
}

void Recordset::MoveNext()
{
    finishPlacing();
    if (isEOF())
        throw EngineError(errNoCurrentRecord, QStringLiteral("No current record."));
    if (pos_ + 1 >= RecordCount())
        fetchUntil(pos_ + 1);
    moveTo(pos_ + 1);
}

bool Recordset::canRequeryInPlace() { return conn_->schemaVersion() == describedSchema_; }

void Recordset::Requery()
{
    placing_.clear();
    if (editMode_ != EditNone)
        CancelUpdate();
    // A complete keyset is patched with the rows this connection changed
    // since: a refresh after an add costs the add's rows, not the file's.
    const auto patch = [this] { return patchKeyset(); };
    if (isTable_ ? patch() : conn_->underBudget(source_, patch)) {
        pos_ = keyCount() ? 0 : -1;
        Q_EMIT keysFetched(long(keyCount()));
        Q_EMIT currentChanged(AbsolutePosition());
        return;
    }
    if (carryReadOver())
        return;
    endRead();
    startKeyset();
    Q_EMIT currentChanged(AbsolutePosition());
}

void Recordset::Close()
{
    placing_.clear();
    endRead();
    keys_.clear();
    cache_.clear();
    pos_ = -1;
}

std::vector<qint64> Recordset::keyAt(qint64 position) const
{
    const qint64* k = keyOf(position);
    return k ? std::vector<qint64>(k, k + stride()) : std::vector<qint64>();
}

qint64 Recordset::positionOfKey(const qint64* key, qint64 from)
{
    if (isTable_) {
        // A table's keyset is its key column in ascending order (rows added
        // here get the next key), so a binary search finds any row.
        while (!isComplete() && (keys_.empty() || keys_.lastKey() < key[0]))
            fetchMore(4096);
        const qint64 p = keys_.lowerBound(key[0], from);
        return p < qint64(keyCount()) && keys_.key(p) == key[0] ? p : -1;
    }
    qint64 p = std::max<qint64>(0, from);
    for (;;) {
        const qint64 n = qint64(keyCount());
        const qint64 found = keys_.find(key, p);
        if (found >= 0)
            return found;
        p = n;
        if (!fetchUntil(p))
            return -1;
    }
}

void Recordset::appendKey(const std::vector<qint64>& key)
{
    // A row added through this recordset joins its keyset at the end, where a
    // find can reach it. A table's keyset still being read will reach it by
    // itself (its key is the largest); one read across the write places it
    // with the write's other rows once read; another one is read to its end
    // first so the row is not listed twice.
    if ((keyStmt_ && !reader_ && isTable_) || (reader_ && reader_->crossedWrite()))
        return;
    fetchAll();
    keys_.append(key.data());
    Q_EMIT keysFetched(long(keyCount()));
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Recordset::isKeyField(int index) const
{
    return std::find(keyColumns_.begin(), keyColumns_.end(), index) != keyColumns_.end();
}

int Recordset::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw EngineError(errUnknownField, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
    return i;
}

const std::vector<QVariant>* Recordset::rowAt(qint64 position)
{
    if (!hasKeyAt(position) && !fetchUntil(position))
        return nullptr;
    if (cacheGeneration_ != conn_->generation()) {
        cache_.clear();
        cacheGeneration_ = conn_->generation();
    }
    for (const CachedRow& r : cache_)
        if (r.position == position)
            return r.exists ? &r.values : nullptr;
    CachedRow row{position, {}, false};
    const qint64* key = keyOf(position);
    for (int k = 0; k < stride(); ++k)
        rowStmt_.bind(k + 1, key[k]);
    if (rowStmt_.step()) {
        row.exists = true;
        const int n = rowStmt_.columnCount();
        row.values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.values.push_back(rowStmt_.column(i));
    }
    rowStmt_.reset();
    constexpr size_t cacheSize = 256;
    if (cache_.size() < cacheSize) {
        cache_.push_back(std::move(row));
        return cache_.back().exists ? &cache_.back().values : nullptr;
    }
    cacheNext_ = (cacheNext_ + 1) % cacheSize;
    cache_[cacheNext_] = std::move(row);
    return cache_[cacheNext_].exists ? &cache_[cacheNext_].values : nullptr;
}

QVariant Recordset::value(long position, int index)
{
    const auto* row = rowAt(position);
    if (!row || index < 0 || index >= int(row->size()))
        return QVariant();
    return (*row)[size_t(index)];
}

bool Recordset::rowExists(long position) { return rowAt(position) != nullptr; }

} // namespace store
