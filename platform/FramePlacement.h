#pragma once
// Windows placed by their outer frame. A window's position is its frame's,
// but under a window manager the frame is known only once the window has been
// mapped, after its show event: placed then by its client size, a centred
// window sits half a title bar off. So a window is placed at its first show
// with the best outer size known, and once more when the window system
// reports its frame.

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

namespace platform {

// The frame around a window's client area as the window system reports it;
// none until it does.
QMargins FrameMargins(const QWidget* window);

// `topLeft(outer)` gives the frame's top-left for the window's outer size.
// It is asked now (with the frame of `standIn`, a window of the same kind,
// until the window's own is known), at the window's first show if its size
// has changed since, and when its own frame is first reported. Later shows
// keep the place the window had. Call it before the window is first shown.
void PlaceByFrame(QWidget* window, std::function<QPoint(const QSize& outer)> topLeft,
                  const QWidget* standIn = nullptr);

} // namespace platform
