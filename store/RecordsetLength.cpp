// The data sheet's length while its keyset is still being read: the rows of a
// file whose Vocabulary is the template's are the rows of its Definitions,
// counted from the smallest index in moments, so the sheet shows its whole
// length at once; the last rows' keys come by a reverse scan of the sheet's
// index and a row far down is placed by counting the rows after it. The keys
// read so far stay the first rows; these runs of keys further down are joined
// to them, and checked against them, when the read reaches its end. Where
// the file records its length at a change counter it still has
// (store/StoredLength.h), that number is taken for the count: only the end's
// keys are read, and the length is known as soon as they are (a millisecond
// at ten million rows, where the count takes 70).
#include "store/FileFacts.h"
#include "store/LengthReader.h"
#include "store/Recordset.h"
#include "store/StoredLength.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {

namespace {
// The last rows read with the count: a few pages of the sheet above its end.
constexpr int TailRows = 1024;
// Keys read on either side of a row placed from the end: a page above it and
// below it, as the sheet shows it wherever it scrolls to.
constexpr int AroundRows = 256;
// Runs of keys kept besides the tail; the oldest go first.
constexpr size_t MaxRuns = 8;
// Matches one find places from the end before it waits for the keys
// instead: a find walking many matches past the keys read so far (FindNext
// from far down) would otherwise count the rows after each of them.
constexpr int MaxPlacesPerFind = 4;

bool isIntegerKey(sqlite3* db, const char* table, const char* column)
{
    const char* declType = nullptr;
    int primaryKey = 0;
    return sqlite3_table_column_metadata(db, nullptr, table, column, &declType, nullptr, nullptr, &primaryKey,
                                         nullptr)
               == SQLITE_OK
        && primaryKey && declType && QByteArray(declType).toUpper() == "INTEGER";
}
} // namespace

bool Recordset::isTemplateSheet()
{
    if (isTable_ || stride() != 1 || !patchable_ || orderColumns_.size() != 3
        || std::any_of(orderDesc_.begin(), orderDesc_.end(), [](bool d) { return d; }))
        return false;
    // The template's own view, to the byte (as the migration tells the
    // template's "Due Today"): one row for every row of Definitions, whose
    // order is DefinitionsBySort's and whose key is DefID.
    const QString sql = FileFacts::TemplateObjectSql(QLatin1StringView("Vocabulary"));
    {
        Statement view(conn_, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = ?"));
        view.bind(1, source_);
        if (sql.isEmpty() || !view.step() || view.column(0).toString() != sql)
            return false;
    }
    // The join names one headword for each definition only where ID is the
    // headwords' key.
    {
        Statement tables(conn_, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                                               "AND name IN ('Headwords', 'Definitions')"));
        if (!tables.step() || tables.columnInt64(0) != 2)
            return false;
    }
    return isIntegerKey(conn_->handle(), "Headwords", "ID") && isIntegerKey(conn_->handle(), "Definitions", "DefID")
        && columns_[size_t(keyColumns_[0])].name == QLatin1String("DefID");
}

void Recordset::startLength()
{
    dropLength();
    if (isComplete() || !isTemplateSheet())
        return;
    const char* file = sqlite3_db_filename(conn_->handle(), "main");
    if (!file || !*file)
        return;
    LengthReader::Plan plan;
    plan.path = QByteArray(file);
    plan.countSql = "SELECT count(*) FROM Definitions";
    plan.tailSql = "SELECT DefID FROM Definitions ORDER BY HeadwordSort DESC, ID DESC, DefID DESC LIMIT ?1";
    plan.afterSql = "SELECT count(*) FROM Definitions WHERE (HeadwordSort, ID, DefID) >= (?1, ?2, ?3)";
    plan.fromSql = "SELECT DefID FROM Definitions WHERE (HeadwordSort, ID, DefID) >= (?1, ?2, ?3) "
                   "ORDER BY HeadwordSort, ID, DefID LIMIT ?4";
    plan.beforeSql = "SELECT DefID FROM Definitions WHERE (HeadwordSort, ID, DefID) < (?1, ?2, ?3) "
                     "ORDER BY HeadwordSort DESC, ID DESC, DefID DESC LIMIT ?4";
    plan.tailRows = TailRows;
    // The length comes with the tail, as a count does: the sheet learns it
    // on the one path it always has, a millisecond after opening, not in the
    // middle of the opening's own work (told there, the view once laid out
    // every row before its first paint: 52 ms against 11 at ten million).
    const StoredRows stored = TrustedStoredRows(*conn_);
    plan.storedTotal = stored.rows;
    plan.storedAt = stored.counter;
    const quint64 generation = lengthGeneration_;
    lengthReader_ = std::make_unique<LengthReader>(std::move(plan), [this, generation] {
        QMetaObject::invokeMethod(this, [this, generation] { onLengthNews(generation); }, Qt::QueuedConnection);
    });
}

