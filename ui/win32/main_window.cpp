#include "main_window.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

#include "accessible.h"
#include "clipboard.h"
#include "controls.h"
#include "model/placement.h"
#include "text.h"
#include "version_dialog.h"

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

}  // namespace

void MainWindow::Register(HINSTANCE instance) {
  RegisterWindowClass(instance, kClassName, TopLevelWindow::WindowProc,
                      GetSysColorBrush(COLOR_BTNFACE), LoadCursorW(nullptr, IDC_ARROW));
}

MainWindow::MainWindow(HINSTANCE instance, std::string_view homePageAddress)
    : TopLevelWindow(static_cast<model::TShell&>(*this)), form_(*this, homePageAddress) {
  Create(instance, kClassName, Wide(model::kMainCaption).c_str(), kMainStyle, 0, nullptr);
  if (!Handle()) return;
  CreateMenu();
  CreateControls();
  ApplyDpi(Scale::Of(Handle()).Dpi(), nullptr);
  form_.UpdateLabels();
  dialog_ = std::make_unique<VersionDialog>(instance, Handle(), form_.frmVersion, *this);
}

MainWindow::~MainWindow() {
  dialog_.reset();
  if (Handle()) DestroyWindow(Handle());
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

void MainWindow::CreateMenu() {
  menuBar_ = ::CreateMenu();
  HMENU fileMenu = CreatePopupMenu();
  for (const model::MenuItem& item : form_.MenuItems()) {
    AppendMenuW(fileMenu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED),
                MenuIdOf(item.action), Wide(item.caption).c_str());
  }
  AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu),
              Wide(model::kFileMenu.caption).c_str());
  SetMenu(Handle(), menuBar_);
}

void MainWindow::CreateControls() {
  int index = 0;
  for (const model::DisplayPanel& layout : model::DisplayPanels()) {
    HWND panel = MakePanel(Handle(), layout);
    panels_.push_back(panel);
    HWND letter =
        MakePanelText(panel, kFirstLetterId + index, layout.letter, SS_LEFT, model::kLetterColor);
    letters_.push_back(letter);
    HWND display =
        MakePanelText(panel, kFirstDisplayId + index, "", SS_RIGHT, model::kDisplayTextColor);
    MakeDisplayAccessible(display, layout);
    displays_[static_cast<std::size_t>(layout.display)] = display;
    ++index;
  }
  SpeakResultsOn(DisplayLabel(model::Display::X));
  int id = kFirstButtonId;
  for (const model::ButtonDefinition& definition : model::MainButtons()) {
    buttons_.emplace_back(MakeSpeedButton(Handle(), id++, definition), &definition);
  }
}

void MainWindow::ApplyDpi(int dpi, const RECT* suggested) {
  const Scale scale(dpi);
  windowFont_.Reset(MakeFont(model::kWindowFont, scale));
  displayFont_.Reset(MakeFont(model::kDisplayFont, scale));

  const auto panels = model::DisplayPanels();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const model::DisplayPanel& layout = panels[i];
    Place(panels_[i], scale, layout.panel);
    Place(letters_[i], scale, model::InPanel(layout.letterRect));
    SendMessageW(letters_[i], WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.Get()), TRUE);
    HWND display = DisplayLabel(layout.display);
    Place(display, scale, model::InPanel(layout.displayRect));
    SendMessageW(display, WM_SETFONT, reinterpret_cast<WPARAM>(displayFont_.Get()), TRUE);
  }
  for (const auto& [button, definition] : buttons_) {
    Place(button, scale, definition->rect());
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_.Get()), TRUE);
  }

  // The icon of the window (the application's), large and small.
  const HINSTANCE instance =
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Handle(), GWLP_HINSTANCE));
  HICON big = LoadAppIcon(instance, GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
  HICON small = LoadAppIcon(instance, GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
  bigIcon_ = big;
  smallIcon_ = small;

  // The fixed client area, below the menu bar.
  FitFrame(dpi, suggested, model::kMainClientWidth, model::kMainClientHeight);
}

void MainWindow::Show() {
  CentreOnScreen(Handle());
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

const model::ButtonDefinition* MainWindow::DefinitionOf(HWND sender) const {
  for (const auto& [button, definition] : buttons_) {
    if (button == sender) return definition;
  }
  return nullptr;
}

void MainWindow::ShowDisplays(const model::DisplayTexts& texts) {
  for (std::size_t d = 0; d < displays_.size(); ++d) ShowDisplayText(displays_[d], texts[d]);
}

// Spoken through X's display, whose text it is.
void MainWindow::Announce(std::string_view text) {
  SpeakResult(DisplayLabel(model::Display::X), text);
}

void MainWindow::ShowErrorBox(std::string_view title, std::string_view text) {
  MessageBoxW(Handle(), Wide(text).c_str(), Wide(title).c_str(),
              MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

bool MainWindow::SetClipboardText(std::string_view text) {
  return ClipboardSetAsText(Handle(), text);
}

void MainWindow::ShowVersionDialog(bool centre) { dialog_->RunModal(centre); }

void MainWindow::EndVersionDialog() { dialog_->EndModal(); }

void MainWindow::OpenAddress(std::string_view address) {
  ShellExecuteW(dialog_->Handle(), L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOW);
}

void MainWindow::ProcessMessages() { dialog_->ProcessMessages(); }

void MainWindow::Terminate() { DestroyWindow(Handle()); }

LRESULT MainWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      HWND const sender = reinterpret_cast<HWND>(lParam);
      if (sender && HIWORD(wParam) == BN_CLICKED) {
        if (const model::ButtonDefinition* button = DefinitionOf(sender)) {
          form_.ButtonClicked(*button);
        }
        return 0;
      }
      if (!sender && HIWORD(wParam) == 0) {
        for (const model::MenuItem& item : form_.MenuItems()) {
          if (LOWORD(wParam) == MenuIdOf(item.action)) {
            form_.MenuItemClicked(item.action);
            return 0;
          }
        }
      }
      break;
    }
    case WM_CHAR:
      // A held key repeats its character once for every repetition.
      form_.CharactersTyped(
          std::u16string(std::max<int>(1, LOWORD(lParam)), static_cast<char16_t>(wParam)));
      return 0;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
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
  const RECT& area = monitor.rcMonitor;
  const model::Point origin =
      model::CentredOrigin({area.left, area.top, area.right - area.left, area.bottom - area.top},
                           frame.right - frame.left, frame.bottom - frame.top);
  SetWindowPos(window, nullptr, origin.left, origin.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON LoadAppIcon(HINSTANCE instance, int size) {
  return static_cast<HICON>(
      LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace pelk::win32
