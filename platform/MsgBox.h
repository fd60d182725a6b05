#pragma once
// Message boxes with the button, icon and result numbers the program's
// procedures are written with.

#include <QString>

class QMessageBox;
class QWidget;

namespace platform {

// Buttons
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// A Help button that shows the help file's topic and leaves the box open
inline constexpr int vbMsgBoxHelpButton = 16384;

// Results
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The application's title, used by boxes that have no title of their own.
inline QString AppTitle() { return QStringLiteral("Quillon"); }

// Shows a modal box and returns the result of the button pressed. An empty
// title means AppTitle(). A carriage return alone, or CR LF, breaks the line.
// The prompt is plain text: markup characters are shown as typed.
// Under the responder the next queued answer is returned without showing a box.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString(),
           const QString& helpFile = QString(), int context = 0);

// The same box owned by `owner`'s window rather than by the active window: a
// window manager keeps the box above its owner, so a question about what an
// owner just brought forward stays with it (the active window changes only
// later, when the window system gets round to it). A null owner is MsgBox.
int MsgBoxOwned(QWidget* owner, const QString& prompt, int buttons = vbOKOnly, const QString& title = QString(),
                const QString& helpFile = QString(), int context = 0);

// The result a box returns when its default button is pressed (Enter).
int MsgBoxDefaultResult(int buttons);

// The narrowest a box may be so its whole title shows: the title in the bold
// application font (the title bar's, as near as a program can know it) plus
// 120 px for the window manager's buttons, but never wider than `screenWidth`.
int MsgBoxMinimumWidth(const QString& title, int screenWidth);

// The prompt as the box shows it: CR LF and lone CR become line feeds.
QString MsgBoxText(const QString& prompt);

} // namespace platform
