#pragma once
// Which rows of a keyset may no longer be where it lists them: the keys of
// rows this connection changed since the keyset was last known to be the
// source's rows in its order. A Requery patches just those rows, and a find
// tests them on their own; when they are not all known (another program
// committed, too many changed, a table was changed that does not map onto
// the keys) the keyset is read anew.

#include "store/Connection.h"
#include "store/Statement.h"

#include <utility>
#include <vector>

namespace store {

class UnsettledRows {
public:
    // Where the changes land: rows of the keyed table (`keyedTable`), rows of
    // the table a foreign key field reaches (`referredTable`, with
    // `referrers` listing the keys that refer to one of its rows), and the
    // other tables the source reads, whose changes cannot be mapped.
    // Tables are named by Connection::tableIndex.
    struct Reach {
        int keyedTable = -1;
        int referredTable = -1;
        Statement referrers;
        std::vector<int> readTables;
    };
    void setReach(Reach reach) { reach_ = std::move(reach); }

    // From now on the keyset is the source's rows in its order.
    void settle(Connection& conn);
    // The keys changed since (sorted, once each), or nullptr when they are
    // not all known.
    const std::vector<qint64>* collect(Connection& conn);
    bool contains(qint64 key) const;
    // The changes are no longer all known: the next collect says so.
    void forget() { known_ = false; }
    // The keys collected so far are placed again.
    void clear() { keys_.clear(); }

private:
    Reach reach_;
    quint64 changeMark_ = 0;
    qint64 totalMark_ = 0;
    qint64 versionMark_ = -1;
    std::vector<qint64> keys_;
    quint64 collectedTo_ = 0;
    bool known_ = false;
};

} // namespace store
