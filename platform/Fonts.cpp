/*
 * Builds the forms' font and narrows, then shrinks, a label's font until its caption fits or a
 * limit is reached.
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
    // Room 90 for a width of 100 gives stretch 90; below 70 the loop shrinks the size instead.
    f.setStretch(std::max(70, room * 100 / width(f)));
    while (width(f) > room && f.pointSizeF() > 6.0)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    label->setFont(f);
}

} // namespace platform
