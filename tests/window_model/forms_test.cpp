// The two windows' behaviour as the window model takes it for every shell,
// seen through a shell that records what it is asked to do: which command
// each button and character runs, the displays before the error box, copy,
// the menu, the version dialog, its link and its keys.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "button_table.h"
#include "design_commands.h"
#include "design_keys.h"
#include "model/unitMain.h"
#include "pelk/calc_errors.h"
#include "recording_shell.h"
#include "replay_core.h"

namespace pelk::test {
namespace {

using model::TfrmMain;
using model::TfrmVersion;

const std::map<char16_t, std::string>& kDesignKeys = DesignKeys();

// Start states in which commands leave different states behind: X a
// result (0.5 over 3, 6, 6), X keyed with a point (2.5 over 3), X a keyed
// whole number (3 over 6; no point yet, so that a character that wrongly
// acted as the point would show).
const std::u16string kSetups[] = {u"12\r6\r3\r1\r2/", u"3\r2.5", u"6\r3"};

std::string StateOf(const TCalcEngine& engine) {
  return replay::StateJson("", std::nullopt, engine);
}

model::DisplayTexts DisplaysOf(const TCalcEngine& engine) {
  return {engine.DisplayText(0), engine.DisplayText(1), engine.DisplayText(2),
          engine.DisplayText(3), engine.HexText()};
}

// The reference: the design's command run on the engine itself; returns
// the message of a failure it let through.
std::optional<std::string> RunReference(TCalcEngine& engine, const std::string& command) {
  try {
    RunDesignCommand(engine, command);
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return std::nullopt;
}

void TypeReference(TCalcEngine& engine, std::u16string_view characters) {
  for (const char16_t c : characters) RunReference(engine, kDesignKeys.at(c));
}

const model::ButtonDefinition* ModelButton(const std::string& name) {
  for (const model::ButtonDefinition& button : model::MainButtons()) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

std::string DisplaysLine(const model::DisplayTexts& texts) {
  std::string line = "displays";
  for (const std::string& text : texts) line += " " + text;
  return line;
}

// What the shell must have been asked after one command: the displays the
// reference left, then its failure's box, if any.
std::vector<std::string> ExpectedCalls(const TCalcEngine& reference,
                                       const std::optional<std::string>& failure) {
  std::vector<std::string> calls{DisplaysLine(DisplaysOf(reference))};
  if (failure) {
    std::string text = *failure;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    calls.push_back("error box Pelk: " + text);
  }
  return calls;
}

class Forms : public testing::Test {
 protected:
  RecordingShell shell;
  TfrmMain form{shell};
};

TEST_F(Forms, TheLabelsShowTheInitialTextsOnceTheShellAsks) {
  EXPECT_TRUE(shell.calls.empty());
  form.UpdateLabels();
  EXPECT_EQ(shell.calls, std::vector<std::string>{"displays 0. 0. 0. 0. 0000000000000"});
}

TEST(FormButtons, EveryButtonRunsItsDesignCommandOnceThenShowsTheDisplays) {
  const std::vector<DesignButton> buttons = ReadButtonTable();
  ASSERT_EQ(buttons.size(), 45u);
  for (const std::u16string& setup : kSetups) {
    for (const DesignButton& design : buttons) {
      SCOPED_TRACE(design.name);
      const model::ButtonDefinition* button = ModelButton(design.name);
      ASSERT_NE(button, nullptr);
      RecordingShell shell;
      TfrmMain form(shell);
      form.CharactersTyped(setup);
      shell.calls.clear();
      form.ButtonClicked(*button);

      TCalcEngine reference;
      TypeReference(reference, setup);
      const std::optional<std::string> failure = RunReference(reference, design.command);
      EXPECT_EQ(StateOf(form.Engine()), StateOf(reference));
      EXPECT_EQ(shell.calls, ExpectedCalls(reference, failure));
    }
  }
}

TEST(FormButtons, EachHandlerRunsOnlyItsOwnButtonsKnownByIdentity) {
  for (const DesignButton& design : ReadButtonTable()) {
    SCOPED_TRACE(design.name);
    const model::ButtonDefinition* button = ModelButton(design.name);
    ASSERT_NE(button, nullptr);
    const bool numeric = design.handler == "btnNumericClick";
    RecordingShell shell;
    TfrmMain form(shell);
    form.btnClick(button);
    EXPECT_EQ(shell.calls.size(), numeric ? 0u : 1u);
    shell.calls.clear();
    form.btnNumericClick(button);
    EXPECT_EQ(shell.calls.size(), numeric ? 1u : 0u);

    // A copy with the same name and caption is not the button.
    const model::ButtonDefinition lookalike = *button;
    shell.calls.clear();
    form.btnClick(&lookalike);
    form.btnNumericClick(&lookalike);
    form.btnClick(nullptr);
    form.btnNumericClick(nullptr);
    EXPECT_TRUE(shell.calls.empty());
  }
}

TEST(FormKeys, OnlyTheDesignsCharactersActOverTheWholeBasicPlane) {
  for (const std::u16string& setup : kSetups) {
    TCalcEngine start;
    TypeReference(start, setup);
    // Characters outside the map run nothing and show nothing: ",", "=",
    // space, letters, the full-width forms and every other one.
    RecordingShell idleShell;
    TfrmMain idle(idleShell);
    idle.CharactersTyped(setup);
    idleShell.calls.clear();
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
      const auto character = static_cast<char16_t>(code);
      if (kDesignKeys.count(character)) continue;
      idle.CharactersTyped(std::u16string(1, character));
      ASSERT_TRUE(idleShell.calls.empty()) << "character " << code;
    }
    EXPECT_EQ(StateOf(idle.Engine()), StateOf(start));

    for (const auto& [character, command] : kDesignKeys) {
      RecordingShell shell;
      TfrmMain form(shell);
      form.CharactersTyped(setup);
      shell.calls.clear();
      form.CharactersTyped(std::u16string(1, character));
      TCalcEngine reference;
      TypeReference(reference, setup);
      const std::optional<std::string> failure = RunReference(reference, command);
      EXPECT_EQ(StateOf(form.Engine()), StateOf(reference)) << "character " << int(character);
      EXPECT_EQ(shell.calls, ExpectedCalls(reference, failure)) << "character " << int(character);
    }
  }
}

TEST_F(Forms, CharactersRunOneAfterAnotherEachShown) {
  form.CharactersTyped(u"12,+");
  EXPECT_EQ(shell.calls, (std::vector<std::string>{
                             "displays 1. 0. 0. 0. 0000000000001",
                             "displays 12. 0. 0. 0. 000000000000C",
                             "displays 12. 0. 0. 0. 000000000000C",
                         }));
}

TEST_F(Forms, KeyPressesGoThroughTheTypedCharacterRule) {
  EXPECT_TRUE(form.KeyPressed({}, '7', u"7"));
  EXPECT_FALSE(form.KeyPressed({.alt = true}, 'F', u"f"));      // the menu's
  EXPECT_TRUE(form.KeyPressed({.control = true}, 'H', u"\b"));  // Ctrl+H is Backspace
  EXPECT_FALSE(form.KeyPressed({.logo = true}, 0, u"8"));
  // Keys the map has no command for stay the platform's, also when they
  // give a character.
  EXPECT_FALSE(form.KeyPressed({}, 'A', u"a"));
  EXPECT_FALSE(form.KeyPressed({}, 0, u"\t"));
  EXPECT_FALSE(form.KeyPressed({.control = true}, 'C', u"\x03"));
  // Characters already translated answer the same: taken when one of them
  // is the map's.
  EXPECT_FALSE(form.CharactersTyped(u"a,="));
  EXPECT_TRUE(form.CharactersTyped(u"a\x1b"));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{
                             "displays 7. 0. 0. 0. 0000000000007",
                             "displays 0. 0. 0. 0. 0000000000000",
                             "displays 0. 0. 0. 0. 0000000000000",
                         }));
}

TEST_F(Forms, AFailureIsShownInTheBoxAfterTheDisplaysItLeft) {
  form.CharactersTyped(u"7\r");
  shell.calls.clear();
  // The box comes when the displays already show what the failing step
  // left; the user reads X while the box is open.
  std::string xWhileBoxShown;
  shell.inErrorBox = [&] { xWhileBoxShown = shell.displays[0]; };
  form.RunCommand([](TCalcEngine& engine) {
    engine.CmdDigit(9);
    throw EZeroDivide();
  });
  EXPECT_EQ(shell.calls, (std::vector<std::string>{
                             "displays 9. 7. 0. 0. 0000000000009",
                             "error box Pelk: 0 による浮動小数点数除算.",
                         }));
  EXPECT_EQ(xWhileBoxShown, "9.");
  // Nothing is undone, and the next input is handled as usual.
  shell.calls.clear();
  form.CharactersTyped(u"+");
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"displays 16. 0. 0. 0. 0000000000010"}));
}

