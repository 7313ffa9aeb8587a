#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "model/unitMain.h"
#include "top_level_window.h"
#include "win32.h"
#include "win32/fonts.h"

namespace pelk::win32 {

class VersionDialog;

// The ids of the menu items, numbered from the bottom of the menu up.
inline constexpr UINT mnuFile1 = 201;  // 終了
inline constexpr UINT mnuFile2 = 202;  // バージョン情報
inline constexpr UINT mnuFile3 = 203;  // クリップボードにコピー

// The main window on the Win32 API: it draws the window model's layout
// (five displays, 45 speed buttons, the menu bar), hands every click,
// character and menu item to the model's TfrmMain, and serves the model as
// its shell. No control takes the keyboard focus, so every typed character
// reaches the window (WM_CHAR).
class MainWindow final : public model::TShell, public TopLevelWindow {
 public:
  static void Register(HINSTANCE instance);
  // Creates the window with its controls and the hidden version dialog.
  explicit MainWindow(HINSTANCE instance,
                      std::string_view homePageAddress = model::HomePageAddress());
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;

  model::TfrmMain& Form() { return form_; }
  VersionDialog& frmVersion() { return *dialog_; }
  // The label of one of the five display texts.
  HWND DisplayLabel(model::Display display) const { return displays_[std::size_t(display)]; }
  // Centred on its screen, and shown.
  void Show();

  // The shell contract.
  void ShowDisplays(const model::DisplayTexts& texts) override;
  void Announce(std::string_view text) override;
  void ShowErrorBox(std::string_view title, std::string_view text) override;
  bool SetClipboardText(std::string_view text) override;
  void ShowVersionDialog(bool centre) override;
  void EndVersionDialog() override;
  void OpenAddress(std::string_view address) override;
  void ProcessMessages() override;
  void Terminate() override;

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateMenu();
  void CreateControls();
  // Places every control and makes the fonts for a resolution; the window
  // keeps its client area of 305 x 287 at 96 dpi.
  void ApplyDpi(int dpi, const RECT* suggested);
  const model::ButtonDefinition* DefinitionOf(HWND sender) const;

  model::TfrmMain form_;
  HMENU menuBar_ = nullptr;
  std::unique_ptr<VersionDialog> dialog_;
  Font windowFont_;
  Font displayFont_;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  std::vector<HWND> panels_;
  std::vector<HWND> letters_;
  std::array<HWND, 5> displays_{};  // in the order of model::Display
  std::vector<std::pair<HWND, const model::ButtonDefinition*>> buttons_;
};

// The window style of the main window, for sizing it.
inline constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Places a top-level window where the window model centres it on its
// screen.
void CentreOnScreen(HWND window);

// The application icon at a size, from the program's resources.
HICON LoadAppIcon(HINSTANCE instance, int size);

}  // namespace pelk::win32
