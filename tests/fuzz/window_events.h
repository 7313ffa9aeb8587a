#pragma once

// Input bytes as the events a shell hands the window model. Printable ASCII
// and the control characters are typed characters themselves, so that seed
// and crash files read as typing ("12\r3+"); the bytes from 0xB0 to 0xBE
// are the menu, the clipboard, the version dialog and key presses (see
// window_events.cpp); every other byte clicks a button of the design's
// table.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/menu.h"
#include "model/typed_characters.h"
#include "model/unitVersion.h"

namespace pelk::fuzz {

// The input, read from the front; past its end every byte reads as 0.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return position_ >= size_; }
  std::uint8_t Next() { return AtEnd() ? 0 : data_[position_++]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

enum class EventKind {
  Button,            // a click on the button of row `button` of the table
  Lookalike,         // a copy of that button, and no button, sent to both handlers
  Characters,        // `text` arrives as typed characters
  Key,               // a key press: `held`, `key` and the layout's `text`
  Menu,              // the menu item of `action`
  ClipboardRefuses,  // from now on the clipboard refuses (or takes) texts
  DialogOk,          // a click on the version dialog's OK button
  DialogClose,       // the dialog's close box (also Alt+F4, the system menu)
  DialogKey,         // a key pressed in the dialog
  DialogLink,        // a click on the dialog's link
};

struct WindowEvent {
  EventKind kind = EventKind::Button;
  std::size_t button = 0;
  std::u16string text;
  model::HeldModifiers held;
  char key = 0;
  model::MenuAction action = model::MenuAction::CopyX;
  bool refuses = false;
  model::DialogKey dialogKey = model::DialogKey::Other;
};

// The one place that turns bytes into an event; `buttonCount` is the number
// of rows of the table.
WindowEvent DecodeEvent(ByteReader& input, std::size_t buttonCount);

}  // namespace pelk::fuzz