TEST_F(Forms, AnEngineFailureFromAKeyIsShownAfterTheTextsItLeft) {
  // 999999999999999 + 0.7 commits "1E15"; LAST X recalls it as keyed text,
  // and a further digit makes X 1E153, too large for the HEX display.
  form.CharactersTyped(u"999999999999999\r.7+\r");
  form.ButtonClicked(*ModelButton("btnLastx"));
  shell.calls.clear();
  form.CharactersTyped(u"3");
  EXPECT_EQ(shell.calls, (std::vector<std::string>{
                             "displays 1E153. 1E15. 0. 0. 38D7EA4C68000",
                             "error box Pelk: 不正な浮動小数点数演算命令.",
                         }));
}

TEST_F(Forms, EveryFailureKindReachesTheBoxWithTheFullStopRule) {
  const struct {
    std::function<void()> fail;
    std::string shown;
  } rows[] = {
      {[] { throw EInvalidOp(); }, "不正な浮動小数点数演算命令."},
      {[] { throw EOverflow(); }, "浮動小数点数のオーバーフロー."},
      {[] { throw EConvertError("1e"); }, "'1e' は浮動小数点数ではありません."},
      {[] { throw std::runtime_error("ends with a point."); }, "ends with a point."},
      {[] { throw std::runtime_error("bang!"); }, "bang!"},
      {[] { throw 42; }, ""},
  };
  for (const auto& row : rows) {
    shell.calls.clear();
    form.RunCommand([&row](TCalcEngine&) { row.fail(); });
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1], "error box Pelk: " + row.shown);
  }
}

