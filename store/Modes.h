#pragma once
// The cheap questions every window asks about a test mode: whether it has a
// row (the offered modes) and how many (the statistics). Both run under the
// query budget: a mode whose query fails or runs over it throws EngineError
// (errOverBudget, naming the mode), and the callers treat it as not offered.

#include "store/Engine.h"

namespace store {

bool ModeHasRows(const ConnectionPtr& conn, const QString& mode);
long ModeRowCount(const ConnectionPtr& conn, const QString& mode);

// The same on the file `any` is bound to; `any` itself is left as it is.
bool ModeHasRows(DataSource& any, const QString& mode);
long ModeRowCount(DataSource& any, const QString& mode);

} // namespace store