void Recordset::dropLength()
{
    lengthReader_.reset();
    ++lengthGeneration_;
    length_ = -1;
    runs_.clear();
    askedPlaces_.clear();
}

qint64 Recordset::knownLength() const
{
    // More keys read than the length says: it was not the file's (a number
    // recorded by a tool that forged the counter too).
    if (length_ < 0 || isComplete() || qint64(keyCount()) > length_)
        return -1;
    // Counted from the file the keys are read from, and true of it only as
    // long as nobody has written to it since.
    const std::vector<qint64>* changed = const_cast<Recordset*>(this)->unsettled();
    return changed && changed->empty() ? length_ : -1;
}

long Recordset::RecordCount() const
{
    const qint64 n = knownLength();
    return long(n >= 0 ? n : qint64(keyCount()));
}

const qint64* Recordset::keyOf(qint64 position) const
{
    if (position < 0)
        return nullptr;
    if (position < qint64(keyCount()))
        return keys_.row(position);
    if (runs_.empty() || knownLength() < 0)
        return nullptr;
    for (const KeyRun& r : runs_)
        if (position >= r.start && position < r.start + qint64(r.keys.size()))
            return &r.keys[size_t(position - r.start)];
    return nullptr;
}

const qint64* Recordset::keysOfRow(qint64 position)
{
    if (const qint64* k = keyOf(position))
        return k;
    return fetchUntil(position) ? keyOf(position) : nullptr;
}

void Recordset::onLengthNews(quint64 generation)
{
    if (generation != lengthGeneration_ || !lengthReader_)
        return;
    takeLength();
}

bool Recordset::takeLength()
{
    if (!lengthReader_)
        return false;
    LengthReader::News news;
    if (!lengthReader_->take(news))
        return false;
    if (news.failed || (news.total >= 0 && news.total < qint64(keyCount()))) {
        const bool shown = length_ >= 0;
        dropLength();
        if (shown)
            Q_EMIT keysFetched(RecordCount());
        return true;
    }
    if (news.total >= 0)
        length_ = news.total;
    for (LengthReader::Run& r : news.runs) {
        // The tail stays first; of the runs placed, the latest.
        if (runs_.size() > MaxRuns)
            runs_.erase(runs_.begin() + 1);
        runs_.push_back({r.start, std::move(r.keys)});
    }
    // The sheet shows the whole length, and the rows whose keys came.
    Q_EMIT keysFetched(RecordCount());
    return true;
}

bool Recordset::waitForLength()
{
    if (isComplete())
        return false;
    if (lengthReader_ && length_ < 0 && knownLengthClean()) {
        lengthReader_->waitUntilCounted();
        takeLength();
    }
    return knownLength() >= 0;
}

void Recordset::waitForPlace()
{
    if (lengthReader_)
        lengthReader_->waitUntilIdle();
}

void Recordset::waitForPlaceFor(int ms)
{
    if (lengthReader_)
        lengthReader_->waitUntilIdleFor(ms);
}

bool Recordset::knownLengthClean()
{
    const std::vector<qint64>* changed = unsettled();
    return changed && changed->empty();
}