TEST_F(Forms, CopyPutsTheTextOfXNotTheDisplay) {
  form.MenuItemClicked(model::MenuAction::CopyX);
  EXPECT_EQ(shell.clipboard, "0");
  form.CharactersTyped(u"2\r3+");
  shell.calls.clear();
  form.MenuItemClicked(model::MenuAction::CopyX);
  EXPECT_EQ(shell.calls, std::vector<std::string>{"clipboard 5"});
  EXPECT_EQ(shell.displays[0], "5.");
  // In the overflow state X still has its text; the display's "Over Flow"
  // is never copied.
  form.CharactersTyped(u"1\r0/");
  ASSERT_EQ(shell.displays[0], "Over Flow");
  form.MenuItemClicked(model::MenuAction::CopyX);
  EXPECT_EQ(shell.clipboard, form.Engine().XText());
  EXPECT_NE(shell.clipboard, "Over Flow");
}

TEST_F(Forms, AClipboardThatCannotBeTakenIsReportedAndChangesNothing) {
  form.CharactersTyped(u"42");
  const std::string before = StateOf(form.Engine());
  shell.clipboardTakesText = false;
  shell.calls.clear();
  form.MenuItemClicked(model::MenuAction::CopyX);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{
                             "clipboard 42",
                             "error box Pelk: クリップボードを開くことができません.",
                         }));
  EXPECT_EQ(StateOf(form.Engine()), before);
}

