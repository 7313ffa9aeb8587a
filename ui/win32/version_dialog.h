#pragma once

#include "model/unitVersion.h"
#include "top_level_window.h"
#include "win32.h"
#include "win32/fonts.h"

namespace pelk::win32 {

// The version dialog on the Win32 API: it draws the window model's dialog
// layout, hands its clicks, keys and close box to the model's TfrmVersion,
// and runs the modal showing the model asks for. One window for the life
// of the program, hidden between showings, owned by the main window.
class VersionDialog final : public TopLevelWindow {
 public:
  static void Register(HINSTANCE instance);
  VersionDialog(HINSTANCE instance, HWND owner, model::TfrmVersion& form, model::TShell& shell);
  VersionDialog(const VersionDialog&) = delete;
  VersionDialog& operator=(const VersionDialog&) = delete;
  ~VersionDialog();

  // Shows the dialog with the focus on OK and the owner disabled, and runs
  // the messages until EndModal; with `centre` it is centred first.
  void RunModal(bool centre);
  void EndModal() { open_ = false; }
  // Handles the messages waiting in the queue.
  void ProcessMessages();

  HWND Image1 = nullptr;
  HWND lblMain = nullptr;
  HWND lblVer = nullptr;
  HWND lblCopy = nullptr;
  HWND StaticText1 = nullptr;
  HWND btnOk = nullptr;

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  void ApplyDpi(int dpi, const RECT* suggested);
  // One message of the dialog's loops, the dialog's keys first.
  void Dispatch(MSG& message);

  model::TfrmVersion& form_;
  HWND owner_;
  HICON icon_ = nullptr;
  Font mainFont_, verFont_, copyFont_, linkFont_, okFont_;
  bool open_ = false;
};

// The dialog's window style, for sizing it.
inline constexpr DWORD kVersionStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD kVersionExStyle = WS_EX_DLGMODALFRAME;

}  // namespace pelk::win32
