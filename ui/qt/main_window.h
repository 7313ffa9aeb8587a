#pragma once

#include <QLabel>
#include <QMainWindow>
#include <array>
#include <functional>
#include <string_view>

#include "model/unitMain.h"

class QMenu;
class QMenuBar;
class QAction;

namespace pelk {

class ClientArea;
class VersionDialog;

// The main window on Qt Widgets: it draws the window model's layout (five
// displays, 45 speed buttons, the menu bar), hands every click, key and
// menu item to the model's TfrmMain, and serves the model as its shell.
// It also owns the hidden version dialog.
class MainWindow : public QMainWindow, public model::TShell {
  Q_OBJECT

 public:
  explicit MainWindow(std::string_view homePageAddress = model::HomePageAddress(),
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  model::TfrmMain& Form() { return form_; }
  const TCalcEngine& Engine() const { return form_.Engine(); }
  VersionDialog* frmVersion() const { return dialog_; }
  // How the copy item reaches the clipboard; tests put a failing one here.
  void SetClipboardWriter(std::function<bool(const QString&)> writer) {
    clipboardWriter_ = std::move(writer);
  }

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

  QMenuBar* MainMenu1 = nullptr;
  QMenu* mnuFile = nullptr;
  QAction* mnuFile3 = nullptr;
  QAction* mnuFile2 = nullptr;
  QAction* mnuFile1 = nullptr;
  QLabel* lblDecimal = nullptr;
  QLabel* lblStack2 = nullptr;
  QLabel* lblStack3 = nullptr;
  QLabel* lblStack4 = nullptr;
  QLabel* lblHex = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void CreateMenu();
  void CreateDisplays(QWidget* client);
  void CreateButtons(QWidget* client);
  // True while a menu is open or the menu bar is activated: the keys are
  // the menu's then.
  bool MenuHasKeyboard() const;
  bool MenuBarLeftWithFocus() const;

  model::TfrmMain form_;
  VersionDialog* dialog_ = nullptr;
  ClientArea* clientArea_ = nullptr;
  std::function<bool(const QString&)> clipboardWriter_;
  std::array<QLabel*, 5> displays_{};  // in the order of model::Display
  bool returningFocus_ = false;
};

}  // namespace pelk
