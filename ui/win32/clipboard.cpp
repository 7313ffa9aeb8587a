/*
 * Copies the text as UTF-16 into a global memory block before opening the clipboard, then hands
 * the block over or frees it on failure.
 */
#include "clipboard.h"

#include <cstring>
#include <string>

#include "text.h"

namespace pelk::win32 {

bool ClipboardSetAsText(HWND owner, std::string_view utf8) {
  const std::wstring text = Wide(utf8);
  // Counts the terminating zero CF_UNICODETEXT needs: "12" takes 3 units, 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // The clipboard owns the memory once it takes it.
  const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!taken) GlobalFree(memory);
  CloseClipboard();
  return taken;
}

}  // namespace pelk::win32
