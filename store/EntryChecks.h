#pragma once
// What a step checks before it takes entries out of the file, in place of
// the rows themselves: each entry's ID and headword and a digest of its
// definitions' rows, each loose definition's digest. A step whose entries
// are in the file holds these alone (a fifth of the rows' memory), and its
// undo reads the rows once, comparing as it reads, rather than holding them
// twice.
//
// A digest covers every column of each row, the type of each value with
// the value, as the rows are compared: text as the program reads it.

#include "store/EntrySet.h"

#include <QVariant>
#include <vector>

struct sqlite3_stmt;

namespace store {

struct Digest {
    quint64 a = 0, b = 0;
    bool operator==(const Digest&) const = default;
};

struct EntryChecks {
    // The columns the rows had: the file must still have exactly these.
    QStringList headColumns, definitionColumns;
    struct Entry {
        qint64 id = 0;
        QVariant headword;   // as stored: compared by type and text
        Digest definitions;  // of the entry's definitions in DefID order
    };
    struct Loose {
        qint64 defId = 0;
        qint64 entry = 0;    // the entry it belongs to, to name it
        Digest row;
    };
    std::vector<Entry> entries;
    std::vector<Loose> loose;
    bool isEmpty() const { return entries.empty() && loose.empty(); }
    qint64 size() const { return qint64(entries.size() + loose.size()); }
    QString firstHeadword() const { return entries.empty() ? QString() : entries.front().headword.toString(); }
};

// A digest of rows, value by value, added in order.
class RowDigest {
public:
    void add(const QVariant& value);
    // The column as Statement::column reads it, without the QVariant.
    void add(sqlite3_stmt* st, int column);
    // A whole number and a text, as add() of their QVariant.
    void addInteger(qint64 n);
    void addText(QStringView text);
    void endRow() { put(char(0x7f)); }
    Digest result() const;

private:
    void put(char tag) { bytes_.push_back(tag); }
    void put(const void* data, size_t size) { bytes_.append(static_cast<const char*>(data), size); }
    std::string bytes_;
};

// The checks of rows held in memory.
EntryChecks ChecksOf(const EntrySet& set);

// The checks of entries and loose definitions as the file holds them now,
// read without keeping the rows: what ReadEntries would give, checked.
EntryChecks ReadChecks(const ConnectionPtr& conn, const std::vector<qint64>& entryIds,
                       const std::vector<qint64>& looseDefIds = {});

// Deletes the entries and loose definitions of `expected` after checking
// that each still has the headword and exactly the definitions it had;
// `taken` gets the rows as they were just before, for putting them back.
Refusal TakeEntries(const ConnectionPtr& conn, const EntryChecks& expected, EntrySet& taken,
                    const StepProgress& progress = {});

} // namespace store