TEST_F(Forms, ARefusalTheClipboardSendsLaterIsTheSameFailure) {
  // A platform whose clipboard answers after the copy returned.
  form.CharactersTyped(u"42");
  form.MenuItemClicked(model::MenuAction::CopyX);
  const std::string before = StateOf(form.Engine());
  shell.calls.clear();
  form.ClipboardRefused();
  EXPECT_EQ(shell.calls, (std::vector<std::string>{
                             "error box Pelk: クリップボードを開くことができません.",
                         }));
  EXPECT_EQ(StateOf(form.Engine()), before);
}

TEST(WebPageForm, ItsExitItemIsDisabledAndChoosingItDoesNothing) {
  RecordingShell shell;
  TfrmMain form(shell, "https://pelk.example.org/", model::MenuHost::WebPage);
  for (const model::MenuItem& item : form.MenuItems()) {
    EXPECT_EQ(item.enabled, item.action != model::MenuAction::Exit) << item.name;
  }
  form.MenuItemClicked(model::MenuAction::Exit);
  EXPECT_TRUE(shell.calls.empty());
  // The other items still act there.
  form.MenuItemClicked(model::MenuAction::CopyX);
  EXPECT_EQ(shell.calls, std::vector<std::string>{"clipboard 0"});
}

TEST_F(Forms, TheExitItemEndsTheProgramAlsoInTheOverflowState) {
  form.CharactersTyped(u"1\r0/");
  shell.calls.clear();
  form.MenuItemClicked(model::MenuAction::Exit);
  EXPECT_EQ(shell.calls, std::vector<std::string>{"terminate"});
}

TEST_F(Forms, TheVersionDialogIsCentredOnlyTheFirstTimeAndClosesByOkOrTheCloseBox) {
  form.CharactersTyped(u"3\r4");
  const std::string before = StateOf(form.Engine());
  shell.inDialog = [this] { form.frmVersion.OkClicked(); };
  shell.calls.clear();
  form.MenuItemClicked(model::MenuAction::ShowVersion);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"dialog shown centred", "dialog ended"}));
  EXPECT_EQ(form.frmVersion.ModalResult(), TfrmVersion::mrOk);

  shell.inDialog = [this] { form.frmVersion.CloseRequested(); };
  shell.calls.clear();
  form.MenuItemClicked(model::MenuAction::ShowVersion);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"dialog shown where it was", "dialog ended"}));
  EXPECT_EQ(form.frmVersion.ModalResult(), TfrmVersion::mrCancel);
  EXPECT_EQ(StateOf(form.Engine()), before);
}

// Every kind of main-window event, as a shell's modal loop may still
// dispatch one that was queued for the disabled window.
void EveryMainWindowEvent(TfrmMain& form) {
  form.ButtonClicked(*ModelButton("btn_7"));
  form.ButtonClicked(*ModelButton("btnCe"));
  form.CharactersTyped(u"9\r\x1b+");
  EXPECT_FALSE(form.KeyPressed({}, 0, u"8"));
  EXPECT_FALSE(form.KeyPressed({.control = true}, 'H', u"\b"));
  form.MenuItemClicked(model::MenuAction::CopyX);
  form.MenuItemClicked(model::MenuAction::ShowVersion);
  form.MenuItemClicked(model::MenuAction::Exit);
}

