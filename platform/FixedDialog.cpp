/*
 * Watches a window's state changes and queues a return to normal when it is minimised, maximised
 * or made full screen.
 */
#include "platform/FixedDialog.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class FixedDialogFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
                // After the window manager has finished the change it asked for.
                QTimer::singleShot(0, w, [w] {
                    // Clears just these three bits, so another one such as Qt::WindowActive
                    // survives.
                    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized
                                                           | Qt::WindowFullScreen));
                    w->show();
                    w->raise();
                    w->activateWindow();
                });
            }
        }
        // The event is watched, not consumed, so the window still handles it.
        return false;
    }
};

} // namespace

void KeepFixedDialog(QWidget* window)
{
    // The window is the filter's parent and deletes it, so the filter needs no other owner.
    window->installEventFilter(new FixedDialogFilter(window));
}

} // namespace platform
