/*
 * Reduces entries and their definitions to digests, so that rows held in memory and rows in the
 * file can be compared without keeping both. RowDigest writes tagged values into one buffer and
 * hashes it at the end. ChecksOf feeds it QVariants and ReadChecks feeds it SQLite columns
 * directly, so the two add() overloads must write identical bytes for the same stored value. The
 * order of rows counts as well: ReadChecks reads an entry's definitions by DefID, and a set given
 * to ChecksOf has to hold them in that order for the digests to agree.
 */
#include "store/EntryChecks.h"

#include <QHash>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace store {

namespace {

// Appends eight bytes in the machine's own byte order, so a digest may differ between platforms
// for the same rows.
void putNumber(std::string& to, qint64 n)
{
    char b[sizeof n];
    std::memcpy(b, &n, sizeof n);
    to.append(b, sizeof n);
}

// Two seeds: 128 bits, so rows that differ never pass for the same.
constexpr size_t kSeedA = 0x9e3779b97f4a7c15ull, kSeedB = 0xc2b2ae3d27d4eb4full;

} // namespace

// The tag keeps types apart: integer 5, double 5.0 and text "5" give three different byte runs.
void RowDigest::addInteger(qint64 n)
{
    put('i');
    putNumber(bytes_, n);
}

// The length goes before the characters, so a text that happens to contain tag bytes cannot pass
// for several values. "ab" takes 13 bytes: the tag, eight for the length 2, and two for each
// UTF-16 unit.
void RowDigest::addText(QStringView s)
{
    put('t');
    putNumber(bytes_, s.size());
    put(s.utf16(), size_t(s.size()) * 2);
}

void RowDigest::add(const QVariant& v)
{
    // An invalid QVariant stands for NULL and matches the bare 'n' that the column overload
    // writes.
    if (!v.isValid()) {
        put('n');
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong: addInteger(v.toLongLong()); return;
    case QMetaType::Double: {
        const double d = v.toDouble();
        put('f');
        // The bit pattern is compared, not the number, so 0.0 and -0.0 count as different.
        put(&d, sizeof d);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        put('b');
        putNumber(bytes_, b.size());
        put(b.constData(), size_t(b.size()));
        return;
    }
    case QMetaType::QString: addText(v.toString()); return;
    // An int 5 lands here, for example, and does not match the qlonglong 5 handled above.
    default: {
        // Never what a read gives: differs from every value read.
        const QString s = v.toString();
        put('o');
        putNumber(bytes_, v.typeId());
        putNumber(bytes_, s.size());
        put(s.utf16(), size_t(s.size()) * 2);
        return;
    }
    }
}

void RowDigest::add(sqlite3_stmt* st, int i)
{
    // The type is asked for before the value is fetched, because SQLite leaves it undefined after
    // a conversion.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: addInteger(sqlite3_column_int64(st, i)); return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        put('f');
        put(&d, sizeof d);
        return;
    }
    case SQLITE_NULL: put('n'); return;
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(st, i);
        const int n = sqlite3_column_bytes(st, i);
        put('b');
        putNumber(bytes_, n);
        // SQLite gives a null pointer for an empty blob. The tag and a length of 0 are already
        // written, which is what an empty QByteArray yields.
        if (n > 0)
            put(b, size_t(n));
        return;
    }
    default: {
        // As Statement::column reads it: bytes that are no UTF-8 as Qt
        // replaces them.
        addText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
        return;
    }
    }
}

// Leaves the buffer as it is; with nothing added this is the digest of an entry without
// definitions.
Digest RowDigest::result() const
{
    return {quint64(qHashBits(bytes_.data(), bytes_.size(), kSeedA)),
            quint64(qHashBits(bytes_.data(), bytes_.size(), kSeedB))};
}

