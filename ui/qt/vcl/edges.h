#pragma once

#include <QColor>
#include <QRect>
#include <span>

#include "model/edges.h"

class QPainter;

namespace pelk {

// The desktop's 3-D edges. Every line is a filled rectangle one logical
// pixel wide, so at any scale it covers its whole share of device pixels:
// at scale 2 each line is two device pixels of its colour and none is left
// unpainted (a pen line would cover only one device pixel there).

// One-pixel frame: top and left lines in one colour, bottom and right in
// the other, which also takes the top-right and bottom-left corners.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight);

// An edge of the window model, its lines from the outside in, in the fixed
// shades; returns the rectangle inside it.
QRect DrawEdge(QPainter& painter, const QRect& rect, std::span<const model::EdgeLine> lines);

}  // namespace pelk
