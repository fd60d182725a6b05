#pragma once
// What a screen reader is told about a window beyond what Qt works out itself.

#include <QAccessible>

class QWidget;

namespace platform {

// Reports the widget with this role in place of the one Qt gives its class
// (a plain QWidget or an unknown view is an anonymous pane to Qt, AT-SPI's
// filler). An interface Qt has already made for it is dropped.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// A top-level window that is a plain QWidget (not a dialog or a main window)
// is reported as a frame. Call it first thing in the window's constructor.
inline void SetAccessibleFrame(QWidget* window) { SetAccessibleRole(window, QAccessible::Window); }

} // namespace platform
