#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "main_layout.h"
#include "menu.h"
#include "modal_gate.h"
#include "pelk/calc_engine.h"
#include "shell.h"
#include "typed_characters.h"
#include "unitVersion.h"
#include "version_layout.h"

namespace pelk::model {

// The main window's behaviour over the one calculator engine, which it
// owns. It holds no calculator state of its own: every button and mapped
// character runs one engine command, and then the shell shows the
// engine's five display texts. Its shell draws the layout of
// main_layout.h and the menu of menu.h and hands every event here.
class TfrmMain final : public TMainWindowEvents {
  // First, as the version dialog shows itself through it too.
  ModalGate shell_;

 public:
  explicit TfrmMain(TShell& shell, std::string_view homePageAddress = HomePageAddress(),
                    MenuHost menuHost = MenuHost::Desktop);
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  // The shell's entries (shell.h). While the error box or the version
  // dialog is shown, the main window's events do nothing, as the window is
  // disabled then; a clipboard's late refusal is still shown.
  void UpdateLabels() override;
  void ButtonClicked(const ButtonDefinition& button) override;
  bool KeyPressed(HeldModifiers held, char key, std::u16string_view text) override;
  bool CharactersTyped(std::u16string_view characters) override;
  std::span<const MenuItem> MenuItems() const override;
  void MenuItemClicked(MenuAction action) override;
  void ClipboardRefused() override;

  // Handlers, named after their control and event. The buttons are told
  // apart by identity: a sender that is not one of MainButtons() (digits
  // for btnNumericClick, the others for btnClick) does nothing.
  void btnNumericClick(const ButtonDefinition* Sender);
  void btnClick(const ButtonDefinition* Sender);
  // True when the key map took the character.
  bool FormKeyPress(char16_t Key);
  // The menu's items are numbered from the bottom of the menu up.
  void mnuFile1Click();  // 終了: ends the program
  void mnuFile2Click();  // バージョン情報: shows the version dialog
  void mnuFile3Click();  // クリップボードにコピー: copies the X text

  // Runs one engine command, shows the display texts it left, also after a
  // failure it did not handle, and then that failure in the error box. The
  // second form takes any step on the engine.
  void RunCommand(CommandId command);
  void RunCommand(const std::function<void(TCalcEngine&)>& step);
  void ShowErrorBox(std::string_view message);

  // Read-only: what the engine shows is all the window relies on.
  const TCalcEngine& Engine() const { return engine_; }

  TfrmVersion frmVersion;

 private:
  MenuHost menuHost_;
  TCalcEngine engine_;
};

}  // namespace pelk::model
