#pragma once
// The designed windows ask for MS Sans Serif at fixed point sizes. It is not on
// Linux: fontconfig substitutes its sans-serif face, and the style hint keeps
// that choice where fontconfig has no rule for the name.

#include <QFont>
#include <QRect>

class QLabel;

namespace platform {

QFont VbFont(double pointSize, bool bold = false);

// The labels were designed around the narrow MS Sans Serif; the face that
// stands in for it is wider, so a caption that does not fit its box is drawn
// narrower (a condensed face where there is one), then smaller.
void FitCaption(QLabel* label);

// A right-aligned value beside its caption, on one row: the value is as wide
// as its text needs, keeping its right edge at its designed place and growing
// to the left, never over the caption's text. Where that text leaves too
// little room, the caption is narrowed to what is left and fitted there.
// `valuePlace` and `captionPlace` are the designed places in pixels; the
// caption's font is first set back to `captionFont`.
void FitValueBeside(QLabel* value, const QRect& valuePlace, QLabel* caption, const QRect& captionPlace,
                    const QFont& captionFont);

} // namespace platform
