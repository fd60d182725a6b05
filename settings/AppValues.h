#pragma once
#include <QString>
#include <QtGlobal>

// The program-wide values read from the settings when the main window loads
// and replaced by the Options dialog on OK. The keystroke remapping and the
// entry windows read them at every key press, so a change applies at once.
// Each member starts at its setting's default, so an empty store and a fresh
// AppValues agree.
struct AppValues {
    qint16 StartUpOpen = 1;   // 0 none, 1 the vocabulary open at the last exit, 2 a chosen one
    qint16 StartupForm = 0;   // 0 data sheet only, 1 a new entry, 2 a test in the mode "All"
    qint16 SwapYZ = 0;        // bits 1, 2, 4, 8, 16: where Y and Z are exchanged
    QString TildeSubstChar;   // typed in place of a tilde; empty for none
    qint16 TildeSubst = 0;    // bits 2, 8: where TildeSubstChar becomes a tilde
    qint16 EntryForm = 1;     // bits 1, 2: the entry window's keyboard behaviour
};

// The one instance, for the program's whole run.
AppValues& App();

// The six values as stored (each key's default when absent), numbers read as
// the number at the start of the text and rounded to 16 bits. The start-up
// rules that depend on StartupDB and the command line are the main window's.
AppValues ReadAppValues();
