#include "version_dialog.h"

#include <string>

#include "accessible.h"
#include "accessible_events.h"
#include "controls.h"
#include "main_window.h"
#include "model/failure_guard.h"
#include "model/version_layout.h"
#include "text.h"

namespace pelk::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TfrmVersion";
constexpr int kLinkId = 30;
constexpr int kTextIds = 31;  // the static texts, from here on

HWND MakeStatic(HWND parent, int id, const std::wstring& text) {
  return CreateWindowExW(
      0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0,
      0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

// A control placed by the layout; a zero width or height of a text fits
// that side to the text in its font.
void PlaceControl(HWND control, const Scale& scale, const model::DialogControl& layout,
                  HFONT font) {
  if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  RECT rect = scale.Rect(layout.rect);
  if (layout.rect.width == 0 || layout.rect.height == 0) {
    const std::wstring text = Wide(layout.text);
    HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    if (layout.rect.width == 0) rect.right = rect.left + size.cx;
    if (layout.rect.height == 0) rect.bottom = rect.top + size.cy;
  }
  SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void VersionDialog::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kClassName, WindowProc, GetSysColorBrush(COLOR_BTNFACE),
                      LoadCursorW(nullptr, IDC_ARROW));
}

VersionDialog::VersionDialog(HINSTANCE instance, HWND owner, model::TfrmVersion& form,
                             model::TShell& shell)
    : form_(form), shell_(shell), owner_(owner) {
  const std::wstring caption = Wide(model::kVersionCaption);
  CreateWindowExW(kVersionExStyle, kClassName, caption.c_str(), kVersionStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, this);
  if (!handle_) return;
  CreateControls();
  ApplyDpi(Scale::Of(handle_).Dpi(), nullptr);
}

VersionDialog::~VersionDialog() {
  if (handle_) DestroyWindow(handle_);
  if (icon_) DestroyIcon(icon_);
}

void VersionDialog::CreateControls() {
  const HINSTANCE instance =
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle_, GWLP_HINSTANCE));
  // The icon at its natural size, 32 x 32 at 96 dpi, up to 64 x 64 here.
  icon_ = LoadAppIcon(instance, Scale::Of(handle_)(32));
  Image1 = MakePicture(handle_, L"Image1", icon_);
  lblMain = MakeStatic(handle_, kTextIds, Wide(model::VersionControl("lblMain").text));
  lblVer = MakeStatic(handle_, kTextIds + 1, Wide(model::VersionText()));
  lblCopy = MakeStatic(handle_, kTextIds + 2, Wide(model::CopyrightNotice()));
  StaticText1 = MakeLink(handle_, kLinkId, Wide(form_.HomePageAddress()).c_str(),
                         ColorRefOf(model::VersionControl("StaticText1").color));
  const std::wstring ok = Wide(model::VersionControl("btnOk").text);
  // Neither a default nor a cancel button: Enter and Space work on it only
  // because it has the focus.
  btnOk = CreateWindowExW(0, L"BUTTON", ok.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, handle_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
}

void VersionDialog::ApplyDpi(int dpi, const RECT* suggested) {
  const Scale scale(dpi);
  mainFont_.Reset(MakeFont(model::VersionControl("lblMain").font, scale));
  verFont_.Reset(MakeFont(model::VersionControl("lblVer").font, scale));
  copyFont_.Reset(MakeFont(model::VersionControl("lblCopy").font, scale));
  linkFont_.Reset(MakeFont(model::VersionControl("StaticText1").font, scale));
  okFont_.Reset(MakeFont(model::VersionControl("btnOk").font, scale));
  PlaceControl(Image1, scale, model::VersionControl("Image1"), nullptr);
  PlaceControl(lblMain, scale, model::VersionControl("lblMain"), mainFont_.Get());
  PlaceControl(lblVer, scale, model::VersionControl("lblVer"), verFont_.Get());
  PlaceControl(lblCopy, scale, model::VersionControl("lblCopy"), copyFont_.Get());
  PlaceControl(StaticText1, scale, model::VersionControl("StaticText1"), linkFont_.Get());
  PlaceControl(btnOk, scale, model::VersionControl("btnOk"), okFont_.Get());

  RECT frame{0, 0, scale(model::kVersionClientWidth), scale(model::kVersionClientHeight)};
  AdjustWindowRectExForDpi(&frame, kVersionStyle, FALSE, kVersionExStyle, static_cast<UINT>(dpi));
  RECT current;
  GetWindowRect(handle_, &current);
  const POINT origin =
      suggested ? POINT{suggested->left, suggested->top} : POINT{current.left, current.top};
  SetWindowPos(handle_, nullptr, origin.x, origin.y, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(handle_, nullptr, TRUE);
}

void VersionDialog::RunModal(bool centre) {
  if (centre) CentreOnScreen(handle_);
  open_ = true;
  EnableWindow(owner_, FALSE);
  ShowWindow(handle_, SW_SHOW);
  // Windows raises this itself only for its own dialog class.
  RaiseAccessibleEvent(EVENT_SYSTEM_DIALOGSTART, handle_, OBJID_WINDOW, CHILDID_SELF);
  SetFocus(btnOk);
  MSG message;
  while (open_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // The program is ending: hand the quit on to the main loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    Dispatch(message);
  }
  open_ = false;
  // The owner first, so that it becomes the active window again.
  EnableWindow(owner_, TRUE);
  ShowWindow(handle_, SW_HIDE);
  RaiseAccessibleEvent(EVENT_SYSTEM_DIALOGEND, handle_, OBJID_WINDOW, CHILDID_SELF);
  SetActiveWindow(owner_);
}

void VersionDialog::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

void VersionDialog::Dispatch(MSG& message) {
  if (!IsDialogMessageW(handle_, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LRESULT CALLBACK VersionDialog::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* dialog =
        static_cast<VersionDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    dialog->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
  }
  auto* dialog = reinterpret_cast<VersionDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!dialog) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  model::RunGuarded(dialog->shell_,
                    [&] { result = dialog->Handle(window, message, wParam, lParam); });
  return result;
}

LRESULT VersionDialog::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        form_.OkClicked();
      } else if (LOWORD(wParam) == kLinkId && HIWORD(wParam) == STN_CLICKED) {
        form_.LinkClicked();
      } else if (LOWORD(wParam) == IDCANCEL &&
                 !model::TfrmVersion::SwallowsKey(model::DialogKey::Escape)) {
        // The dialog manager turns Esc into IDCANCEL.
        form_.CloseRequested();
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const HWND control = reinterpret_cast<HWND>(lParam);
      const char* name = control == lblCopy ? "lblCopy" : control == lblVer ? "lblVer" : "lblMain";
      SetTextColor(dc, ColorRefOf(model::VersionControl(name).color));
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_GETOBJECT:
      return AnswerDialogObject(window, wParam, lParam);
    case WM_CLOSE:
      // The close box, the system menu and Alt+F4.
      form_.CloseRequested();
      return 0;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      handle_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelk::win32
