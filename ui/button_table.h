#pragma once

#include <span>

#include "pelk/commands.h"

namespace pelk {

enum class CaptionColor { Teal, Navy, Maroon };

// One on-screen button of the main window: its name, caption (UTF-8),
// geometry in the window's client area, caption colour, what it runs and
// what it does in words for assistive technology.
struct ButtonDefinition {
  const char* name;
  const char* caption;
  int left, top, width, height;
  CaptionColor color;
  CommandId command;  // a digit for btn_0..btn_9
  const char* accessibleName;
};

// The 45 buttons, row by row from top to bottom, left to right.
std::span<const ButtonDefinition> MainButtons();

}  // namespace pelk
