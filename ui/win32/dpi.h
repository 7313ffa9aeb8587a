#pragma once

#include "model/geometry.h"
#include "win32.h"

namespace pelk::win32 {

// Positions and sizes of the layout, in pixels at 96 dpi, scaled to a
// window's dots per inch as the window model scales them.
class Scale {
 public:
  explicit Scale(int dpi) : dpi_(dpi) {}
  static Scale Of(HWND window);

  int Dpi() const { return dpi_; }
  int operator()(int pixels) const { return model::ScaleToDpi(pixels, dpi_); }
  RECT Rect(const model::Rect& rect) const;
  // The width of one line of a 3-D edge.
  int Line() const { return model::EdgeLineWidth(dpi_); }

 private:
  int dpi_;
};

// Moves a child window to a rectangle of the layout.
void Place(HWND child, const Scale& scale, const model::Rect& rect);

}  // namespace pelk::win32
