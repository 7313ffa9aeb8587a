#pragma once

#include "model/shell.h"
#include "win32.h"

namespace pelk::win32 {

// A top-level window of the program tied to its object: created with it,
// the window procedure hands every message to the object's HandleMessage through
// the model's safety net (no failure may leave a window procedure for
// Windows' code), and the tie is cut when the window goes.
class TopLevelWindow {
 public:
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

  HWND Handle() const { return handle_; }

  // The procedure to register for the window's class.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  explicit TopLevelWindow(model::TShell& shell) : shell_(shell) {}
  // A derived window destroys its window itself, while HandleMessage
  // still works.
  ~TopLevelWindow();

  // Creates the window; Handle() is set from its first message on, and
  // null when it could not be made or has gone.
  void Create(HINSTANCE instance, const wchar_t* className, const wchar_t* caption, DWORD style,
              DWORD exStyle, HWND owner);

  // Sizes the frame so that the client area is width x height at 96 dpi,
  // scaled to `dpi`, at the suggested rectangle's origin (WM_DPICHANGED)
  // or where the window is. A menu bar that the narrow window wraps onto
  // more lines takes space from the client area; the window grows by what
  // is missing.
  void FitFrame(int dpi, const RECT* suggested, int width, int height);

  // One message of the window; what DefWindowProc does for those it
  // leaves.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 private:
  model::TShell& shell_;
  HWND handle_ = nullptr;
};

}  // namespace pelk::win32
