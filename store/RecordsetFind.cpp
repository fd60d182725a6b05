// Finding a row by criteria: in the source's order where it is known (a
// binary search over the keyset, SQLite listing the matches in that order),
// else by scanning the keyset for each match SQLite lists. Rows changed since
// the keyset was read stay at their keyset place and are tested on their own.
#include "store/Criteria.h"
#include "store/Recordset.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {

namespace {
// A match whose place is asked of the count from the end may lie where the
// keys read from the start reach it sooner (near the start of a long sheet,
// or in its middle, which the count walks half of): whichever comes first
// places it. Keys are copied for it up to this many rows.
constexpr size_t RaceRows = size_t(1) << 18;
} // namespace

void Recordset::find(const QString& criteria, bool forward, qint64 after)
{
    findPending_ = false;
    placesAskedByFind_ = 0;
    const Criterion c = ParseCriterion(criteria);
    const SqlCondition cond = BuildCondition(c, names_);
    qint64 inOrder = -1;
    if (findInOrder(cond, forward, after, inOrder)) {
        if (findPending_)
            return;
        noMatch_ = inOrder < 0;
        if (!noMatch_)
            moveTo(inOrder);
        return;
    }
    if (!findWaits_ && !isComplete()) {
        // Matches are placed by their place in the whole keyset here: read
        // on a little, and let the caller ask again.
        fetchMoreNow(65536);
        if (!isComplete()) {
            findPending_ = true;
            return;
        }
    }
    const qint64 found = findByScan(cond, forward, after);
    noMatch_ = found < 0;
    if (!noMatch_)
        moveTo(found);
}

qint64 Recordset::findByScan(const SqlCondition& cond, bool forward, qint64 after)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(keyColumnList_, quotedSource_, cond.sql);
    if (isTable_)
        sql += QStringLiteral(" ORDER BY %1").arg(QuoteIdentifier(tableKeyName_));
    Statement st(conn_, sql);
    for (size_t i = 0; i < cond.binds.size(); ++i)
        st.bind(int(i) + 1, cond.binds[i]);

    // Matches come in the keyset's order, so each is looked for after the last.
    // Rows written through this recordset since its keys were read may sort
    // elsewhere now than where the keyset (and the data sheet) lists them;
    // they are left out here and tested one by one below.
    qint64 found = -1;
    qint64 scanFrom = 0;
    std::vector<qint64> key(static_cast<size_t>(stride()));
    while (st.step()) {
        for (int k = 0; k < stride(); ++k)
            key[size_t(k)] = st.columnInt64(k);
        if (!movedKeys_.empty() && movedKeys_.contains(key.data()))
            continue;
        qint64 p = positionOfKey(key.data(), scanFrom);
        if (p < 0) {
            // Not in this keyset (added elsewhere since): look from the start.
            p = positionOfKey(key.data(), 0);
            if (p < 0)
                continue;
        } else {
            scanFrom = p + 1;
        }
        if (forward) {
            if (p > after) {
                found = p;
                break;
            }
        } else if (p < after) {
            found = std::max(found, p);
        }
    }
    if (!movedKeys_.empty()) {
        Statement one(conn_, QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND (%3)").arg(quotedSource_, keyMatch_, cond.sql));
        for (qint64 m = 0; m < qint64(movedKeys_.rows()); ++m) {
            const qint64 p = positionOfKey(movedKeys_.row(m), 0);
            const bool better = forward ? (p > after && (found < 0 || p < found)) : (p >= 0 && p < after && p > found);
            if (p < 0 || !better)
                continue;
            int b = 1;
            for (int k = 0; k < stride(); ++k)
                one.bind(b++, movedKeys_.key(m, k));
            for (const QVariant& v : cond.binds)
                one.bind(b++, v);
            if (one.step())
                found = p;
            one.reset();
        }
    }
    return found;
}

void Recordset::FindFirst(const QString& criteria) { find(criteria, true, -1); }

Recordset::Find Recordset::tryFindFirst(const QString& criteria)
{
    struct NoWait {
        Recordset& rs;
        explicit NoWait(Recordset& r) : rs(r) { rs.findWaits_ = false; }
        ~NoWait() { rs.findWaits_ = true; }
    } scope(*this);
    const bool savedNoMatch = noMatch_;
    find(criteria, true, -1);
    if (findPending_) {
        noMatch_ = savedNoMatch;
        return Find::Pending;
    }
    return noMatch_ ? Find::NoMatch : Find::Placed;
}

void Recordset::FindNext(const QString& criteria)
{
    finishPlacing();
    find(criteria, true, isEOF() ? -1 : pos_);
}