// Entries come out in the set's order, whereas ReadChecks gives them by ascending ID. The column
// places found here are used unchecked as indices, so the set needs ID and Headword, and DefID and
// ID where it has definitions.
EntryChecks ChecksOf(const EntrySet& set)
{
    EntryChecks out;
    out.headColumns = set.heads.columns;
    out.definitionColumns = set.definitions.columns;
    const int idCol = set.heads.column(QStringLiteral("ID"));
    const int headCol = set.heads.column(QStringLiteral("Headword"));
    const int defIdCol = set.definitions.column(QStringLiteral("DefID"));
    const int defEntryCol = set.definitions.column(QStringLiteral("ID"));
    // The definitions by entry, each entry's in the set's order: one sorted
    // list of places rather than a list for each entry.
    const auto& defs = set.definitions.rows;
    std::vector<size_t> order(defs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort must be stable: rows of one entry compare equal, and swapping them would change the
    // digest. Definitions of entries 7, 3, 7 give the order 1, 0, 2, from which the loop below
    // makes the ranges [0, 1) for entry 3 and [1, 3) for entry 7.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return defs[x][defEntryCol].toLongLong() < defs[y][defEntryCol].toLongLong();
    });
    QHash<qint64, std::pair<size_t, size_t>> byEntry;   // [begin, end) in `order`
    for (size_t i = 0; i < order.size();) {
        const qint64 id = defs[order[i]][defEntryCol].toLongLong();
        size_t end = i + 1;
        while (end < order.size() && defs[order[end]][defEntryCol].toLongLong() == id)
            ++end;
        byEntry.insert(id, {i, end});
        i = end;
    }
    auto digestOf = [&](size_t begin, size_t end, const size_t* places) {
        RowDigest d;
        for (size_t i = begin; i < end; ++i) {
            for (const QVariant& v : defs[places[i]])
                d.add(v);
            d.endRow();
        }
        return d.result();
    };
    out.entries.reserve(set.heads.rows.size());
    for (const QVariantList& row : set.heads.rows) {
        const qint64 id = row[idCol].toLongLong();
        // An entry without definitions gets an empty range and so the same digest as `none` in
        // ReadChecks.
        const std::pair<size_t, size_t> range = byEntry.value(id, {0, 0});
        out.entries.push_back({id, row[headCol], digestOf(range.first, range.second, order.data())});
    }
    if (!set.loose.empty()) {
        QHash<qint64, size_t> byDefId;
        for (size_t i = 0; i < defs.size(); ++i)
            byDefId.insert(defs[i][defIdCol].toLongLong(), i);
        for (qint64 defId : set.loose) {
            const auto at = byDefId.constFind(defId);
            // A loose ID with no row in the set is left out, so the result can be shorter than
            // set.loose.
            if (at == byDefId.constEnd())
                continue;
            // The place stored in the hash serves as a list of one, so the digest covers just that
            // row.
            out.loose.push_back({defId, defs[*at][defEntryCol].toLongLong(), digestOf(0, 1, &*at)});
        }
    }
    return out;
}

namespace {

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuoteIdentifier(c);
    return quoted.join(QLatin1String(", "));
}

// Steps `select ... WHERE` over the rows whose ID is one of the sorted `ids`,
// as ReadEntries reads them: a run of IDs close together as one range in key
// order, scattered ones one by one. `row` gets each row with its ID.
template <typename Row>
void eachById(const ConnectionPtr& conn, const QString& select, const std::vector<qint64>& ids, const QString& order,
              int idColumn, Row row)
{
    // front() and back() below need at least one ID.
    if (ids.empty())
        return;
    // A range is worth it when at least about half of its IDs are wanted: 20 IDs from 100 to 139
    // span 39, below 40, and are read as a range; from 100 to 140 they are read singly. Both ways
    // visit the IDs in ascending order, which ReadChecks relies on to group rows.
    if (ids.size() > 16 && ids.back() - ids.front() < qint64(ids.size()) * 2) {
        Statement range(conn, select + QStringLiteral("ID BETWEEN ?1 AND ?2 ORDER BY ID") + order);
        range.bind(1, ids.front());
        range.bind(2, ids.back());
        while (range.step()) {
            const qint64 id = sqlite3_column_int64(range.get(), idColumn);
            // The range also meets IDs nobody asked for; the binary search that drops them needs
            // `ids` sorted.
            if (std::binary_search(ids.begin(), ids.end(), id))
                row(range.get(), id);
        }
        return;
    }
    // `order` starts with a comma because it continues ORDER BY ID; when it is empty the single
    // lookup needs no sorting.
    Statement one(conn, select + QStringLiteral("ID = ?") + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ID") + order));
    for (qint64 id : ids) {
        one.bind(1, id);
        while (one.step())
            row(one.get(), id);
        one.reset();
    }
}

} // namespace

