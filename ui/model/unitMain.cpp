#include "unitMain.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "command_run.h"
#include "error_text.h"
#include "failure_guard.h"
#include "key_map.h"
#include "spoken.h"

namespace pelk::model {
namespace {

// One of the 45 buttons of the layout, by identity, not by its caption.
bool IsMainButton(const ButtonDefinition* sender) {
  for (const ButtonDefinition& button : MainButtons()) {
    if (&button == sender) return true;
  }
  return false;
}

[[noreturn]] void ThrowClipboardFailure() {
  throw std::runtime_error(std::string(kClipboardFailure));
}

}  // namespace

TfrmMain::TfrmMain(TShell& shell, std::string_view homePageAddress, MenuHost menuHost)
    : shell_(shell), frmVersion(shell_, homePageAddress), menuHost_(menuHost) {}

void TfrmMain::ButtonClicked(const ButtonDefinition& button) {
  if (shell_.ModalShown()) return;
  RunGuarded(shell_, [this, &button] {
    if (button.IsDigit()) {
      btnNumericClick(&button);
    } else {
      btnClick(&button);
    }
  });
}

bool TfrmMain::KeyPressed(HeldModifiers held, char key, std::u16string_view text) {
  if (shell_.ModalShown()) return false;
  return CharactersTyped(TypedCharacters(held, key, text));
}

bool TfrmMain::CharactersTyped(std::u16string_view characters) {
  if (shell_.ModalShown()) return false;
  // One at a time, each shown before the next: a failure's box comes after
  // the displays of the character that caused it.
  bool taken = false;
  for (const char16_t character : characters) {
    RunGuarded(shell_, [this, character, &taken] { taken = FormKeyPress(character) || taken; });
  }
  return taken;
}

std::span<const MenuItem> TfrmMain::MenuItems() const { return FileMenuItems(menuHost_); }

void TfrmMain::MenuItemClicked(MenuAction action) {
  if (shell_.ModalShown()) return;
  const auto items = MenuItems();
  const auto item = std::find_if(items.begin(), items.end(),
                                 [action](const MenuItem& i) { return i.action == action; });
  if (item == items.end() || !item->enabled) return;
  RunGuarded(shell_, [this, action] {
    switch (action) {
      case MenuAction::CopyX:
        mnuFile3Click();
        break;
      case MenuAction::ShowVersion:
        mnuFile2Click();
        break;
      case MenuAction::Exit:
        mnuFile1Click();
        break;
    }
  });
}

void TfrmMain::btnNumericClick(const ButtonDefinition* Sender) {
  if (!IsMainButton(Sender) || !Sender->IsDigit()) return;
  RunCommand(Sender->command);
}

void TfrmMain::btnClick(const ButtonDefinition* Sender) {
  if (!IsMainButton(Sender) || Sender->IsDigit()) return;
  RunCommand(Sender->command);
}

bool TfrmMain::FormKeyPress(char16_t Key) {
  const std::optional<CommandId> command = CommandOfCharacter(Key);
  if (!command) return false;
  RunCommand(*command);
  return true;
}

void TfrmMain::mnuFile1Click() { shell_.Terminate(); }

void TfrmMain::mnuFile2Click() { frmVersion.ShowModal(); }

void TfrmMain::mnuFile3Click() {
  if (!shell_.SetClipboardText(CopyText(engine_))) ThrowClipboardFailure();
}

void TfrmMain::ClipboardRefused() {
  RunGuarded(shell_, [] { ThrowClipboardFailure(); });
}

void TfrmMain::RunCommand(CommandId command) {
  RunCommand([command](TCalcEngine& engine) { Execute(engine, command); });
}

void TfrmMain::RunCommand(const std::function<void(TCalcEngine&)>& step) {
  const DisplayTexts before = DisplayTextsOf(engine_);
  const CommandOutcome outcome = model::RunCommand(engine_, step);
  shell_.ShowDisplays(outcome.displays);
  // Heard before the error box, which the screen reader speaks as an alert.
  if (const std::optional<std::string> result = ResultToSpeak(before, outcome.displays)) {
    shell_.Announce(*result);
  }
  if (outcome.failure) ShowErrorBox(*outcome.failure);
}

void TfrmMain::UpdateLabels() { shell_.ShowDisplays(DisplayTextsOf(engine_)); }

void TfrmMain::ShowErrorBox(std::string_view message) { model::ShowErrorBox(shell_, message); }

}  // namespace pelk::model
