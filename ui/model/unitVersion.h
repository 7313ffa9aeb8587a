#pragma once

#include <string>
#include <string_view>

#include "shell.h"
#include "version_layout.h"

namespace pelk::model {

// The version dialog's behaviour: one object for the life of the program,
// hidden until the menu shows it modally. Its shell draws the controls of
// VersionControls() and hands their events here.
class TfrmVersion final : public TVersionDialogEvents {
 public:
  // The modal results: OK, and the close box (system menu, Alt+F4).
  static constexpr int mrOk = 1;
  static constexpr int mrCancel = 2;

  TfrmVersion(TShell& shell, std::string_view homePageAddress);
  TfrmVersion(const TfrmVersion&) = delete;
  TfrmVersion& operator=(const TfrmVersion&) = delete;

  // Shows the dialog modally, centred on its first showing and where it
  // was left afterwards, and returns its modal result once it is closed.
  int ShowModal();

  // The shell's entries (shell.h).
  void OkClicked() override;
  void LinkClicked() override;
  void CloseRequested() override;
  bool SwallowsKey(DialogKey key) const override;

  // Handlers, named after their control and event.
  void btnOkClick();
  // Opens the home page, when it is a web address, with the desktop's
  // default handler, then lets the dialog repaint while that starts.
  void StaticText1Click();

  std::string_view HomePageAddress() const { return homePageAddress_; }
  int ModalResult() const { return modalResult_; }

 private:
  void Close(int result);

  TShell& shell_;
  std::string homePageAddress_;
  bool shownBefore_ = false;
  int modalResult_ = 0;
};

}  // namespace pelk::model
