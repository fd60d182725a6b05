#pragma once
// The designed windows ask for MS Sans Serif at fixed point sizes. It is not on
// Linux: fontconfig substitutes its sans-serif face, and the style hint keeps
// that choice where fontconfig has no rule for the name.

#include <QFont>

namespace platform {

QFont VbFont(double pointSize, bool bold = false);

} // namespace platform
