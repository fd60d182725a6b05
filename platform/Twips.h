#pragma once
// Window geometry is designed in twips (1/1440 inch). At 96 logical dpi one
// logical pixel is 15 twips; Qt scales logical pixels for high-dpi screens, so
// this one ratio is all the program needs. Every place and size written in
// twips goes through these helpers: no pixel numbers anywhere else.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace platform {

inline constexpr int TwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
inline int TwipsToPx(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

// For places computed in fractional twips (scaled coordinate systems).
inline int TwipsToPxF(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline int PxToTwips(int px) { return px * TwipsPerPixel; }

// Each value is converted on its own, as the designed controls were placed:
// left, top, width and height are independent properties.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

inline QSize TwipsSize(int width, int height) { return QSize(TwipsToPx(width), TwipsToPx(height)); }

inline QPoint TwipsPoint(int x, int y) { return QPoint(TwipsToPx(x), TwipsToPx(y)); }

inline QSize PxToTwips(QSize px) { return QSize(PxToTwips(px.width()), PxToTwips(px.height())); }

} // namespace platform
