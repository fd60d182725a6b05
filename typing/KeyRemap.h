#pragma once
// Keystroke remapping shared by the data sheet and the entry window: the
// Y/Z swap and the tilde substitute, each switched on per place.

#include <QtGlobal>

namespace modVocab {

// Places are also the bits of SwapYZ and TildeSubst.
inline constexpr qint16 PlaceSheetHeadword = 1;
inline constexpr qint16 PlaceSheetDefinition = 2;
inline constexpr qint16 PlaceFormHeadword = 4;
inline constexpr qint16 PlaceFormDefinition = 8;

// Changes a typed character as the settings ask for `place`. Throws
// store::EngineError(513, "Assertion Failure in KeyRemap function") for any
// other place.
void KeyRemap(qint16 place, char16_t& keyAscii);
void SwapYZChar(char16_t& keyAscii);

} // namespace modVocab
