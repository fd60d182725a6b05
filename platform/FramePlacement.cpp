#include "platform/FramePlacement.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace platform {

QMargins FrameMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

namespace {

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
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != window_)
            return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                const QMargins own = FrameMargins(window_);
                if (!own.isNull())
                    window_->move(topLeft_(window_->size().grownBy(own)));
                else if (placedSize_ != window_->size())
                    placeWithGuess();   // corrected once the frame is known
                finishIfFramed();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // The first of these after the window manager has framed the
            // window carries its frame.
            if (shown_ && !FrameMargins(window_).isNull()) {
                const QPoint wanted = topLeft_(window_->frameGeometry().size());
                if (window_->frameGeometry().topLeft() != wanted)
                    window_->move(wanted);
                finishIfFramed();
            }
            break;
        default:
            break;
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

    void finishIfFramed()
    {
        if (!FrameMargins(window_).isNull()) {
            window_->removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget* window_;
    std::function<QPoint(const QSize&)> topLeft_;
    QPointer<const QWidget> standIn_;
    QSize placedSize_;
    bool shown_ = false;
};

} // namespace

void PlaceByFrame(QWidget* window, std::function<QPoint(const QSize& outer)> topLeft, const QWidget* standIn)
{
    new FramePlacer(window, std::move(topLeft), standIn);
}

} // namespace platform
