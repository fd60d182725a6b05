#include "typing/LetterKeys.h"

#include <QKeyEvent>

namespace typing {

namespace {

// The X key codes (evdev's numbers + 8) of the digit row, 1 to 9 and 0, as
// X11 and Wayland report them in nativeScanCode whatever the layout.
constexpr quint32 FirstDigitRowCode = 10;
constexpr quint32 LastDigitRowCode = 19;

} // namespace

int DigitKey(const QKeyEvent& e)
{
    const quint32 code = e.nativeScanCode();
    if (code >= FirstDigitRowCode && code <= LastDigitRowCode)
        return code == LastDigitRowCode ? 0 : int(code - FirstDigitRowCode + 1);
    const int key = e.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    // Without a key code (a synthetic event): the shifted digits of a US
    // layout.
    switch (key) {
    case Qt::Key_Exclam: return 1;
    case Qt::Key_At: return 2;
    case Qt::Key_NumberSign: return 3;
    case Qt::Key_Dollar: return 4;
    case Qt::Key_Percent: return 5;
    case Qt::Key_AsciiCircum: return 6;
    case Qt::Key_Ampersand: return 7;
    case Qt::Key_Asterisk: return 8;
    case Qt::Key_ParenLeft: return 9;
    case Qt::Key_ParenRight: return 0;
    default: return -1;
    }
}

bool IsDigitChord(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if ((mods & ~Qt::ShiftModifier) != Qt::ControlModifier)
        return false;
    return DigitKey(e) >= 0;
}

int LetterChordIndex(const QKeyEvent& e)
{
    if (!IsDigitChord(e))
        return -1;
    const int digit = DigitKey(e);
    return digit >= 1 ? digit - 1 : -1;
}

bool IsPaletteChord(const QKeyEvent& e) { return IsDigitChord(e) && DigitKey(e) == 0; }

bool WantsUpperCase(const QKeyEvent& e) { return e.modifiers() & Qt::ShiftModifier; }

QString UpperLetter(const QString& letter)
{
    const QList<uint> codes = letter.toUcs4();
    if (codes.size() != 1)
        return letter;
    const char32_t upper = QChar::toUpper(char32_t(codes.first()));
    return QString::fromUcs4(&upper, 1);
}

} // namespace typing
