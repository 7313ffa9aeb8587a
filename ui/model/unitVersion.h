#pragma once

#include <string>
#include <string_view>

#include "shell.h"
#include "version_layout.h"

namespace pelk::model {

// The keys the version dialog tells apart.
enum class DialogKey { Enter, Space, Escape, Other };

// The version dialog's behaviour: one object for the life of the program,
// hidden until the menu shows it modally. Its shell draws the controls of
// VersionControls() and hands their events here.
class TfrmVersion {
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

  // Events from the shell, each through the one safety net.
  void OkClicked();
  void LinkClicked();
  void CloseRequested();
  // True for a key the dialog swallows: Esc does nothing here. Enter and
  // Space are left to the focused OK button, which they press.
  static bool SwallowsKey(DialogKey key);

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
