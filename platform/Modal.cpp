/*
 * Shows a window application-modal and blocks in a local event loop until the window is hidden or
 * destroyed. A watcher on the window ends that loop, and the window's earlier modality is put back
 * afterwards. When the responder is active, a queued driver is started from inside the loop to
 * operate the window, and a timer closes whatever no driver has closed.
 */
#include "platform/Modal.h"

#include "platform/Responder.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

constexpr int ActivationWaitMs = 500;
constexpr int PollMs = 10;

QSet<const QWidget*>& modalSet()
{
    static QSet<const QWidget*> s;
    return s;
}

// Ends the modal loop when the window goes away. A spontaneous hide is the
// window manager minimising the window, which does not end it.
class ModalWatcher : public QObject {
public:
    ModalWatcher(QWidget* w, QEventLoop* loop)
        : loop_(loop)
    {
        w->installEventFilter(this);
        // A destroyed window may never send a hide event, so its destruction ends the loop as
        // well.
        connect(w, &QObject::destroyed, loop, &QEventLoop::quit);
    }
    bool finished = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous()) {
            finished = true;
            loop_->quit();
        }
        return false;
    }

private:
    QEventLoop* loop_;
};

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The timer belongs to the context, so it is dropped if the wait ends first. The guarded pointer
// covers a window deleted in the meantime.
void closeLater(QObject* context, QPointer<QWidget> w, const QString& why)
{
    Responder& r = Responder::instance();
    r.recordUnexpected(why);
    QTimer::singleShot(r.modalTimeout(), context, [w] {
        if (!w || !w->isVisible())
            return;
        // A window can refuse to close, and then hiding it ends the wait. It can also be deleted
        // by closing, hence the second check of the pointer.
        if (!w->close() && w)
            w->hide();
    });
}

class DriverStarter : public QObject {
public:
    DriverStarter(QWidget* w, ModalDriver d, QObject* parent)
        : QObject(parent)
        , window_(w)
        , driver_(std::move(d))
    {
        clock_.start();
    }

    void tick()
    {
        if (!window_ || !window_->isVisible() || !driver_)
            return;
        // Activation comes from the window system and may never arrive, so this polls every 10 ms
        // and goes ahead after 500 ms.
        if (!window_->isActiveWindow() && clock_.elapsed() < ActivationWaitMs) {
            QTimer::singleShot(PollMs, this, &DriverStarter::tick);
            return;
        }
        // Taken out before the call so that it runs at most once; a moved-from function need not
        // be empty, so the member is cleared explicitly.
        const ModalDriver driver = std::move(driver_);
        driver_ = nullptr;
        QPointer<QWidget> w = window_;
        driver(w);
        if (w && w->isVisible())
            closeLater(parent(), w, QStringLiteral("modal window left open by its driver: %1").arg(describe(w)));
    }

private:
    QPointer<QWidget> window_;
    ModalDriver driver_;
    QElapsedTimer clock_;
};

} // namespace

bool IsShownModal(const QWidget* window) { return modalSet().contains(window); }

int ShowModal(QWidget* window)
{
    QPointer<QWidget> w(window);
    const Qt::WindowModality before = window->windowModality();
    if (window->isVisible() && before != Qt::ApplicationModal)
        window->hide(); // modality only takes effect when the window is shown
    window->setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    // Declared after the loop, as the watcher is, so both are destroyed before the loop they refer
    // to.
    QObject context; // owns the timers of this wait, so none outlives it
    ModalWatcher watcher(window, &loop);
    modalSet().insert(window);
    window->show();
    window->raise();
    window->activateWindow();

    Responder& r = Responder::instance();
    if (r.isActive() && w && window->isVisible()) {
        ModalRecord rec;
        rec.objectName = window->objectName();
        rec.className = QString::fromLatin1(window->metaObject()->className());
        std::optional<ModalDriver> driver = r.takeModalDriver();
        rec.driven = driver.has_value();
        r.recordModal(rec);
        if (driver) {
            // Posted now, it can only run once the loop below (or one nested
            // in it) is processing events, so the window is shown and waiting.
            auto* starter = new DriverStarter(window, std::move(*driver), &context);
            QTimer::singleShot(0, starter, &DriverStarter::tick);
        } else {
            closeLater(&context, w, QStringLiteral("modal window without a driver: %1").arg(describe(window)));
        }
    }

    // The window may already have been hidden while it was being shown. A quit before exec has no
    // effect, so entering the loop then would wait for an event that has passed.
    if (w && window->isVisible() && !watcher.finished)
        loop.exec(QEventLoop::DialogExec);

    // The pointer serves only as a key here, so the entry can be removed even after the window has
    // been destroyed.
    modalSet().remove(window);
    if (!w)
        return 0;
    window->removeEventFilter(&watcher);
    window->setWindowModality(before);
    if (auto* dlg = qobject_cast<QDialog*>(window))
        return dlg->result();
    return 0;
}

} // namespace platform
