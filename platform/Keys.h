#pragma once
// Keys as the designed key handlers see them: key-down codes with names, the
// shift state, and the character a key press types (KeyAscii). A handler may
// change or cancel either; a changed character is handed to the box again as
// a key of its own.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QKeyEvent;
class QObject;

namespace platform {

// Key-down codes.
inline constexpr qint16 vbKeyBack = 8;
inline constexpr qint16 vbKeyTab = 9;
inline constexpr qint16 vbKeyReturn = 13;
inline constexpr qint16 vbKeyEscape = 27;
inline constexpr qint16 vbKeySpace = 32;
inline constexpr qint16 vbKeyPageUp = 33;
inline constexpr qint16 vbKeyPageDown = 34;
inline constexpr qint16 vbKeyEnd = 35;
inline constexpr qint16 vbKeyHome = 36;
inline constexpr qint16 vbKeyLeft = 37;
inline constexpr qint16 vbKeyUp = 38;
inline constexpr qint16 vbKeyRight = 39;
inline constexpr qint16 vbKeyDown = 40;
inline constexpr qint16 vbKeyInsert = 45;
inline constexpr qint16 vbKeyDelete = 46;
inline constexpr qint16 vbKeyF1 = 112;

// Shift states of a key-down handler, as bits.
inline constexpr qint16 vbShiftMask = 1;
inline constexpr qint16 vbCtrlMask = 2;
inline constexpr qint16 vbAltMask = 4;

// KeyAscii values the handlers compare with.
inline constexpr char16_t KeyAsciiBack = 8;
inline constexpr char16_t KeyAsciiReturn = 13;
inline constexpr char16_t KeyAsciiEscape = 27;

// The key-down code of a Qt key; 0 for keys the handlers never name.
qint16 VbKeyCode(int qtKey);
qint16 VbShift(Qt::KeyboardModifiers modifiers);

// The character a key press types, as the key-press handlers see it: Enter is
// 13 whatever the modifiers, Ctrl+letter its control code; arrows, Delete,
// Tab and the like type nothing.
std::optional<char16_t> KeyAsciiOf(const QKeyEvent& e);

// A key press that types `text` in place of what `e` typed, with a key code
// to match where one exists.
std::unique_ptr<QKeyEvent> ReplacedKey(const QKeyEvent& e, const QString& text);

// Delivers a key to `target` at once. Sent, not posted: a replaced character
// must arrive before the next typed one.
void SendKey(QObject* target, const QKeyEvent& e);

} // namespace platform
