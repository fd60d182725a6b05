#pragma once
// A fixed dialog has neither a minimise nor a maximise button. The window
// flags ask the window manager for that, but some (openbox) draw and honour
// the buttons anyway; a fixed dialog given one of those states returns to its
// normal state at once, so a modal window the user must answer never vanishes.

#include <Qt>

class QWidget;

namespace platform {

// The flags of a fixed dialog: a title and a close button, nothing to
// minimise or maximise; a dialog is transient for its owner, so it gets no
// taskbar button of its own.
constexpr Qt::WindowFlags FixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
           | Qt::MSWindowsFixedSizeDialogHint;
}

void KeepFixedDialog(QWidget* window);

} // namespace platform
