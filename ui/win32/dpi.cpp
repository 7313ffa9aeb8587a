#include "dpi.h"

namespace pelk::win32 {

Scale Scale::Of(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return Scale(dpi == 0 ? 96 : static_cast<int>(dpi));
}

RECT Scale::Rect(const model::Rect& rect) const {
  const model::Rect scaled = model::ScaleToDpi(rect, dpi_);
  return {scaled.left, scaled.top, scaled.right(), scaled.bottom()};
}

void Place(HWND child, const Scale& scale, const model::Rect& rect) {
  const RECT r = scale.Rect(rect);
  SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace pelk::win32
