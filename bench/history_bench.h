#pragma once
#include <QString>

struct sqlite3;

namespace bench {

struct Report;
struct Sample;

// The answer history's figures on a working copy of a generated vocabulary
// (which holds as many answers as definitions): one answer with its history
// row, the file's growth per answer, the Progress figures and "Trouble
// Words", each beside the bare statements. The file is written to.
void runHistoryBench(const QString& path, Report& report);

// The bare aggregate statements over the same rows the Progress window reads
// for a span of `days` ending today: one over the span's answers, one over
// every entry's statistics.
Sample bareProgressStatements(sqlite3* db, int days);

} // namespace bench
