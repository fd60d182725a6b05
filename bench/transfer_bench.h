#pragma once
#include <QString>

namespace bench {

struct Report;

// Import, export and print figures: 100k rows of a CSV imported into the
// vocabulary at `path` (its size as it is), beside the bare inserts of the
// same rows; an export of the whole vocabulary; and the print preview of 10k
// entries. Needs a QApplication.
void runTransferBench(const QString& path, const QString& templatePath, Report& report);

} // namespace bench
