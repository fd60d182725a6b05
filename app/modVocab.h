#pragma once
// The shared procedures of the program's windows. Each lives in the folder of
// the window that owns it; this header gathers them.

#include "store/modVocab.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace modVocab {

// app/: the file name of a path: the text after the last "/" or "\".
QString FileTitle(const QString& path);
qint32 MinLong(qint32 a, qint32 b);
qint32 MaxLong(qint32 a, qint32 b);

// app/: an entry's definitions from the main window's Definitions source, one
// a line, joined by CR LF; the inconsistency message and "" when it has none.
QString GetDefinitions(qint32 entryId);
// The "Application Error" box shown when a row that must exist is missing.
void ShowInconsistencyMessage();

// entry/: keystroke remapping. Places are also the bits of SwapYZ/TildeSubst.
inline constexpr qint16 PlaceSheetHeadword = 1;
inline constexpr qint16 PlaceSheetDefinition = 2;
inline constexpr qint16 PlaceFormHeadword = 4;
inline constexpr qint16 PlaceFormDefinition = 8;
// Throws store::EngineError(513, "Assertion Failure in KeyRemap function")
// for any other place.
void KeyRemap(qint16 place, char16_t& keyAscii);
void SwapYZChar(char16_t& keyAscii);

// entry/: asks for an entry window: EntryID is an entry ID or a null QVariant
// for a new entry; Modal 1 shows it modally (from a test), 0 modeless.
void ShowEntryForm(const QVariant& EntryID, qint16 Modal);

} // namespace modVocab
