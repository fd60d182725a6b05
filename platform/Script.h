#pragma once
// A scripted run of the whole program, for checking an installed copy from the
// outside (a package unpacked somewhere, a program started by its bare name).
// When the environment names a script, QUILLON_SCRIPT=<file>, the responder
// answers every message box and file dialog from it instead of a user, its
// commands run once the main window is up, and everything asked is written to
// QUILLON_SCRIPT_LOG (or standard error) when the program ends. A script does
// nothing a user could not do with the mouse and keyboard.
//
// One instruction a line, in order; blank lines and lines starting with # are
// skipped:
//   msgbox <result>     the answer to the next message box (1 OK, 2 Cancel, 6 Yes, 7 No)
//   file <path>         the name typed into the next file dialog
//   cancel              cancels the next file dialog
//   trigger <action>    triggers the menu item or toolbar button of that objectName
//   windows             logs every visible window: objectName, title, "rtl" when mirrored
//   quit                closes every window, so the program ends as on Exit
// The answers are queued at once (each kind in its own order); the commands run
// one after another.

#include <QString>

namespace platform {

// Reads the script named by QUILLON_SCRIPT and answers from it; false when
// none is named. Call before the first window loads.
bool StartScript();

// Runs the script's commands from the event loop, after the main window shows.
void RunScriptCommands();

// Writes the log; call when the event loop has ended.
void FinishScript();

} // namespace platform
