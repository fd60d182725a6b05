#pragma once
// Files made by earlier versions of the template are brought up to this one
// at their first opening for writing (user_version 3): the streak and the
// "Due Today" that spaces tests by it, the answer history and "Trouble
// Words". What the file's owner changed is kept.

#include "store/Engine.h"

namespace store {

// The "Due Today" of the template before the streak, which spaced tests by
// Correct, as SQLite keeps its text.
extern const char* const EarlierDueTodaySql;

// In one transaction, on a file opened for writing whose user_version is
// below 3: adds Streak where it is missing (1 where the last answer was
// right, else 0); replaces "Due Today" only when its text is exactly the
// earlier template's, keeping the modes' order; adds Answers with its
// indexes and trigger where no table has that name, and "Trouble Words"
// where no view has that name. A file the step cannot change (a read-only
// one, an odd schema that makes a step fail) is left exactly as it was and
// keeps working as before.
void UpgradeFile(const ConnectionPtr& conn);

// Whether the file's "Due Today" is the template's own rule, so another
// reading of the file may compute what that rule will say on later days.
bool HasTemplateDueToday(const ConnectionPtr& conn);

} // namespace store
