#pragma once
// The cheap questions every window asks about a test mode: whether it has a
// row (the offered modes) and how many (the statistics). Both run under the
// query budget: a mode whose query fails or runs over it throws EngineError
// (errOverBudget, naming the mode), and the callers treat it as not offered.

#include "store/Engine.h"

namespace store {

// The most rows a stored query of the file may list (a mode, "All",
// "Vocabulary"): twice its entries and definitions, as their largest IDs
// count them (each at most the rows the file's size could hold), and never
// fewer than 10000. A query that lists more is over its budget like one that
// needs too long: its rows cost the file's author nothing to make endless.
qint64 QueryRowCap(const ConnectionPtr& conn);

// The over-budget error of a query that listed more than `cap` rows. It is
// remembered until the file or its schema changes: the mode is then not
// offered (ModeHasRows) nor counted (ModeRowCount). Whatever walks a
// query's rows (the keyset, an export) throws it once past the cap.
EngineError QueryOverRowCap(const ConnectionPtr& conn, const QString& query, qint64 cap);

bool ModeHasRows(const ConnectionPtr& conn, const QString& mode);
long ModeRowCount(const ConnectionPtr& conn, const QString& mode);

// The same on the file `any` is bound to; `any` itself is left as it is.
bool ModeHasRows(DataSource& any, const QString& mode);
long ModeRowCount(DataSource& any, const QString& mode);

} // namespace store
