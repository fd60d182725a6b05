#pragma once
// Windows placed by their outer frame. A window's position is its frame's,
// but under a window manager the frame is known only once the window has been
// mapped, after its show event: placed then by its client size, a centred
// window sits half a title bar off. So a window is placed before it is shown
// with the best outer size known, and again when the window system reports
// its frame.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace platform {

// The frame around a window's client area as the window system reports it
// now; none until it does. A widget's own frameGeometry() may lag behind:
// it takes the frame at the window system's last move, and the frame is
// often reported after that.
QMargins FrameMargins(const QWidget* window);
// The window's outer rectangle, with that frame.
QRect FrameGeometry(const QWidget* window);

// `topLeft(outer)` gives the frame's top-left for the window's outer size.
// It is asked now (with the frame of `standIn`, a window of the same kind,
// until the window's own is known), at the window's first show if its size
// has changed since, and when its own frame is first reported. Later shows
// keep the place the window had. Call it before the window is first shown.
void PlaceByFrame(QWidget* window, std::function<QPoint(const QSize& outer)> topLeft,
                  const QWidget* standIn = nullptr);

} // namespace platform
