#pragma once

#include <span>

#include "model/colors.h"

namespace pelk::model {

// The shades of the desktop's 3-D edges. A shell on Windows takes them
// from the desktop; RgbOf gives a standard Windows desktop's for a shell
// that has to fix them.
enum class Shade { Face, Highlight, Light, Shadow, DarkShadow };
Rgb RgbOf(Shade shade);

// One line of an edge, one edge-line wide all round: its top and left in
// one shade, its bottom and right (with the top-right and bottom-left
// corners) in the other.
struct EdgeLine {
  Shade topLeft, bottomRight;

  constexpr bool operator==(const EdgeLine&) const = default;
};

// The edges as lines from the outside in; what is left inside the last
// line is filled with the control's colour.
// A display panel: the sunken client edge (its two lines are
// kPanelClientEdge wide together) and the panel's one-line raised bevel.
std::span<const EdgeLine> PanelEdge();
// A speed button, raised or held down.
std::span<const EdgeLine> ButtonEdge(bool down);

}  // namespace pelk::model
