/*
 * Forwards each call of the model's shell to a C function of the page's script and keeps no state.
 * Text crosses as a pointer and a length borrowed from the caller's view, and a bool crosses as 0
 * or 1.
 */
#include "web_shell.h"

// The page's side of the shell (web_shell_library.js). Texts are UTF-8 with
// their length, so that no text needs a terminating zero.
extern "C" {
void pelk_js_show_displays(const char* const* texts, const int* lengths, int count);
void pelk_js_announce(const char* text, int length);
void pelk_js_show_error_box(const char* title, int titleLength, const char* text, int textLength);
int pelk_js_set_clipboard_text(const char* text, int length);
void pelk_js_show_version_dialog(int centre);
void pelk_js_end_version_dialog();
void pelk_js_open_address(const char* address, int length);
}

namespace pelk::web {
namespace {

// Counts bytes, not characters: a two-byte UTF-8 letter such as "é" counts as 2.
int LengthOf(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

void WebShell::ShowDisplays(const model::DisplayTexts& texts) {
  // Both arrays take their size from the DisplayTexts type and live on this stack frame, so the
  // pointers hold only until the call returns.
  const char* pointers[std::tuple_size_v<model::DisplayTexts>];
  int lengths[std::tuple_size_v<model::DisplayTexts>];
  for (std::size_t d = 0; d < texts.size(); ++d) {
    pointers[d] = texts[d].data();
    lengths[d] = LengthOf(texts[d]);
  }
  pelk_js_show_displays(pointers, lengths, static_cast<int>(texts.size()));
}

void WebShell::Announce(std::string_view text) { pelk_js_announce(text.data(), LengthOf(text)); }

void WebShell::ShowErrorBox(std::string_view title, std::string_view text) {
  pelk_js_show_error_box(title.data(), LengthOf(title), text.data(), LengthOf(text));
}

bool WebShell::SetClipboardText(std::string_view text) {
  // Any nonzero answer from the script counts as true.
  return pelk_js_set_clipboard_text(text.data(), LengthOf(text)) != 0;
}

void WebShell::ShowVersionDialog(bool centre) { pelk_js_show_version_dialog(centre ? 1 : 0); }

void WebShell::EndVersionDialog() { pelk_js_end_version_dialog(); }

void WebShell::OpenAddress(std::string_view address) {
  pelk_js_open_address(address.data(), LengthOf(address));
}

}  // namespace pelk::web
