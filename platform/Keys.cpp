/*
 * Translates Qt key events into the codes the key handlers compare with, and builds the event
 * passed on when a handler changes a character. One press can be read two ways, as a key-down code
 * with shift bits and as the character it types. Nothing is kept between calls.
 */
#include "platform/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

qint16 VbKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: break;
    }
    // Digits and letters have the same codes in both.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return qint16(key);
    // The codes run in step, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return qint16(vbKeyF1 + (key - Qt::Key_F1));
    return 0;
}

qint16 VbShift(Qt::KeyboardModifiers m)
{
    return qint16(((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0)
                  | ((m & Qt::AltModifier) ? vbAltMask : 0));
}

std::optional<char16_t> KeyAsciiOf(const QKeyEvent& e)
{
    const int key = e.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyAsciiReturn;
    case Qt::Key_Backspace: return KeyAsciiBack;
    case Qt::Key_Escape: return KeyAsciiEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return std::nullopt;
    default: break;
    }
    // Worked out from the key rather than the event's text, so Ctrl+C gives 3 whatever text came
    // with it.
    if ((e.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return char16_t(key - Qt::Key_A + 1);
    // Only the first UTF-16 unit counts; a key without text, or one whose text is the delete
    // character, types nothing.
    const QString text = e.text();
    if (text.isEmpty() || text.at(0).unicode() == 0x7f)
        return std::nullopt;
    return text.at(0).unicode();
}

namespace {

int keyForChar(char16_t c, int fallback)
{
    if (c >= u'a' && c <= u'z')
        return Qt::Key_A + (c - u'a');
    if (c >= u'A' && c <= u'Z')
        return Qt::Key_A + (c - u'A');
    if (c < 0x100)
        return QChar(c).toUpper().unicode();   // Qt's codes for Latin-1 keys
    return fallback;
}

} // namespace

std::unique_ptr<QKeyEvent> ReplacedKey(const QKeyEvent& e, const QString& text)
{
    // Only a single character can name a key; empty or longer text keeps the original key code.
    // For "a" the code is that of the A key, as Qt has no separate lower-case codes.
    const int key = text.size() == 1 ? keyForChar(text.at(0).unicode(), e.key()) : e.key();
    return std::make_unique<QKeyEvent>(e.type(), key, e.modifiers(), text, e.isAutoRepeat(), e.count());
}

void SendKey(QObject* target, const QKeyEvent& e)
{
    // The event is const but delivery may change its accepted flag, so a copy is sent; sendEvent
    // does not take ownership of it.
    std::unique_ptr<QKeyEvent> copy(e.clone());
    QCoreApplication::sendEvent(target, copy.get());
}

} // namespace platform
