#include "top_level_window.h"

#include "dpi.h"
#include "model/failure_guard.h"

namespace pelk::win32 {

TopLevelWindow::~TopLevelWindow() {
  // Its object is gone by now: the window's last messages are Windows' own.
  if (handle_) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

void TopLevelWindow::Create(HINSTANCE instance, const wchar_t* className, const wchar_t* caption,
                            DWORD style, DWORD exStyle, HWND owner) {
  CreateWindowExW(exStyle, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, owner, nullptr, instance, this);
}

void TopLevelWindow::FitFrame(int dpi, const RECT* suggested, int width, int height) {
  const Scale scale(dpi);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE));
  const BOOL hasMenu = GetMenu(handle_) != nullptr;
  RECT frame{0, 0, scale(width), scale(height)};
  AdjustWindowRectExForDpi(&frame, style, hasMenu, exStyle, static_cast<UINT>(dpi));
  RECT current;
  GetWindowRect(handle_, &current);
  const POINT origin =
      suggested ? POINT{suggested->left, suggested->top} : POINT{current.left, current.top};
  SetWindowPos(handle_, nullptr, origin.x, origin.y, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(handle_, &client);
  const int missing = scale(height) - (client.bottom - client.top);
  if (missing > 0) {
    SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + missing, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  InvalidateRect(handle_, nullptr, TRUE);
}

LRESULT CALLBACK TopLevelWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<TopLevelWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<TopLevelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  model::RunGuarded(self->shell_,
                    [&] { result = self->HandleMessage(window, message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
  }
  return result;
}

}  // namespace pelk::win32
