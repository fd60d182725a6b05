#pragma once
// The help service: WinHelp-style commands answered by our own help window
// (platform/HelpWindow.h) over our help file of numbered topics
// (platform/HelpDocument.h). What's This help is in platform/WhatsThis.h.
//
// Every call is recorded in Responder::helpCalls(), active or not.

#include <QString>

class QWidget;

namespace platform {

inline constexpr unsigned HELP_CONTEXT = 0x0001;      // one topic, by number
inline constexpr unsigned HELP_QUIT = 0x0002;         // close the help window
inline constexpr unsigned HELP_CONTENTS = 0x0003;     // the contents page
inline constexpr unsigned HELP_CONTEXTPOPUP = 0x0008; // one topic in a pop-up (What's This)
inline constexpr unsigned HELP_FINDER = 0x000B;       // Help Topics: contents and index

// The application's help file (App.HelpFile), set once when the main window loads.
void SetHelpFile(const QString& path);
QString HelpFile();

// Returns false for a command it does not know. The owner is the window that
// asks; pop-ups appear over it, at the mouse pointer.
bool WinHelp(QWidget* owner, const QString& helpFile, unsigned command, int data = 0);

// F1 in the window shows this topic of HelpFile() in the help window. For
// windows without What's This help; those keep F1 for their controls.
void SetWindowHelpTopic(QWidget* window, int topic);
// The window's topic, or -1 when it has none.
int WindowHelpTopic(const QWidget* window);

// Records one help request with the plain text it showed (for the window and
// the What's This pop-ups alike).
void RecordHelpCall(QWidget* owner, const QString& helpFile, unsigned command, int data, const QString& shownText);

} // namespace platform