EntryChecks ReadChecks(const ConnectionPtr& conn, const std::vector<qint64>& entryIds,
                       const std::vector<qint64>& looseDefIds)
{
    EntryChecks out;
    out.headColumns = WritableColumns(conn, QStringLiteral("Headwords"));
    out.definitionColumns = WritableColumns(conn, QStringLiteral("Definitions"));
    std::vector<qint64> ids = entryIds;
    std::sort(ids.begin(), ids.end());
    // Sorted for eachById, and without duplicates so that an entry is read and listed once.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    // An entry without definitions has the digest of none.
    const Digest none = RowDigest().result();
    // The headword as Statement::column reads it.
    eachById(conn, QStringLiteral("SELECT ID, Headword FROM Headwords WHERE "), ids, QString(), 0,
             [&out, &none](sqlite3_stmt* st, qint64 id) {
                 // The headword keeps its storage type, since a number and a text that look alike
                 // must not compare equal.
                 QVariant headword;
                 switch (sqlite3_column_type(st, 1)) {
                 case SQLITE_INTEGER: headword = qlonglong(sqlite3_column_int64(st, 1)); break;
                 case SQLITE_FLOAT: headword = sqlite3_column_double(st, 1); break;
                 case SQLITE_NULL: break;
                 case SQLITE_BLOB:
                     headword = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
                     break;
                 default:
                     headword = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                  sqlite3_column_bytes(st, 1));
                 }
                 // An ID that is not in the file yields no entry, so the caller finds it missing.
                 // `none` stays unless definitions turn up below.
                 out.entries.push_back({id, std::move(headword), none});
             });
    std::vector<qint64> present;
    present.reserve(out.entries.size());
    for (const EntryChecks::Entry& e : out.entries)
        present.push_back(e.id);

    // The columns are selected in the order of definitionColumns, so the column numbers below fit
    // the list and the values are digested in that order.
    const QString selectDefinitions = QStringLiteral("SELECT %1 FROM Definitions WHERE ").arg(columnList(out.definitionColumns));
    const int width = int(out.definitionColumns.size());
    const int entryColumn = int(out.definitionColumns.indexOf(QStringLiteral("ID")));
    // The definitions come entry after entry, in the entries' order.
    size_t at = 0;
    qint64 current = 0;
    bool open = false;
    RowDigest digest;
    // Stores the finished digest with its entry and starts an empty one; before the first row
    // nothing is open and nothing is stored.
    auto close = [&] {
        if (open)
            out.entries[at].definitions = digest.result();
        open = false;
        digest = RowDigest();
    };
    eachById(conn, selectDefinitions, present, QStringLiteral(", DefID"), entryColumn,
             [&](sqlite3_stmt* st, qint64 id) {
                 if (!open || id != current) {
                     close();
                     // `at` only moves forward, which works because entries and rows both ascend
                     // by ID. With entries 3, 5 and 9 and definitions for 3 and 9, the first row
                     // of 9 closes 3 and skips 5, which keeps `none`.
                     while (at < out.entries.size() && out.entries[at].id != id)
                         ++at;
                     current = id;
                     open = true;
                 }
                 for (int i = 0; i < width; ++i)
                     digest.add(st, i);
                 digest.endRow();
             });
    // No later row follows the last entry to close it.
    close();
    if (!looseDefIds.empty()) {
        Statement one(conn, selectDefinitions + QStringLiteral("DefID = ?"));
        for (qint64 defId : looseDefIds) {
            one.bind(1, defId);
            // A definition no longer in the file is skipped; those found keep the order of
            // looseDefIds.
            if (one.step()) {
                RowDigest d;
                for (int i = 0; i < width; ++i)
                    d.add(one.get(), i);
                d.endRow();
                out.loose.push_back({defId, entryColumn >= 0 ? sqlite3_column_int64(one.get(), entryColumn) : 0,
                                     d.result()});
            }
            one.reset();
        }
    }
    return out;
}

} // namespace store
