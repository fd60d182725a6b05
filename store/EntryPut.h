#pragma once
// The large put of PutEntries (the redo of an import): the headword keys
// given with the rows, the rows stored by INSERT ... SELECT a thousand
// entries a statement. Inside store/ only.

#include "store/EntrySet.h"

#include <QHash>

#include <functional>
#include <vector>

namespace store {

// Whether a put gives the keys: many entries, each headword text (the
// connection's triggers key any other value by its text), the keys plain
// columns of the file.
bool PutsKeys(const ConnectionPtr& conn, const EntrySet& set);

// The entries of `set` (its loose definitions aside), a thousand at a time:
// the chunk's IDs checked free (a refusal names the entry), then its
// headwords with their keys and its definitions with their entry's sort key
// by INSERT ... SELECT from the rows in memory, then the rows other tables
// hold for them (`belongingOf`). The key triggers are the caller's to set
// aside. `done` counts the entries put, for `progress`.
Refusal PutKeyed(const ConnectionPtr& conn, const EntrySet& set, const QHash<qint64, std::vector<int>>& byEntry,
                 const std::function<bool(const QVariant&)>& headExists,
                 const std::function<bool(const QVariant&)>& defExists, const std::function<void(qint64)>& belongingOf,
                 const StepProgress& progress, qint64& done, qint64 total);

} // namespace store
