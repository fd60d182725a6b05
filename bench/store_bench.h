#pragma once
#include <QString>

namespace bench {

struct Report;

// The store-level figures on a working copy of a generated vocabulary. The
// file is written to (adds, test steps). `addsOnly`: the adds' figures alone.
void runStoreBench(const QString& path, long long definitions, Report& report, bool addsOnly = false);

// Peak and current resident set of this process, in MB.
double peakRssMb();
double currentRssMb();

} // namespace bench
