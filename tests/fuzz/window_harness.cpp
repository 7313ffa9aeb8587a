#include "window_harness.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "design_commands.h"
#include "design_keys.h"
#include "design_reference.h"
#include "engine_snapshot.h"
#include "fuzz_check.h"

namespace pelk::fuzz {
namespace {

// The table's rows, read once, and the model's button of each row's name.
const std::vector<test::DesignButton>& DesignButtons() {
  static const std::vector<test::DesignButton> buttons = test::ReadButtonTable();
  return buttons;
}

const model::ButtonDefinition* ModelButtonNamed(const std::string& name) {
  for (const model::ButtonDefinition& button : model::MainButtons()) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

std::string ErrorBoxLine(std::string message) {
  return "error box " + std::string(kTitle) + ": " + ErrorBoxTextByDesign(std::move(message));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

void RequireCalls(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                  std::string_view what) {
  if (actual == expected) return;
  Require(false, what, "asked:" + Joined(actual) + "\nexpected:" + Joined(expected));
}

bool IsMapped(char16_t character) { return test::DesignKeys().count(character) != 0; }

}  // namespace

WindowHarness::WindowHarness() : buttons_(DesignButtons()), form_(shell_, kHomePage) {
  Require(!buttons_.empty(), "the design's button table has rows");
  for (const test::DesignButton& button : buttons_) {
    modelButtons_.push_back(ModelButtonNamed(button.name));
    Require(modelButtons_.back() != nullptr, "every button of the table is a model button",
            button.name);
  }
  shell_.inErrorBox = [this] { InErrorBox(); };
  shell_.inDialog = [this] { InVersionDialog(); };
  shell_.inProcessMessages = [this] { InProcessMessages(); };
}

void WindowHarness::Run(ByteReader& input) {
  input_ = &input;
  // A shell shows the labels' first texts once they exist.
  Call([this] { form_.UpdateLabels(); }, "UpdateLabels");
  CheckAfterEvent();
  while (!input.AtEnd() && !terminated_) {
    RunEvent(DecodeEvent(input, buttons_.size()));
    CheckAfterEvent();
  }
}

void WindowHarness::Call(const std::function<void()>& entry, const char* what) {
  try {
    entry();
  } catch (const std::exception& failure) {
    Require(false, "no exception escapes the model", std::string(what) + ": " + failure.what());
  } catch (...) {
    Require(false, "no exception escapes the model", what);
  }
}

bool WindowHarness::IsDialogEvent(const WindowEvent& event) {
  switch (event.kind) {
    case EventKind::DialogOk:
    case EventKind::DialogClose:
    case EventKind::DialogKey:
    case EventKind::DialogLink:
      return true;
    default:
      return false;
  }
}

void WindowHarness::RunEvent(const WindowEvent& event) {
  shell_.calls.clear();
  shell_.spoken.clear();
  if (event.kind == EventKind::ClipboardRefuses) {
    shell_.clipboardTakesText = !event.refuses;
    return;
  }
  // The dialog is hidden: no event reaches it.
  if (IsDialogEvent(event)) return;

  // As they are when the event comes; events inside its error box may
  // change whether the clipboard takes texts.
  const std::string clipboardBefore = shell_.clipboard;
  const bool clipboardTakes = shell_.clipboardTakesText;
  const std::vector<std::string> expected = ExpectMainWindowEvent(event);
  DeliverToMainWindow(event, true);
  RequireCalls(shell_.calls, expected, "the shell is asked what the design's table says");

  if (event.kind == EventKind::Menu && event.action == model::MenuAction::CopyX) {
    // The text of X as typed or written, never the display's "Over Flow"
    // or its closing ".": the reference's text of X itself.
    const std::string& xText = Internals(reference_).StackText[0];
    Require(xText != "Over Flow", "the text of X is never the display's overflow text");
    Require(shell_.clipboard == (clipboardTakes ? xText : clipboardBefore),
            "the clipboard holds the text of X, or what it held when it refused", shell_.clipboard);
  }
  if (event.kind == EventKind::Menu && event.action == model::MenuAction::Exit) terminated_ = true;
}

std::vector<std::string> WindowHarness::ExpectMainWindowEvent(const WindowEvent& event) {
  std::vector<std::string> calls;
  switch (event.kind) {
    case EventKind::Button:
      ExpectCommand(buttons_[event.button].command, calls);
      break;
    case EventKind::Characters:
    case EventKind::Key: {
      const std::u16string typed = event.kind == EventKind::Key
                                       ? TypedByDesign(event.held, event.key, event.text)
                                       : event.text;
      for (const char16_t character : typed) {
        if (IsMapped(character)) ExpectCommand(test::DesignKeys().at(character), calls);
      }
      break;
    }
    case EventKind::Menu:
      switch (event.action) {
        case model::MenuAction::CopyX:
          calls.push_back("clipboard " + Internals(reference_).StackText[0]);
          if (!shell_.clipboardTakesText)
            calls.push_back(ErrorBoxLine(std::string(kClipboardMessage)));
          break;
        case model::MenuAction::ShowVersion:
          calls.push_back(dialogShownBefore_ ? "dialog shown where it was"
                                             : "dialog shown centred");
          break;
        case model::MenuAction::Exit:
          calls.push_back("terminate");
          break;
      }
      break;
    default:  // the lookalike button runs nothing
      break;
  }
  return calls;
}

void WindowHarness::ExpectCommand(const std::string& command, std::vector<std::string>& calls) {
  std::optional<std::string> failure;
  try {
    test::RunDesignCommand(reference_, command);
  } catch (const std::exception& escaped) {
    failure = escaped.what();
  }
  calls.push_back(DisplaysLine(reference_));
  if (failure) calls.push_back(ErrorBoxLine(*failure));
}

void WindowHarness::DeliverToMainWindow(const WindowEvent& event, bool checkKeyResult) {
  switch (event.kind) {
    case EventKind::Button:
      Call([&] { form_.ButtonClicked(*modelButtons_[event.button]); }, "ButtonClicked");
      break;
    case EventKind::Lookalike:
      Call(
          [&] {
            // Same name, caption and command, but not the button.
            const model::ButtonDefinition lookalike = *modelButtons_[event.button];
            form_.btnClick(&lookalike);
            form_.btnNumericClick(&lookalike);
            form_.btnClick(nullptr);
            form_.btnNumericClick(nullptr);
          },
          "the buttons' handlers");
      break;
    case EventKind::Characters: {
      bool acted = false;
      Call([&] { acted = form_.CharactersTyped(event.text); }, "CharactersTyped");
      if (checkKeyResult) {
        Require(acted == std::any_of(event.text.begin(), event.text.end(), IsMapped),
                "typed characters are taken exactly when one of them is mapped");
      }
      break;
    }
    case EventKind::Key: {
      bool acted = false;
      Call([&] { acted = form_.KeyPressed(event.held, event.key, event.text); }, "KeyPressed");
      if (checkKeyResult) {
        const std::u16string typed = TypedByDesign(event.held, event.key, event.text);
        Require(acted == std::any_of(typed.begin(), typed.end(), IsMapped),
                "a key press is taken exactly when one of its characters is mapped");
      }
      break;
    }
    case EventKind::Menu:
      Call([&] { form_.MenuItemClicked(event.action); }, "MenuItemClicked");
      break;
    default:
      break;
  }
}

void WindowHarness::RunNestedEvent(const WindowEvent& event) {
  // The calls of a nested event are checked apart from those of the event
  // around it.
  std::vector<std::string> outer = std::exchange(shell_.calls, {});
  const EngineSnapshot before = Capture(form_.Engine());
  if (event.kind == EventKind::ClipboardRefuses) {
    shell_.clipboardTakesText = !event.refuses;
  } else if (IsDialogEvent(event)) {
    // Only the active window takes input: the dialog, when it is the top
    // modal window and still shown.
    if (!modals_.empty() && modals_.back() == Modal::VersionDialog && shell_.dialogShown) {
      RunDialogEvent(event);
    }
  } else {
    // The main window is disabled under a modal window; an event that
    // reaches the model anyway (type-ahead a modal loop dispatches) must
    // do nothing.
    DeliverToMainWindow(event, false);
    RequireCalls(shell_.calls, {}, "a main-window event inside a modal window does nothing");
  }
  Require(Capture(form_.Engine()) == before, "no event inside a modal window reaches the engine");
  shell_.calls = std::move(outer);
}

void WindowHarness::RunDialogEvent(const WindowEvent& event) {
  std::vector<std::string> expected;
  std::optional<int> result;  // the modal result, when the dialog ends
  switch (event.kind) {
    case EventKind::DialogOk:
      Call([&] { form_.frmVersion.OkClicked(); }, "OkClicked");
      result = model::TfrmVersion::mrOk;
      break;
    case EventKind::DialogClose:
      Call([&] { form_.frmVersion.CloseRequested(); }, "CloseRequested");
      result = model::TfrmVersion::mrCancel;
      break;
    case EventKind::DialogKey: {
      // A key the dialog does not swallow goes to the focused OK button
      // (Enter and Space press it) or to the platform, whose dialogs close
      // on Esc. By the design Esc does nothing here.
      const model::DialogKey key = event.dialogKey;
      if (!form_.frmVersion.SwallowsKey(key)) {
        if (key == model::DialogKey::Enter || key == model::DialogKey::Space) {
          Call([&] { form_.frmVersion.OkClicked(); }, "OkClicked");
        } else if (key == model::DialogKey::Escape) {
          Call([&] { form_.frmVersion.CloseRequested(); }, "CloseRequested");
        }
      }
      if (key == model::DialogKey::Enter || key == model::DialogKey::Space) {
        result = model::TfrmVersion::mrOk;
      }
      break;
    }
    case EventKind::DialogLink:
      Call([&] { form_.frmVersion.LinkClicked(); }, "LinkClicked");
      expected = {"open " + std::string(kHomePage), "process messages"};
      break;
    default:
      break;
  }
  if (result) {
    expected = {"dialog ended"};
    Require(form_.frmVersion.ModalResult() == *result, "the dialog's modal result");
  }
  RequireCalls(shell_.calls, expected, "the dialog asks the shell what the design says");
  // Events queued while the link's handler let the queue run may have
  // ended the dialog; any other event leaves it open unless it ends it.
  if (event.kind != EventKind::DialogLink) {
    Require(shell_.dialogShown == !result,
            "the dialog ends by OK, Enter, Space or the close box only");
  }
}

void WindowHarness::InErrorBox() {
  // The box comes after the displays show what the failing step left.
  Require(shell_.displays ==
              model::DisplayTexts{form_.Engine().DisplayText(0), form_.Engine().DisplayText(1),
                                  form_.Engine().DisplayText(2), form_.Engine().DisplayText(3),
                                  form_.Engine().HexText()},
          "the displays are shown before the error box");
  modals_.push_back(Modal::ErrorBox);
  // Events until the user closes the box: its OK button (also Enter, Space
  // and Esc) or its close box.
  while (!input_->AtEnd()) {
    const WindowEvent event = DecodeEvent(*input_, buttons_.size());
    if (event.kind == EventKind::DialogOk || event.kind == EventKind::DialogClose ||
        (event.kind == EventKind::DialogKey && event.dialogKey != model::DialogKey::Other)) {
      break;
    }
    RunNestedEvent(event);
  }
  modals_.pop_back();
}

void WindowHarness::InVersionDialog() {
  const bool centred = shell_.calls.back() == "dialog shown centred";
  Require(centred == !dialogShownBefore_, "the dialog is centred on its first showing only");
  Require(modals_.empty(), "the dialog is shown only from the active main window");
  dialogShownBefore_ = true;
  modals_.push_back(Modal::VersionDialog);
  while (shell_.dialogShown && !input_->AtEnd()) {
    RunNestedEvent(DecodeEvent(*input_, buttons_.size()));
  }
  // The input ended with the dialog open: the user closes it, as the
  // shell's loop returns only once it has ended.
  if (shell_.dialogShown) RunNestedEvent(WindowEvent{.kind = EventKind::DialogClose});
  Require(!shell_.dialogShown, "the dialog has ended when its showing returns");
  modals_.pop_back();
}

void WindowHarness::InProcessMessages() {
  // Clicks and keys queued while the link's handler ran: up to three.
  const unsigned queued = input_->Next() % 4;
  for (unsigned i = 0; i < queued && !input_->AtEnd(); ++i) {
    RunNestedEvent(DecodeEvent(*input_, buttons_.size()));
  }
}

void WindowHarness::CheckAfterEvent() const {
  Require(shell_.displays ==
              model::DisplayTexts{form_.Engine().DisplayText(0), form_.Engine().DisplayText(1),
                                  form_.Engine().DisplayText(2), form_.Engine().DisplayText(3),
                                  form_.Engine().HexText()},
          "the displays show the engine's texts");
  Require(Capture(form_.Engine()) == Capture(reference_),
          "the engine is where the design's commands take the reference engine");
}

}  // namespace pelk::fuzz
