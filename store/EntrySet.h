#pragma once
// Entries taken out of a vocabulary and put back exactly as they were: what
// undo and redo write. A step keeps the rows it changed, every column, and
// gives them back with their own IDs, so a file after an undo holds the rows
// it held before the step.
//
// Each function checks first that the file still holds what the step left
// there: a step another program or window has changed under it is refused
// with the headword concerned. The caller holds the transaction that makes a
// step all or nothing, and rolls it back on a refusal too: a check may fail
// after some rows were written. Any failing operation throws EngineError.

#include "store/Engine.h"

#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace store {

// Rows of one table, every column the program can write back (the headword
// keys, which the connection makes again, are left out).
struct TableRows {
    QString table;
    QStringList columns;
    std::vector<QVariantList> rows;
    int column(const QString& name) const { return int(columns.indexOf(name)); }
};

// Entries and definitions as they stand in the file: the entries' Headwords
// rows, every Definitions row of those entries and, as `loose`, definitions
// added to other entries (an import's merged definitions); plus the rows
// other tables hold for the entries by their ID (an answer history).
struct EntrySet {
    TableRows heads;
    TableRows definitions;
    std::vector<TableRows> belonging;
    std::vector<qint64> loose;      // DefIDs of definitions whose entry is not in the set
    bool isEmpty() const { return heads.rows.empty() && loose.empty(); }
    // The first entry's headword (empty for none).
    QString firstHeadword() const;
};

// Told now and then how far a long step has got (done of total); false cancels
// it: StepCancelled is thrown, and the caller rolls back.
using StepProgress = std::function<bool(qint64 done, qint64 total)>;
struct StepCancelled {};

// The outcome of a check: empty when the file holds what it should, else the
// headword of the entry found changed (never empty then: "?" when unknown).
struct Refusal {
    QString headword;
    explicit operator bool() const { return !headword.isEmpty(); }
};

// The columns of `table` a step reads and writes back: every column but
// the headword keys and generated ones, in the table's order.
QStringList WritableColumns(const ConnectionPtr& conn, const QString& table);

// Reads entries and definitions as they are now. Entries or definitions that
// are missing are left out.
EntrySet ReadEntries(const ConnectionPtr& conn, const std::vector<qint64>& entryIds,
                     const std::vector<qint64>& looseDefIds = {});

// Deletes the entries and loose definitions of `expected` after checking that
// each still has the headword and exactly the definitions it had there; the
// other columns (statistics an answer wrote since) may differ. `taken` gets
// the rows as they were just before, for putting them back. (The same from
// the rows' checks alone: EntryChecks.h.)
Refusal TakeEntries(const ConnectionPtr& conn, const EntrySet& expected, EntrySet& taken,
                    const StepProgress& progress = {});

// Inserts the rows of `set` with their own IDs after checking that none of
// its IDs is in use and that each loose definition's entry is there.
Refusal PutEntries(const ConnectionPtr& conn, const EntrySet& set, const StepProgress& progress = {});

// An edit, either way: the entry `from` (as `fromRows` has it) makes way for
// `to` (its ID, headword and definitions rows). Every other column of the
// Headwords row is carried from `from` as it is now, so statistics an answer
// wrote since stay; the rows other tables hold for `from` move to `to`.
Refusal ReplaceEntry(const ConnectionPtr& conn, const EntrySet& fromRows, const EntrySet& to);

// Writes `to` into the cell if it still holds `from` exactly; false, with
// nothing written, when it does not or the row is gone.
bool SwapCell(const ConnectionPtr& conn, const StoredCell& cell, const QVariant& from, const QVariant& to);

// The headword of an entry, or nullopt when it is not there.
std::optional<QString> HeadwordOf(const ConnectionPtr& conn, qint64 entryId);

} // namespace store