void Recordset::joinLength()
{
    if (length_ < 0 && runs_.empty() && !lengthReader_)
        return;
    // The keys read from the start are the sheet: the runs read from the end
    // must be those very rows, and the count their number.
    bool agree = length_ < 0 || qint64(keyCount()) == length_;
    // Key by key: a keyset held in runs has no flat rows to compare with.
    for (const KeyRun& r : runs_) {
        agree = agree && r.start + qint64(r.keys.size()) <= qint64(keyCount());
        for (size_t i = 0; agree && i < r.keys.size(); ++i)
            agree = keys_.key(r.start + qint64(i)) == r.keys[i];
    }
    // The row the runs made current was placed by a length that was not
    // the file's: it stays current where the keys put it.
    qint64 currentKey = -1;
    for (const KeyRun& r : runs_)
        if (!agree && pos_ >= r.start && pos_ < r.start + qint64(r.keys.size()))
            currentKey = r.keys[size_t(pos_ - r.start)];
    const bool shown = length_ >= 0;
    dropLength();
    if (!agree)
        cache_.clear();
    qint64 moved = -1;
    if (!agree && pos_ >= 0) {
        OrderKey order;
        if (currentKey >= 0 && orderOf(currentKey, order))
            moved = settledPosition(currentKey, order);
        if (moved < 0 && pos_ >= qint64(keyCount()))
            moved = qint64(keyCount()) - 1;
        if (moved >= 0 && moved != pos_)
            pos_ = moved;
        else
            moved = -1;
    }
    if (shown && !agree) {
        // The sheet showed another length: it follows the keys now, once
        // the caller (a paint, a find) has returned.
        QMetaObject::invokeMethod(this, [this, moved] {
            Q_EMIT keysFetched(RecordCount());
            if (moved >= 0)
                Q_EMIT currentChanged(AbsolutePosition());
        }, Qt::QueuedConnection);
    }
}

bool Recordset::settleLengthForWrite()
{
    if (length_ < 0 && runs_.empty() && !lengthReader_)
        return false;
    if (pos_ >= qint64(keyCount()) && knownLength() >= 0) {
        fetchAll();
        return isComplete();
    }
    // The count's thread lets the file go for the commit, and the sheet is
    // the keys read from the start again.
    const bool shown = length_ >= 0;
    dropLength();
    if (shown)
        QMetaObject::invokeMethod(this, [this] { Q_EMIT keysFetched(RecordCount()); }, Qt::QueuedConnection);
    return false;
}

qint64 Recordset::positionInRuns(qint64 key, const OrderKey& order)
{
    OrderKey at;
    for (const KeyRun& r : runs_) {
        if (r.keys.empty() || !orderOf(r.keys.front(), at) || compareOrder(order, at) < 0
            || !orderOf(r.keys.back(), at) || compareOrder(order, at) > 0)
            continue;
        size_t lo = 0, hi = r.keys.size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (!orderOf(r.keys[mid], at))
                return -1;
            if (compareOrder(at, order) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < r.keys.size() && r.keys[lo] == key)
            return r.start + qint64(lo);
    }
    return -1;
}

Recordset::Placing Recordset::placeFromTheEnd(qint64 key, const OrderKey& order, qint64& position)
{
    if (!lengthReader_ && runs_.empty())
        return Placing::Unknown;
    takeLength();
    if (isComplete() || !knownLengthClean() || (length_ < 0 && !lengthReader_))
        return Placing::Unknown;
    if (length_ >= 0) {
        const qint64 p = positionInRuns(key, order);
        if (p >= 0) {
            position = p;
            return Placing::Placed;
        }
    }
    if (!lengthReader_
        || std::any_of(order.begin(), order.end(), [](const OrderValue& v) { return v.type == SQLITE_NULL; }))
        return Placing::Unknown;
    for (const OrderKey& asked : askedPlaces_) {
        if (compareOrder(asked, order) != 0)
            continue;
        if (!lengthReader_->idle())
            return Placing::Asked;
        // Answered: its keys may have come in since they were last taken.
        if (takeLength() && knownLength() >= 0) {
            const qint64 p = positionInRuns(key, order);
            if (p >= 0) {
                position = p;
                return Placing::Placed;
            }
        }
        return Placing::Unknown;
    }
    if (++placesAskedByFind_ > MaxPlacesPerFind)
        return Placing::Unknown;
    lengthReader_->place(order, AroundRows);
    askedPlaces_.push_back(order);
    return Placing::Asked;
}

} // namespace store
