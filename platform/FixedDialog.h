#pragma once
// A fixed dialog has neither a minimise nor a maximise button. The window
// flags ask the window manager for that, but some (openbox) draw and honour
// the buttons anyway; a fixed dialog given one of those states returns to its
// normal state at once, so a modal window the user must answer never vanishes.

class QWidget;

namespace platform {

void KeepFixedDialog(QWidget* window);

} // namespace platform
