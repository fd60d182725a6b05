#pragma once
// The chords that type the vocabulary's letters at hand: Ctrl+1 ... Ctrl+9
// type its nine most frequent letters outside ASCII (Ctrl+Shift in upper
// case), Ctrl+0 opens the palette of all of them. The chords input methods
// are known for (Ctrl+Space, Ctrl+Shift+U, Ctrl with punctuation) stay
// theirs, and no window of the program gives Ctrl with a digit a meaning.

#include <QString>

class QKeyEvent;

namespace typing {

// The digit key pressed, 0 to 9, whatever symbol the layout reports for it
// (with Shift a US layout reports "#" for 3, a Czech one "3" for the key it
// reports as "š" without Shift); -1 for any other key.
int DigitKey(const QKeyEvent& e);

// Ctrl with a digit key and nothing but Shift beside it.
bool IsDigitChord(const QKeyEvent& e);
// Ctrl+1 ... Ctrl+9: the letter's place, 0 to 8; -1 when it is not one.
int LetterChordIndex(const QKeyEvent& e);
// Ctrl+0.
bool IsPaletteChord(const QKeyEvent& e);
// With Shift held the letter is typed in upper case.
bool WantsUpperCase(const QKeyEvent& e);

// A letter in upper case by its own simple mapping (ß stays ß, never "SS").
QString UpperLetter(const QString& letter);

// The palette chord as the help and the palette name it.
inline constexpr const char* PaletteChordText = "Ctrl+0";

} // namespace typing
