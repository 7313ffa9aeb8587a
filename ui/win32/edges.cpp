#include "win32/edges.h"

namespace pelk::win32 {

COLORREF ColorOf(model::Shade shade) {
  switch (shade) {
    case model::Shade::Face:
      return GetSysColor(COLOR_BTNFACE);
    case model::Shade::Highlight:
      return GetSysColor(COLOR_BTNHIGHLIGHT);
    case model::Shade::Light:
      return GetSysColor(COLOR_3DLIGHT);
    case model::Shade::Shadow:
      return GetSysColor(COLOR_BTNSHADOW);
    case model::Shade::DarkShadow:
      break;
  }
  return GetSysColor(COLOR_3DDKSHADOW);
}

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  // ExtTextOut with an opaque rectangle fills without making a brush.
  const COLORREF previous = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, previous);
}

RECT DrawFrame(HDC dc, RECT r, COLORREF topLeft, COLORREF bottomRight, int line) {
  if (r.right - r.left < 2 * line || r.bottom - r.top < 2 * line) return r;
  Fill(dc, {r.left, r.top, r.right - line, r.top + line}, topLeft);
  Fill(dc, {r.left, r.top, r.left + line, r.bottom - line}, topLeft);
  Fill(dc, {r.left, r.bottom - line, r.right, r.bottom}, bottomRight);
  Fill(dc, {r.right - line, r.top, r.right, r.bottom}, bottomRight);
  return {r.left + line, r.top + line, r.right - line, r.bottom - line};
}

RECT DrawEdge(HDC dc, RECT rect, std::span<const model::EdgeLine> lines, int line) {
  for (const model::EdgeLine& edge : lines) {
    rect = DrawFrame(dc, rect, ColorOf(edge.topLeft), ColorOf(edge.bottomRight), line);
  }
  return rect;
}

}  // namespace pelk::win32
