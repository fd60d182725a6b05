#pragma once
#include <QString>

namespace bench {

struct Report;

// Window-level figures: a real main window (offscreen) opening the
// vocabulary from its recent list until the data sheet's first page is
// painted, the background keyset, moves and quick find (with the keysets
// complete and right after opening), the entry, statistics and test windows.
// `openingOnly` keeps to what a user meets first (the opening, the
// background keyset, moves and quick find right after opening), with only the
// opening's goals. Needs a QApplication.
void runWindowBench(const QString& path, Report& report, bool openingOnly);

} // namespace bench
