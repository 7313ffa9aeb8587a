#pragma once

#include <QString>
#include <Qt>

namespace pelk {

// The characters a key press gives the main window's key map, as the
// desktop's own keyboard translation gives them to a window:
// - none with Alt or the logo key held: those combinations are the menu's;
// - with Ctrl, only the key's control character (Ctrl+H is Backspace,
//   Ctrl+M Enter, Ctrl+[ Esc; Ctrl+Return is a line feed and
//   Ctrl+Backspace a delete, neither of them in the map), never the key's
//   plain character;
// - otherwise the text the keyboard layout produced (AltGr, the third-level
//   shift, is not Alt: its characters count).
QString TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace pelk
