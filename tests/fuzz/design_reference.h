#pragma once

// What the design says the window does, written out here without the window
// model's own tables and rules: which characters a key press gives, what
// the error box shows for a message, and what the main window's displays
// show. The fuzzer compares the model with these.

#include <algorithm>
#include <string>
#include <string_view>

#include "model/typed_characters.h"
#include "pelk/calc_engine.h"

namespace pelk::fuzz {

// The characters a key press gives the main window, as the Windows keyboard
// translation gives them: none while Alt or the logo key is held (the
// menu's); with Ctrl the key's control character only, where it has one
// (letters 1 to 26, "[" "\" "]" 27 to 29, Return a line feed, Backspace a
// delete); otherwise what the layout typed.
inline std::u16string TypedByDesign(model::HeldModifiers held, char key, std::u16string_view text) {
  if (held.alt || held.logo) return u"";
  if (!held.control) return std::u16string(text);
  constexpr struct {
    char key;
    char16_t control;
  } kControls[] = {{'[', 0x1B}, {'\\', 0x1C}, {']', 0x1D}, {'\r', 0x0A}, {'\b', 0x7F}};
  if ('A' <= key && key <= 'Z') return std::u16string(1, char16_t(key - 'A' + 1));
  const auto* const found = std::find_if(std::begin(kControls), std::end(kControls),
                                         [key](const auto& row) { return row.key == key; });
  return found == std::end(kControls) ? u"" : std::u16string(1, found->control);
}

// The error box's text for a message: "." appended when the message is not
// empty and its last character is coded above "." (a UTF-8 text's last
// byte is above it exactly when its last character is).
inline std::string ErrorBoxTextByDesign(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

// The failure of a copy whose clipboard could not be taken.
inline constexpr std::string_view kClipboardMessage = "クリップボードを開くことができません";

// The application title, which the error box has.
inline constexpr std::string_view kTitle = "Pelk";

// The five displays, X first, HEX last, as RecordingShell writes them.
inline std::string DisplaysLine(const TCalcEngine& engine) {
  std::string line = "displays";
  for (int level = 0; level < 4; ++level) line += " " + engine.DisplayText(level);
  return line + " " + engine.HexText();
}

}  // namespace pelk::fuzz
