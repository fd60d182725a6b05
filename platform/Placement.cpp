/*
 * Converts designed places to pixels for the widget while twips_ keeps the exact twips. moveUp
 * starts from those and goes back through place, so repeated moves add no rounding error.
 */
#include "platform/Placement.h"

#include "platform/Twips.h"

#include <QWidget>

namespace platform {

void Placement::place(QWidget* control, int left, int top, int width, int height)
{
    place(control, QRect(left, top, width, height));
}

void Placement::place(QWidget* control, const QRect& r)
{
    twips_[control] = r;
    control->setGeometry(TwipsRect(r.left(), r.top(), r.width(), r.height()));
}

void Placement::moveUp(QWidget* control, int by)
{
    const QRect r = twips_.value(control);
    place(control, r.left(), r.top() - by, r.width(), r.height());
}

void SetClientTwips(QWidget* window, int width, int height) { window->setFixedSize(TwipsSize(width, height)); }

} // namespace platform
