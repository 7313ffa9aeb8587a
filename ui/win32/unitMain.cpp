#include "unitMain.h"

#include <algorithm>
#include <optional>
#include <string>

#include "accessible.h"
#include "clipboard.h"
#include "controls.h"
#include "error_box.h"
#include "model/key_map.h"
#include "model/menu.h"
#include "text.h"
#include "unitVersion.h"

namespace pelk::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TfrmMain";
// Control ids: the buttons from 100 in the table's order, the display texts
// from 10 and the letter labels from 20 in the order of the panels.
constexpr int kFirstButtonId = 100;
constexpr int kFirstDisplayId = 10;
constexpr int kFirstLetterId = 20;

UINT MenuIdOf(model::MenuAction action) {
  switch (action) {
    case model::MenuAction::CopyX:
      return mnuFile3;
    case model::MenuAction::ShowVersion:
      return mnuFile2;
    case model::MenuAction::Exit:
      break;
  }
  return mnuFile1;
}

HWND MakeStatic(HWND parent, int id, DWORD alignment) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | alignment | SS_NOPREFIX, 0, 0,
                         0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                         nullptr);
}

// A label's rectangle within its panel: the layout places it in the
// panel's client area, inside the client edge.
model::Rect InPanel(const model::Rect& rect) {
  return {rect.left + model::kPanelClientEdge, rect.top + model::kPanelClientEdge, rect.width,
          rect.height};
}

}  // namespace

void TfrmMain::Register(HINSTANCE instance) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = WindowProc;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  type.lpszClassName = kClassName;
  RegisterClassExW(&type);
}

TfrmMain::TfrmMain(HINSTANCE instance) {
  const std::wstring caption = Wide(model::kMainCaption);
  CreateWindowExW(0, kClassName, caption.c_str(), kMainStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  if (!handle_) return;
  CreateMenu();
  CreateControls();
  ApplyDpi(Scale::Of(handle_).Dpi(), nullptr);
  UpdateLabels();
}

TfrmMain::~TfrmMain() {
  if (handle_) DestroyWindow(handle_);
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

void TfrmMain::CreateMenu() {
  MainMenu1 = ::CreateMenu();
  mnuFile = CreatePopupMenu();
  for (const model::MenuItem& item : model::FileMenuItems()) {
    AppendMenuW(mnuFile, MF_STRING, MenuIdOf(item.action), Wide(item.caption).c_str());
  }
  AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuFile),
              Wide(model::kFileMenu.caption).c_str());
  SetMenu(handle_, MainMenu1);
}

void TfrmMain::CreateControls() {
  int index = 0;
  for (const model::DisplayPanel& layout : model::DisplayPanels()) {
    HWND panel = MakePanel(handle_, layout);
    panels_.push_back(panel);
    HWND letter = MakeStatic(panel, kFirstLetterId + index, SS_LEFT);
    SetWindowTextW(letter, Wide(layout.letter).c_str());
    letters_.push_back(letter);
    HWND display = MakeStatic(panel, kFirstDisplayId + index, SS_RIGHT);
    MakeDisplayAccessible(display, layout);
    for (std::size_t d = 0; d < displays_.size(); ++d) {
      if (&model::PanelOf(static_cast<model::Display>(d)) == &layout) displays_[d] = display;
    }
    ++index;
  }
  lblDecimal = displays_[std::size_t(model::Display::X)];
  lblStack2 = displays_[std::size_t(model::Display::Y)];
  lblStack3 = displays_[std::size_t(model::Display::Z)];
  lblStack4 = displays_[std::size_t(model::Display::T)];
  lblHex = displays_[std::size_t(model::Display::Hex)];

  int id = kFirstButtonId;
  for (const model::ButtonDefinition& definition : model::MainButtons()) {
    buttons_.emplace_back(MakeSpeedButton(handle_, id++, definition), &definition);
  }
}

