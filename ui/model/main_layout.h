#pragma once

#include <span>
#include <string_view>

#include "geometry.h"
#include "model/colors.h"
#include "model/fonts.h"
#include "pelk/commands.h"

namespace pelk::model {

// The main window: its caption and its client area below the menu bar.
inline constexpr std::string_view kMainCaption = "Pelk";
inline constexpr int kMainClientWidth = 305;
inline constexpr int kMainClientHeight = 287;

// The sunken client edge round each panel's client area.
inline constexpr int kPanelClientEdge = 2;

// The letter labels are written in the window font's teal, the display
// texts in black, both on their panel's colour.
inline constexpr Rgb kLetterColor = clTeal;
inline constexpr Rgb kDisplayTextColor = clBlack;

// Which of the five display texts a panel shows.
enum class Display { X, Y, Z, T, Hex };

// One display panel: its letter label and its display text, both placed
// in the panel's client area (inside its client edge).
struct DisplayPanel {
  std::string_view panelName;
  Rect panel;
  ColorRef color;  // the panel's, and its display text's background
  std::string_view letterName;
  std::string_view letter;
  Rect letterRect;
  std::string_view displayName;
  Rect displayRect;
  Display display;  // the text its display shows
};

// The five panels, T at the top, X at the bottom, HEX right of X.
std::span<const DisplayPanel> DisplayPanels();
// The panel that shows a display text.
const DisplayPanel& PanelOf(Display display);

enum class CaptionColor { Teal, Navy, Maroon };
Rgb RgbOf(CaptionColor color);

// A rectangle of a panel's client area in the panel's own coordinates,
// which start outside its client edge.
constexpr Rect InPanel(const Rect& rect) {
  return {rect.left + kPanelClientEdge, rect.top + kPanelClientEdge, rect.width, rect.height};
}

// One on-screen button: its name, caption (UTF-8), geometry in the
// window's client area, caption colour, what it runs and what it does in
// words for assistive technology.
struct ButtonDefinition {
  const char* name;
  const char* caption;
  int left, top, width, height;
  CaptionColor color;
  CommandId command;  // a digit for btn_0..btn_9
  const char* accessibleName;

  constexpr Rect rect() const { return {left, top, width, height}; }
  // btn_0..btn_9 run btnNumericClick, the others btnClick.
  bool IsDigit() const;
};

// The 45 buttons, row by row from top to bottom, left to right.
std::span<const ButtonDefinition> MainButtons();

// The button under a point of the client area (pixels at 96 dpi), if any.
const ButtonDefinition* ButtonAt(int x, int y);

}  // namespace pelk::model
