#pragma once
// The designed windows ask for MS Sans Serif at fixed point sizes. It is not on
// Linux: fontconfig substitutes its sans-serif face, and the style hint keeps
// that choice where fontconfig has no rule for the name.

#include <QFont>

class QLabel;

namespace platform {

QFont VbFont(double pointSize, bool bold = false);

// The labels were designed around the narrow MS Sans Serif; the face that
// stands in for it is wider, so a caption that does not fit its box is drawn
// narrower (a condensed face where there is one), then smaller.
void FitCaption(QLabel* label);

} // namespace platform
