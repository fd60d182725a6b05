/*
 * Builds the designed font and makes label text fit the pixels it has. FitCaption condenses and
 * then shrinks a label's font; FitValueBeside widens a value leftwards and calls FitCaption again
 * when the caption must give up room.
 */
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace platform {

QFont VbFont(double pointSize, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void FitCaption(QLabel* label)
{
    QFont f = label->font();
    const int room = label->contentsRect().width() - 2;
    auto width = [&](const QFont& font) { return QFontMetrics(font).horizontalAdvance(label->text()); };
    if (width(f) <= room)
        return;
    // Stretch is a percentage: room 90 for a width of 120 gives 75, while a width of 150 would
    // give 60 and is held at 70, leaving the rest to the size loop.
    f.setStretch(std::max(70, room * 100 / width(f)));
    // Stops at 6 points even if the text is still too wide.
    while (width(f) > room && f.pointSizeF() > 6.0)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    label->setFont(f);
}

void FitValueBeside(QLabel* value, const QRect& valuePlace, QLabel* caption, const QRect& captionPlace,
                    const QFont& captionFont)
{
    // FitCaption only ever reduces a font, so without this reset repeated calls would keep the
    // caption small after the value got shorter.
    caption->setFont(captionFont);
    caption->setGeometry(captionPlace);
    FitCaption(caption);
    // The two margins of a label's contents and a pixel for the rounding of
    // the text's advance.
    const int need = value->fontMetrics().horizontalAdvance(value->text()) + 2 * value->margin()
                     + value->frameWidth() * 2 + 2;
    QRect place = valuePlace;
    if (need > place.width()) {
        // Some room between the two is kept, and the caption keeps a few
        // letters whatever the value.
        const int gap = std::max(4, value->fontMetrics().averageCharWidth());
        const int leftmost = captionPlace.left() + 3 * value->fontMetrics().averageCharWidth();
        // With left 100, width 50 and need 70, the left edge moves to 80 and the right edge stays.
        place.setLeft(std::max(leftmost, valuePlace.right() + 1 - need));
        const int captionText = QFontMetrics(caption->font()).horizontalAdvance(caption->text()) + 2;
        if (captionPlace.left() + captionText + gap > place.left()) {
            caption->setGeometry(captionPlace.left(), captionPlace.top(),
                                 std::max(1, place.left() - gap - captionPlace.left()), captionPlace.height());
            FitCaption(caption);
        }
    }
    value->setGeometry(place);
}

} // namespace platform
