#pragma once

#include <string_view>

#include "shell.h"

namespace pelk::model {

// The shell as both windows use it, which knows when one of the program's
// modal windows (the error box, the version dialog) is shown: from the
// call that shows it until that call returns. Every other call is passed
// on unchanged. The main window takes no input meanwhile: a shell's modal
// loop can still dispatch an event already queued for it (type-ahead).
class ModalGate : public TShell {
 public:
  explicit ModalGate(TShell& shell) : shell_(shell) {}

  bool ModalShown() const { return modalDepth_ > 0; }

  void ShowDisplays(const DisplayTexts& texts) override { shell_.ShowDisplays(texts); }
  void Announce(std::string_view text) override { shell_.Announce(text); }
  void ShowErrorBox(std::string_view title, std::string_view text) override;
  bool SetClipboardText(std::string_view text) override { return shell_.SetClipboardText(text); }
  void ShowVersionDialog(bool centre) override;
  void EndVersionDialog() override { shell_.EndVersionDialog(); }
  void OpenAddress(std::string_view address) override { shell_.OpenAddress(address); }
  void ProcessMessages() override { shell_.ProcessMessages(); }
  void Terminate() override { shell_.Terminate(); }

 private:
  TShell& shell_;
  int modalDepth_ = 0;
};

}  // namespace pelk::model
