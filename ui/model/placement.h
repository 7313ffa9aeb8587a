#pragma once

#include <algorithm>

#include "geometry.h"

namespace pelk::model {

// Where a window of `width` x `height` goes to stand in the middle of a
// screen area: half the spare room on each side, and never above or left
// of the area's corner when the window is larger than the area.
constexpr Point CentredOrigin(const Rect& screen, int width, int height) {
  return {screen.left + std::max(0, (screen.width - width) / 2),
          screen.top + std::max(0, (screen.height - height) / 2)};
}

}  // namespace pelk::model
