#include "platform/FramePlacement.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {

QMargins FrameMargins(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle())
        return handle->frameMargins();
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

QRect FrameGeometry(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle())
        return handle->frameGeometry();
    return window->frameGeometry();
}

namespace {

// How long a shown window is watched for its frame: a window manager frames a
// window within moments, and none frames it at all without one.
constexpr int WatchMs = 3000;
constexpr int PollMs = 25;

class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* window, std::function<QPoint(const QSize&)> topLeft, const QWidget* standIn)
        : QObject(window), window_(window), topLeft_(std::move(topLeft)), standIn_(standIn)
    {
        window->installEventFilter(this);
        // A place given before the window exists is the frame's; one given
        // after, while the frame is still unknown, a window manager takes for
        // the client area's. So the first place is given now.
        if (!window->testAttribute(Qt::WA_WState_Created))
            placeWithGuess();
        // No event tells when the frame is reported: it may come after the
        // window system's last move, so the shown window is also polled.
        poll_.setInterval(PollMs);
        connect(&poll_, &QTimer::timeout, this, [this] {
            if ((polls_ += 1) * PollMs > WatchMs)
                finish();
            else
                placeIfFramed();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != window_)
            return false;
        if (e->type() == QEvent::Show && !shown_) {
            shown_ = true;
            const QMargins own = FrameMargins(window_);
            if (!own.isNull()) {
                // Framed as it is shown (no window manager to wait for): the
                // widget is still settling its own idea of the frame, so it
                // is moved by its own size and that frame.
                window_->move(topLeft_(window_->size().grownBy(own)));
                finish();
            } else {
                if (placedSize_ != window_->size())
                    placeWithGuess();   // corrected once the frame is known
                poll_.start();
            }
        } else if (shown_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize
                              || e->type() == QEvent::WindowActivate)) {
            placeIfFramed();
        }
        return false;
    }

private:
    // Until its own frame is known a window has the frame of its stand-in.
    void placeWithGuess()
    {
        const QMargins guess = standIn_ ? FrameMargins(standIn_) : QMargins();
        placedSize_ = window_->size();
        window_->move(topLeft_(placedSize_.grownBy(guess)));
    }

    void placeIfFramed()
    {
        if (FrameMargins(window_).isNull())
            return;
        const QRect frame = FrameGeometry(window_);
        const QPoint wanted = topLeft_(frame.size());
        if (frame.topLeft() != wanted) {
            // A widget that does not know its frame yet would place its client
            // area there: then the window itself is moved, by its frame.
            QWindow* handle = window_->windowHandle();
            if (handle && window_->frameGeometry() != frame)
                handle->setFramePosition(wanted);
            else
                window_->move(wanted);
        }
        finish();
    }

    void finish()
    {
        poll_.stop();
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    std::function<QPoint(const QSize&)> topLeft_;
    QPointer<const QWidget> standIn_;
    QTimer poll_;
    QSize placedSize_;
    int polls_ = 0;
    bool shown_ = false;
};

} // namespace

void PlaceByFrame(QWidget* window, std::function<QPoint(const QSize& outer)> topLeft, const QWidget* standIn)
{
    new FramePlacer(window, std::move(topLeft), standIn);
}

} // namespace platform
