#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velarin {

// Window geometry is designed in twips (1/1440 inch). On screen one logical
// pixel is 15 twips; this is the only place that knows it.
inline constexpr int TwipsPerPixel = 15;

constexpr int twips(int t)
{
    return t >= 0 ? (t + TwipsPerPixel / 2) / TwipsPerPixel : -((-t + TwipsPerPixel / 2) / TwipsPerPixel);
}
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }
inline QPoint twipsPoint(int left, int top) { return {twips(left), twips(top)}; }
inline QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

} // namespace velarin
