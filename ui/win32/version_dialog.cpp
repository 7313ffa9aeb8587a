#include "version_dialog.h"

#include <string>

#include "accessible.h"
#include "accessible_events.h"
#include "controls.h"
#include "main_window.h"
#include "model/version_layout.h"
#include "text.h"

namespace pelk::win32 {
namespace {

using Name = model::VersionControlName;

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
  RegisterWindowClass(instance, kClassName, TopLevelWindow::WindowProc,
                      GetSysColorBrush(COLOR_BTNFACE), LoadCursorW(nullptr, IDC_ARROW));
}

VersionDialog::VersionDialog(HINSTANCE instance, HWND owner, model::TfrmVersion& form,
                             model::TShell& shell)
    : TopLevelWindow(shell), form_(form), owner_(owner) {
  Create(instance, kClassName, Wide(model::kVersionCaption).c_str(), kVersionStyle, kVersionExStyle,
         owner);
  if (!Handle()) return;
  CreateControls();
  ApplyDpi(Scale::Of(Handle()).Dpi(), nullptr);
}

VersionDialog::~VersionDialog() {
  if (Handle()) DestroyWindow(Handle());
  if (icon_) DestroyIcon(icon_);
}

void VersionDialog::CreateControls() {
  const HINSTANCE instance =
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Handle(), GWLP_HINSTANCE));
  // The icon at its natural size, 32 x 32 at 96 dpi, up to 64 x 64 here.
  icon_ = LoadAppIcon(instance, Scale::Of(Handle())(32));
  Image1 = MakePicture(Handle(), L"Image1", icon_);
  lblMain = MakeStatic(Handle(), kTextIds, Wide(model::VersionControl(Name::lblMain).text));
  lblVer = MakeStatic(Handle(), kTextIds + 1, Wide(model::VersionText()));
  lblCopy = MakeStatic(Handle(), kTextIds + 2, Wide(model::CopyrightNotice()));
  StaticText1 = MakeLink(Handle(), kLinkId, Wide(form_.HomePageAddress()).c_str(),
                         ColorRefOf(model::VersionControl(Name::StaticText1).color));
  const std::wstring ok = Wide(model::VersionControl(Name::btnOk).text);
  // Neither a default nor a cancel button: Enter and Space work on it only
  // because it has the focus.
  btnOk = CreateWindowExW(0, L"BUTTON", ok.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, Handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
}

void VersionDialog::ApplyDpi(int dpi, const RECT* suggested) {
  const Scale scale(dpi);
  mainFont_.Reset(MakeFont(model::VersionControl(Name::lblMain).font, scale));
  verFont_.Reset(MakeFont(model::VersionControl(Name::lblVer).font, scale));
  copyFont_.Reset(MakeFont(model::VersionControl(Name::lblCopy).font, scale));
  linkFont_.Reset(MakeFont(model::VersionControl(Name::StaticText1).font, scale));
  okFont_.Reset(MakeFont(model::VersionControl(Name::btnOk).font, scale));
  PlaceControl(Image1, scale, model::VersionControl(Name::Image1), nullptr);
  PlaceControl(lblMain, scale, model::VersionControl(Name::lblMain), mainFont_.Get());
  PlaceControl(lblVer, scale, model::VersionControl(Name::lblVer), verFont_.Get());
  PlaceControl(lblCopy, scale, model::VersionControl(Name::lblCopy), copyFont_.Get());
  PlaceControl(StaticText1, scale, model::VersionControl(Name::StaticText1), linkFont_.Get());
  PlaceControl(btnOk, scale, model::VersionControl(Name::btnOk), okFont_.Get());

  FitFrame(dpi, suggested, model::kVersionClientWidth, model::kVersionClientHeight);
}

void VersionDialog::RunModal(bool centre) {
  if (centre) CentreOnScreen(Handle());
  open_ = true;
  EnableWindow(owner_, FALSE);
  ShowWindow(Handle(), SW_SHOW);
  // Windows raises this itself only for its own dialog class.
  RaiseAccessibleEvent(EVENT_SYSTEM_DIALOGSTART, Handle(), OBJID_WINDOW, CHILDID_SELF);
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
  ShowWindow(Handle(), SW_HIDE);
  RaiseAccessibleEvent(EVENT_SYSTEM_DIALOGEND, Handle(), OBJID_WINDOW, CHILDID_SELF);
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
  if (!IsDialogMessageW(Handle(), &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LRESULT VersionDialog::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        form_.OkClicked();
      } else if (LOWORD(wParam) == kLinkId && HIWORD(wParam) == STN_CLICKED) {
        form_.LinkClicked();
      } else if (LOWORD(wParam) == IDCANCEL && !form_.SwallowsKey(model::DialogKey::Escape)) {
        // The dialog manager turns Esc, with any modifier, into IDCANCEL.
        form_.CloseRequested();
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const HWND control = reinterpret_cast<HWND>(lParam);
      const Name name = control == lblCopy  ? Name::lblCopy
                        : control == lblVer ? Name::lblVer
                                            : Name::lblMain;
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
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelk::win32
