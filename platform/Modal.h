#pragma once
// Showing a window modally and waiting until it closes.

class QWidget;

namespace platform {

// Shows the window application-modal and returns once it is closed, hidden or
// destroyed; for a QDialog the result is its result(), otherwise 0. A window
// already visible is shown again as a modal one.
//
// Under the responder the next queued modal driver is called once the window is
// shown and its modal loop runs (and the window is active, or half a second has
// passed). A window without a driver, or still open after its driver returned,
// is recorded as unexpected and closed after Responder::modalTimeout() ms.
int ShowModal(QWidget* window);

// True while the window is waited on by ShowModal.
bool IsShownModal(const QWidget* window);

} // namespace platform
