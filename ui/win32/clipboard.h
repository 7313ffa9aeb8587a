#pragma once

#include <string_view>

#include "win32.h"

namespace pelk::win32 {

// Replaces the whole clipboard content with one text (CF_UNICODETEXT);
// false when the clipboard cannot be opened (another program holds it),
// which leaves it as it was.
bool ClipboardSetAsText(HWND owner, std::string_view utf8);

}  // namespace pelk::win32
