#pragma once
// Designed windows place their controls in twips. A window keeps one
// Placement: it sets each control's pixel geometry and remembers the twips,
// so a later move (a layout that lifts controls) starts from the designed
// numbers rather than from rounded pixels, and tests read the places back.

#include <QHash>
#include <QRect>

class QWidget;

namespace platform {

class Placement {
public:
    void place(QWidget* control, int left, int top, int width, int height);
    void place(QWidget* control, const QRect& twips);
    // Moves a placed control up (a negative value moves it down).
    void moveUp(QWidget* control, int twips);
    // A control's place and size in twips as last placed; empty if never placed.
    QRect twipsGeometry(const QWidget* control) const { return twips_.value(control); }

private:
    QHash<const QWidget*, QRect> twips_;
};

// A designed window's fixed client size, in twips.
void SetClientTwips(QWidget* window, int width, int height);

} // namespace platform
