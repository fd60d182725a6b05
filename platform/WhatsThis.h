#pragma once
// What's This help: a control's help number, the pop-up of its topic, and the
// ways a window lets the user ask for it (the title bar's question mark,
// Shift+F1, F1 on the focused control).

#include <QPoint>
#include <QString>

class QWidget;

namespace platform {

// A control's help number (WhatsThisHelpID); 0 is none.
void SetWhatsThisHelpID(QWidget* control, int id);
int WhatsThisHelpID(const QWidget* control);
// The number of the control or, failing that, of the nearest container within
// its window that has one (a label in a frame shows the frame's topic).
int WhatsThisHelpIDAt(const QWidget* control);

// Gives the window the title bar's question-mark button and the keys: Shift+F1
// enters What's This mode, F1 shows the focused control's pop-up. Clicking a
// control in What's This mode shows its topic of HelpFile() as a pop-up.
// Controls without a number stay silent.
void EnableWhatsThisHelp(QWidget* window);

// A pop-up of one topic at a screen place (the click in What's This mode, the
// focused control for F1). A missing file or topic is named in the pop-up.
void ShowHelpPopup(QWidget* owner, const QString& helpFile, int topic, const QPoint& globalPos);

} // namespace platform