TEST(ModalWindows, TheMainWindowTakesNoInputWhileTheErrorBoxOrTheDialogIsShown) {
  const struct {
    std::string modal;
    std::function<void(RecordingShell&, TfrmMain&)> open;
  } rows[] = {
      {"error box of a refused copy",
       [](RecordingShell& shell, TfrmMain& form) {
         shell.clipboardTakesText = false;
         form.MenuItemClicked(model::MenuAction::CopyX);
         shell.clipboardTakesText = true;
       }},
      {"error box of a command",
       [](RecordingShell&, TfrmMain& form) {
         form.RunCommand([](TCalcEngine&) { throw EOverflow(); });
       }},
      {"version dialog",
       [](RecordingShell&, TfrmMain& form) {
         form.MenuItemClicked(model::MenuAction::ShowVersion);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.modal);
    RecordingShell shell;
    TfrmMain form(shell);
    form.CharactersTyped(u"3\r4");
    const std::string before = StateOf(form.Engine());
    std::vector<std::string> callsInside;
    const auto inside = [&] {
      const std::size_t shown = shell.calls.size();
      EveryMainWindowEvent(form);
      callsInside.assign(shell.calls.begin() + static_cast<std::ptrdiff_t>(shown),
                         shell.calls.end());
      if (shell.dialogShown) form.frmVersion.OkClicked();
    };
    shell.inErrorBox = inside;
    shell.inDialog = inside;
    row.open(shell, form);
    EXPECT_EQ(callsInside, std::vector<std::string>{});
    EXPECT_EQ(StateOf(form.Engine()), before);

    // Closed, the window takes input again.
    shell.inErrorBox = nullptr;
    shell.calls.clear();
    form.CharactersTyped(u"+");
    EXPECT_EQ(shell.calls, std::vector<std::string>{"displays 7. 0. 0. 0. 0000000000007"});
  }
}

TEST(VersionDialogPlace, OnlyTheFirstShowingIsCentredHoweverEachShowingEnds) {
  const struct {
    std::string ending;
    void (TfrmVersion::*end)();
  } rows[] = {{"OK", &TfrmVersion::OkClicked}, {"close box", &TfrmVersion::CloseRequested}};
  for (const auto& first : rows) {
    for (const auto& later : rows) {
      SCOPED_TRACE(first.ending + " then " + later.ending);
      RecordingShell shell;
      TfrmMain form(shell);
      const auto* end = &first.end;
      shell.inDialog = [&] { (form.frmVersion.*(*end))(); };
      form.MenuItemClicked(model::MenuAction::ShowVersion);
      end = &later.end;
      form.MenuItemClicked(model::MenuAction::ShowVersion);
      form.MenuItemClicked(model::MenuAction::ShowVersion);
      EXPECT_EQ(shell.calls,
                (std::vector<std::string>{"dialog shown centred", "dialog ended",
                                          "dialog shown where it was", "dialog ended",
                                          "dialog shown where it was", "dialog ended"}));
    }
  }
}

TEST(VersionDialogKeys, EscDoesNothingEnterAndSpaceAreTheFocusedButtons) {
  using model::DialogKey;
  test::RecordingShell shell;
  const TfrmVersion dialog(shell, "https://pelk.example.org/");
  EXPECT_TRUE(dialog.SwallowsKey(DialogKey::Escape));
  EXPECT_FALSE(dialog.SwallowsKey(DialogKey::Enter));
  EXPECT_FALSE(dialog.SwallowsKey(DialogKey::Space));
  EXPECT_FALSE(dialog.SwallowsKey(DialogKey::Other));
}

TEST(VersionDialogLink, OnlyWebAddressesAreOpenedAndTheDialogRepaintsEitherWay) {
  const struct {
    std::string address;
    bool opened;
  } rows[] = {
      {"https://pelk.example.org/", true},
      {"HTTP://example.org/a?b=c", true},
      {"file:///C:/Windows/notepad.exe", false},
      {"calc.exe", false},
      {"C:\\Windows\\System32\\cmd.exe", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org/", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    RecordingShell shell;
    TfrmMain form(shell, row.address);
    shell.inDialog = [&] {
      form.frmVersion.LinkClicked();
      form.frmVersion.OkClicked();
    };
    form.MenuItemClicked(model::MenuAction::ShowVersion);
    std::vector<std::string> expected{"dialog shown centred"};
    if (row.opened) expected.push_back("open " + row.address);
    expected.push_back("process messages");
    expected.push_back("dialog ended");
    EXPECT_EQ(shell.calls, expected);
  }
}

TEST(VersionDialogLink, TheBuildsOwnAddressIsAWebAddress) {
  RecordingShell shell;
  TfrmMain form(shell);
  form.frmVersion.StaticText1Click();
  ASSERT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[0], "open " + std::string(model::HomePageAddress()));
}

}  // namespace
}  // namespace pelk::test
