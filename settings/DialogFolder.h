#pragma once
// Where the program's file dialogs start. On Linux the working folder is
// wherever the desktop or a shell happened to be, so no dialog starts there:
// the open vocabulary's folder comes first, then the folder last confirmed in
// any of the program's file dialogs (key LastFolder of [Settings]), then the
// user's documents folder.

#include <QString>

// The folder a file dialog starts in, given the current vocabulary path (empty
// when none is open). A folder that no longer exists is passed over.
QString DialogStartFolder(const QString& openVocabulary);

// Every file dialog of the program calls this when the user confirms it: the
// chosen file's folder becomes LastFolder.
void RememberDialogFolder(const QString& chosenPath);

// Word lists seldom lie beside the vocabulary: the Import dialog starts in the
// folder of the last list imported (key ImportFolder), else where every other
// dialog starts. Confirming it remembers both folders.
QString ImportStartFolder(const QString& openVocabulary);
void RememberImportFolder(const QString& chosenPath);