void TfrmMain::ApplyDpi(int dpi, const RECT* suggested) {
  const Scale scale(dpi);
  windowFont_.Reset(MakeFont(model::kWindowFont, scale));
  displayFont_.Reset(MakeFont(model::kDisplayFont, scale));

  const auto panels = model::DisplayPanels();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    Place(panels_[i], scale, panels[i].panel);
    Place(letters_[i], scale, InPanel(panels[i].letterRect));
    SendMessageW(letters_[i], WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.Get()), TRUE);
  }
  for (std::size_t d = 0; d < displays_.size(); ++d) {
    const model::DisplayPanel& layout = model::PanelOf(static_cast<model::Display>(d));
    Place(displays_[d], scale, InPanel(layout.displayRect));
    SendMessageW(displays_[d], WM_SETFONT, reinterpret_cast<WPARAM>(displayFont_.Get()), TRUE);
  }
  for (const auto& [button, definition] : buttons_) {
    Place(button, scale, definition->rect());
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.Get()), TRUE);
  }

  // The icon of the window (the application's), large and small.
  const HINSTANCE instance =
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(handle_, GWLP_HINSTANCE));
  HICON big = LoadAppIcon(instance, GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
  HICON small = LoadAppIcon(instance, GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
  SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
  bigIcon_ = big;
  smallIcon_ = small;

  // The fixed client area, below the menu bar.
  RECT frame{0, 0, scale(model::kMainClientWidth), scale(model::kMainClientHeight)};
  AdjustWindowRectExForDpi(&frame, kMainStyle, TRUE, 0, static_cast<UINT>(dpi));
  RECT current;
  GetWindowRect(handle_, &current);
  const POINT origin =
      suggested ? POINT{suggested->left, suggested->top} : POINT{current.left, current.top};
  SetWindowPos(handle_, nullptr, origin.x, origin.y, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that the narrow window wraps onto two lines takes space
  // from the client area; the window grows by what is missing.
  RECT client;
  GetClientRect(handle_, &client);
  const int missing = scale(model::kMainClientHeight) - (client.bottom - client.top);
  if (missing > 0) {
    SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + missing, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  InvalidateRect(handle_, nullptr, TRUE);
}

void TfrmMain::Show() {
  CentreOnScreen(handle_);
  ShowWindow(handle_, SW_SHOWNORMAL);
  UpdateWindow(handle_);
}

const model::ButtonDefinition* TfrmMain::DefinitionOf(HWND sender) const {
  for (const auto& [button, definition] : buttons_) {
    if (button == sender) return definition;
  }
  return nullptr;
}

void TfrmMain::btnNumericClick(HWND Sender) {
  const model::ButtonDefinition* definition = DefinitionOf(Sender);
  if (!definition || InfoOf(definition->command).digit < 0) return;
  RunCommand(definition->command);
}

void TfrmMain::btnClick(HWND Sender) {
  const model::ButtonDefinition* definition = DefinitionOf(Sender);
  if (!definition || InfoOf(definition->command).digit >= 0) return;
  RunCommand(definition->command);
}

void TfrmMain::FormKeyPress(HWND, wchar_t Key) {
  if (const std::optional<CommandId> command =
          model::CommandOfCharacter(static_cast<char16_t>(Key))) {
    RunCommand(*command);
  }
}

void TfrmMain::RunCommand(CommandId command) {
  const model::CommandOutcome outcome = model::RunCommand(engine_, command);
  ShowDisplays(outcome.displays);
  if (outcome.failure) ShowErrorBox(handle_, *outcome.failure);
}

void TfrmMain::UpdateLabels() { ShowDisplays(model::DisplayTextsOf(engine_)); }

void TfrmMain::ShowDisplays(const model::DisplayTexts& texts) {
  for (std::size_t d = 0; d < displays_.size(); ++d) {
    SetWindowTextW(displays_[d], Wide(texts[d]).c_str());
  }
}

void TfrmMain::mnuFile3Click(HWND) { ClipboardSetAsText(handle_, model::CopyText(engine_)); }

void TfrmMain::mnuFile2Click(HWND) {
  if (frmVersion_) frmVersion_->ShowModal();
}

void TfrmMain::mnuFile1Click(HWND) { DestroyWindow(handle_); }

LRESULT CALLBACK TfrmMain::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TfrmMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TfrmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  RunGuarded(window, [&] {
    result = form->Handle(window, message, wParam, lParam);
    handled = true;
  });
  return handled ? result : 0;
}

LRESULT TfrmMain::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const auto sender = reinterpret_cast<HWND>(lParam);
      if (sender && HIWORD(wParam) == BN_CLICKED) {
        const model::ButtonDefinition* definition = DefinitionOf(sender);
        if (definition && InfoOf(definition->command).digit >= 0) {
          btnNumericClick(sender);
        } else {
          btnClick(sender);
        }
        return 0;
      }
      if (!sender && HIWORD(wParam) == 0) {
        switch (LOWORD(wParam)) {
          case mnuFile3:
            mnuFile3Click(nullptr);
            return 0;
          case mnuFile2:
            mnuFile2Click(nullptr);
            return 0;
          case mnuFile1:
            mnuFile1Click(nullptr);
            return 0;
          default:
            break;
        }
      }
      break;
    }
    case WM_CHAR:
      // A held key repeats its command once for every repetition.
      for (int i = std::max<int>(1, LOWORD(lParam)); i > 0; --i) {
        FormKeyPress(handle_, static_cast<wchar_t>(wParam));
      }
      return 0;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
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

void CentreOnScreen(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame;
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const RECT& area = monitor.rcMonitor;
  const int left = std::max(0L, (area.right - area.left - width) / 2);
  const int top = std::max(0L, (area.bottom - area.top - height) / 2);
  SetWindowPos(window, nullptr, area.left + left, area.top + top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON LoadAppIcon(HINSTANCE instance, int size) {
  return static_cast<HICON>(
      LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace pelk::win32
