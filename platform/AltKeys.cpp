#include "platform/AltKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

bool IsAltChord(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers m = e.modifiers();
    // The window system reports AltGr as the group switch, with or without
    // Alt beside it.
    if (!(m & Qt::AltModifier) || (m & Qt::GroupSwitchModifier))
        return false;
    const QString text = e.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool IsTextBox(const QObject* o)
{
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o)
        || qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

namespace {

class AltChordFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Access keys and menus have had their turn (the shortcut map sees a
        // key before the focused widget): a chord that still reaches a text
        // box was nobody's.
        return e->type() == QEvent::KeyPress && IsTextBox(o) && IsAltChord(*static_cast<QKeyEvent*>(e));
    }
};

} // namespace

void SwallowUnclaimedAltChords()
{
    static AltChordFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new AltChordFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace platform
