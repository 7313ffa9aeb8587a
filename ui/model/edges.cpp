#include "model/edges.h"

namespace pelk::model {
namespace {

using enum Shade;

constexpr EdgeLine kPanel[] = {{Shadow, Highlight}, {DarkShadow, Light}, {Highlight, Shadow}};
constexpr EdgeLine kButtonUp[] = {{Highlight, DarkShadow}, {Face, Shadow}};
constexpr EdgeLine kButtonDown[] = {{DarkShadow, Highlight}, {Shadow, Face}};

}  // namespace

Rgb RgbOf(Shade shade) {
  switch (shade) {
    case Face:
      return clBtnFace;
    case Highlight:
      return clBtnHighlight;
    case Light:
      return cl3DLight;
    case Shadow:
      return clBtnShadow;
    case DarkShadow:
      break;
  }
  return cl3DDkShadow;
}

std::span<const EdgeLine> PanelEdge() { return kPanel; }

std::span<const EdgeLine> ButtonEdge(bool down) {
  if (down) return kButtonDown;
  return kButtonUp;
}

}  // namespace pelk::model
