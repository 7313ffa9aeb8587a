#pragma once

#include <span>

#include "model/edges.h"
#include "win32.h"

namespace pelk::win32 {

// The desktop's colour for a shade of the 3-D edges (GetSysColor).
COLORREF ColorOf(model::Shade shade);

// One frame `line` device pixels wide: top and left in one colour, bottom
// and right (with the top-right and bottom-left corners) in the other.
// Returns the rectangle inside it.
RECT DrawFrame(HDC dc, RECT rect, COLORREF topLeft, COLORREF bottomRight, int line);

// An edge of the window model, its lines from the outside in; returns the
// rectangle inside it.
RECT DrawEdge(HDC dc, RECT rect, std::span<const model::EdgeLine> lines, int line);

void Fill(HDC dc, const RECT& rect, COLORREF color);

}  // namespace pelk::win32
