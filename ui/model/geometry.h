#pragma once

#include <cstdint>

namespace pelk::model {

// A rectangle in pixels at 96 dpi, relative to its parent's client area.
struct Rect {
  int left, top, width, height;

  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// A point in pixels.
struct Point {
  int left, top;

  constexpr bool operator==(const Point&) const = default;
};

// A colour by its red, green and blue parts.
struct Rgb {
  std::uint8_t red, green, blue;

  constexpr bool operator==(const Rgb&) const = default;
};

// Scales a length in pixels at 96 dpi to a screen of `dpi` dots per inch,
// rounding to the nearest pixel as the desktop scales its own metrics.
constexpr int ScaleToDpi(int pixels, int dpi) {
  const int product = pixels * dpi;
  return product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96);
}

// A rectangle of the layout on a screen of `dpi` dots per inch. Each edge
// is scaled on its own, so that controls that touch at 96 dpi touch at
// every resolution.
constexpr Rect ScaleToDpi(const Rect& rect, int dpi) {
  const int left = ScaleToDpi(rect.left, dpi), top = ScaleToDpi(rect.top, dpi);
  return {left, top, ScaleToDpi(rect.right(), dpi) - left, ScaleToDpi(rect.bottom(), dpi) - top};
}

// The width of one line of a 3-D edge at `dpi`: whole device pixels, at
// least one, so that every line of an edge stays as thick as the others.
constexpr int EdgeLineWidth(int dpi) { return dpi >= 96 ? dpi / 96 : 1; }

}  // namespace pelk::model
