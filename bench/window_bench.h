#pragma once
#include <QString>

namespace bench {

struct Report;

// Window-level figures: a real main window (offscreen) opening the
// vocabulary from its recent list until the data sheet's first page is
// painted, the background keyset, Ctrl+End, and finds shown on the sheet.
// Needs a QApplication.
void runWindowBench(const QString& path, Report& report);

} // namespace bench
