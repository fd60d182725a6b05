// The main window's outer size, which includes the frame the window system
// reports, and the toolbar's place across the top of the client area.

#include "app/frmVocab.h"

#include "platform/Twips.h"

#include <QFrame>
#include <QScreen>
#include <QToolBar>

namespace {

QMargins frameMarginsOf(const QWidget* w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

} // namespace

void frmVocab::applyOuterGeometry()
{
    // A hand-edited size below the minimum is grown first and then centred,
    // not centred for the size asked and then grown to one side.
    const int minOuter = platform::TwipsToPx(MinOuterTwips);
    const QSize outer(std::max(minOuter, platform::TwipsToPxF(wantedOuterWidth_)),
                      std::max(minOuter, platform::TwipsToPxF(wantedOuterHeight_)));
    const QMargins m = frameMarginsOf(this);
    resize(std::max(1, outer.width() - m.left() - m.right()),
           std::max(1, outer.height() - m.top() - m.bottom()));
    if (const QScreen* s = screen()) {
        QRect r(QPoint(0, 0), outer);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft()); // a window's position is its frame's
    }
}

void frmVocab::rememberNormalFrame()
{
    if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        normalFrame_ = frameMarginsOf(this);
}

int frmVocab::outerWidthTwips() const
{
    // A minimised or maximised window is saved at its normal size, so the next
    // start opens a usable window: the normal inner size with the frame it
    // has at that size (a window manager draws a maximised window with a
    // narrower frame, or none).
    if ((isMinimized() || isMaximized()) && normalGeometry().isValid()) {
        const QMargins m = normalFrame_.value_or(frameMarginsOf(this));
        return platform::PxToTwips(normalGeometry().width() + m.left() + m.right());
    }
    return platform::PxToTwips(frameGeometry().width());
}

int frmVocab::outerHeightTwips() const
{
    if ((isMinimized() || isMaximized()) && normalGeometry().isValid()) {
        const QMargins m = normalFrame_.value_or(frameMarginsOf(this));
        return platform::PxToTwips(normalGeometry().height() + m.top() + m.bottom());
    }
    return platform::PxToTwips(frameGeometry().height());
}

void frmVocab::placeToolbar()
{
    const int height = platform::TwipsToPx(ToolbarHeightTwips);
    Toolbar1->setGeometry(0, 0, ClientArea->width(), height);
    Frame1->setGeometry(0, height - 2, ClientArea->width(), 2);
    Toolbar1->raise();
    Frame1->raise();
}
