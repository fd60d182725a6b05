#pragma once
// Alt and a letter is a command key: it presses the control whose access key
// it is, or opens a menu. Where it is nobody's, the toolkit hands it to the
// focused text box, which would type the letter; here it types nothing, in
// every text box of the program. AltGr (the third level of a keyboard, ą on a
// Polish one) is no Alt: what it types is typed.

class QKeyEvent;
class QObject;

namespace platform {

// True for a key press that Alt makes a command: Alt is held without AltGr
// and the key would type a printable character.
bool IsAltChord(const QKeyEvent& e);

// True for the widgets a typed character goes into as text.
bool IsTextBox(const QObject* o);

// From now on an Alt chord that reaches a text box types nothing. Once per
// program, after the application object exists.
void SwallowUnclaimedAltChords();

} // namespace platform
