#pragma once
// The answer history written out for other programs: a CSV file in UTF-8 with
// a header row, one answer a line in the order they were given. Import does
// not read it back: the history belongs to the entries of its own file.

#include "store/Engine.h"
#include "transfer/Importer.h"

namespace transfer {

// The header row's columns.
QStringList AnswerHistoryColumns();

// Writes every answer of the file to `path` (replacing it only once it is
// complete) and returns how many; -1 when the progress cancelled or the file
// could not be written (its reason in `error`). With `guard`, a cell a
// spreadsheet would take for a formula is guarded as CsvField does. Throws
// EngineError.
qint64 ExportAnswerHistory(const store::ConnectionPtr& conn, const QString& path, const Progress& progress,
                           QString& error, bool guard = true);

} // namespace transfer
