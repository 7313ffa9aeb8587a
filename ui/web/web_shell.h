#pragma once

#include "model/shell.h"

namespace pelk::web {

// The web page as the window model's shell: every call goes to the page's
// script (web_shell_library.js), which draws and plumbs and decides nothing.
//
// A page cannot block inside a call, so ShowErrorBox and ShowVersionDialog
// show their <dialog> modally and return at once, as the contract allows
// (the model calls nothing after either returns). The page's key events
// carry one character each, so no second typed character runs while a box
// is open; and while a dialog is open the page takes no input.
class WebShell final : public model::TShell {
 public:
  void ShowDisplays(const model::DisplayTexts& texts) override;
  void Announce(std::string_view text) override;
  void ShowErrorBox(std::string_view title, std::string_view text) override;
  // Starts the asynchronous write; a refusal arrives later, through
  // pelk_clipboard_refused (page_entry.cpp) to the model's ClipboardRefused.
  // False when the page has no clipboard at all.
  bool SetClipboardText(std::string_view text) override;
  void ShowVersionDialog(bool centre) override;
  void EndVersionDialog() override;
  void OpenAddress(std::string_view address) override;
  // The browser runs its own event loop between the page's handlers.
  void ProcessMessages() override {}
  // A page cannot close itself: the model shows its exit item disabled
  // there, and nothing else ends the program.
  void Terminate() override {}
};

}  // namespace pelk::web