void Recordset::FindLast(const QString& criteria)
{
    fetchAll();
    find(criteria, false, qint64(keyCount()));
}

bool Recordset::findInOrder(const SqlCondition& cond, bool forward, qint64 after, qint64& found)
{
    if (orderColumns_.empty() || isTable_)
        return false;
    const std::vector<qint64>* pending = unsettled();
    if (!pending || (!isComplete() && !pending->empty()))
        return false;
    // The keys read so far are the first rows in the order, so a match among
    // them is placed at once; one past them waits for the keys up to it.
    const qint64 n = qint64(keyCount());
    // Start after the current row's place, so a find near the end does not
    // walk every match before it. Rows compare as one value when the order
    // runs one way throughout, and NULL compares as nothing, so only then.
    QString bound;
    OrderKey from;
    if (after >= 0 && after < n && orderUniform_ && probe(after, from)
        && std::none_of(from.begin(), from.end(), [](const OrderValue& x) { return x.type == SQLITE_NULL; })) {
        QStringList marks;
        for (size_t i = 0; i < from.size(); ++i)
            marks << QStringLiteral("?");
        const bool greater = forward != orderDesc_[0];
        bound = QStringLiteral(" AND (%1) %2 (%3)")
                    .arg(orderList_, greater ? QLatin1String(">") : QLatin1String("<"), marks.join(QLatin1String(", ")));
    } else {
        from.clear();
    }
    Statement st(conn_, QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%4)%5 ORDER BY %6")
                            .arg(keyColumnList_, orderList_, quotedSource_, cond.sql, bound,
                                 forward ? orderBy_ : orderByReversed_));
    int b = 1;
    for (const QVariant& x : cond.binds)
        st.bind(b++, x);
    for (const OrderValue& x : from) {
        switch (x.type) {
        case SQLITE_INTEGER: st.bind(b++, qlonglong(x.i)); break;
        case SQLITE_FLOAT: st.bind(b++, x.d); break;
        case SQLITE_TEXT: st.bind(b++, QString::fromUtf8(x.bytes)); break;
        default: st.bind(b++, x.bytes);
        }
    }
    found = -1;
    OrderKey v;
    while (st.step()) {
        const qint64 k = st.columnInt64(0);
        if (isUnsettled(k))
            continue;
        v.clear();
        for (int i = 0; i < int(orderColumns_.size()); ++i)
            v.push_back(OrderValue::read(st.get(), i + 1));
        qint64 p = settledPosition(k, v);
        while (p < 0 && !isComplete() && lowerBound(v) >= qint64(keyCount())) {
            // Past the keys read so far: placed from the end of the sheet,
            // where its length is known, without the keys before it.
            const Placing placing = placeFromTheEnd(k, v, p);
            if (placing == Placing::Placed)
                break;
            if (placing == Placing::Asked && findWaits_) {
                if (keyCount() + 65536 <= RaceRows) {
                    if (!fetchMoreNow(65536))
                        waitForPlaceFor(1);
                } else {
                    // Further on no keys are copied: the whole keyset, once
                    // read, races the count.
                    if (reader_)
                        takeFromReader();
                    if (!isComplete())
                        waitForPlaceFor(1);
                }
                p = settledPosition(k, v);
                continue;
            }
            if (!findWaits_) {
                // Its place lies past the keys read so far: whatever is ready
                // now, else the caller asks again.
                if (!fetchMoreNow(65536)) {
                    findPending_ = true;
                    return true;
                }
            } else {
                fetchMore(65536);
            }
            p = settledPosition(k, v);
        }
        if (p < 0)
            continue;   // added since the keyset was read
        if (forward ? p > after : p < after) {
            found = p;
            break;
        }
    }
    // Rows changed since the keyset was read stay at their keyset place,
    // where the data sheet shows them; each is tested on its own.
    if (!pending->empty()) {
        Statement one(conn_, QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND (%3)").arg(quotedSource_, keyMatch_, cond.sql));
        for (qint64 u : *pending) {
            const qint64 p = scanPosition(u);
            const bool better = forward ? (p > after && (found < 0 || p < found)) : (p >= 0 && p < after && p > found);
            if (p < 0 || !better)
                continue;
            int i = 1;
            one.bind(i++, qlonglong(u));
            for (const QVariant& x : cond.binds)
                one.bind(i++, x);
            if (one.step())
                found = p;
            one.reset();
        }
    }
    return true;
}

qint64 Recordset::scanPosition(qint64 key) const
{
    return keys_.find(&key, 0);
}

} // namespace store
