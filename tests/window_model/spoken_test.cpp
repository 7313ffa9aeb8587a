// What a screen-reader user hears of the main window: X's new text once
// after each command that changed it, before any error box, and the names
// the model gives the displays.

#include "model/spoken.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/unitMain.h"
#include "recording_shell.h"

namespace pelk::test {
namespace {

using Spoken = std::vector<std::string>;

const model::ButtonDefinition& Button(std::string_view name) {
  for (const model::ButtonDefinition& button : model::MainButtons()) {
    if (button.name == name) return button;
  }
  throw std::invalid_argument("no button " + std::string(name));
}

class SpokenResults : public ::testing::Test {
 protected:
  RecordingShell shell;
  model::TfrmMain form{shell};
};

TEST_F(SpokenResults, EachTypedCommandThatChangesXIsHeardOnceInOrder) {
  // Worked by hand from what X shows after each character.
  const struct {
    std::u16string typed;
    Spoken heard;
  } rows[] = {
      {u"7\r2+", {"7.", "2.", "9."}},    // ENTER leaves X showing 7.
      {u"12.5", {"1.", "12.", "12.5"}},  // the point adds nothing shown
      {u"0\r\x1b", {}},                  // X shows 0. throughout
      {u"5\b", {"5.", "0."}},            // BACK to nothing shows 0.
      {u"a,= \t＋", {}},                 // keys the map leaves alone
      {u"355\r113/", {"3.", "35.", "355.", "1.", "11.", "113.", "3.14159292035398"}},
  };
  for (const auto& row : rows) {
    shell.spoken.clear();
    form.CharactersTyped(u"\x1b");
    form.ButtonClicked(Button("btnCe"));
    shell.spoken.clear();
    form.CharactersTyped(row.typed);
    EXPECT_EQ(shell.spoken, row.heard) << std::string(row.typed.begin(), row.typed.end());
  }
}

TEST_F(SpokenResults, TheOverflowStateIsHeardOnceAndItsIgnoredKeysAddNothing) {
  const model::ButtonDefinition& reciprocal = Button("btnWarux");
  form.ButtonClicked(reciprocal);  // 1/0
  form.ButtonClicked(reciprocal);  // ignored in the overflow state
  form.CharactersTyped(u"4+");     // so are these
  form.ButtonClicked(Button("btnClear"));
  EXPECT_EQ(shell.spoken, (Spoken{"Over Flow", "0."}));
}

TEST_F(SpokenResults, AFailureIsHeardAsItsResultBeforeItsBoxOpens) {
  // 999999999999999 + 0.7 commits "1E15"; LAST X recalls it as keyed text,
  // and a further digit makes X 1E153, which the HEX display cannot show.
  form.CharactersTyped(u"999999999999999\r.7+\r");
  form.ButtonClicked(Button("btnLastx"));
  shell.spoken.clear();
  Spoken heardWhenBoxOpened;
  shell.inErrorBox = [&] { heardWhenBoxOpened = shell.spoken; };
  form.CharactersTyped(u"3");
  EXPECT_EQ(heardWhenBoxOpened, (Spoken{"1E153."}));
  EXPECT_EQ(shell.spoken, (Spoken{"1E153."}));
}

TEST_F(SpokenResults, TheMenuAndTheLabelsSpeakNoResult) {
  form.UpdateLabels();
  form.CharactersTyped(u"8");
  shell.spoken.clear();
  shell.inDialog = [this] { form.frmVersion.OkClicked(); };
  form.MenuItemClicked(model::MenuAction::CopyX);
  form.MenuItemClicked(model::MenuAction::ShowVersion);
  form.UpdateLabels();
  EXPECT_TRUE(shell.spoken.empty());
}

TEST(SpokenNames, EachDisplayIsNamedByTheLetterDrawnBesideIt) {
  std::set<std::string_view> descriptions;
  for (const model::Display display : {model::Display::X, model::Display::Y, model::Display::Z,
                                       model::Display::T, model::Display::Hex}) {
    const model::DisplaySpeech speech = model::SpeechOf(display);
    EXPECT_EQ(model::PanelOf(display).display, display);
    EXPECT_EQ(speech.name.text, model::PanelOf(display).letter);
    EXPECT_FALSE(speech.description.text.empty());
    descriptions.insert(speech.description.text);
    EXPECT_EQ(speech.name.language, "en");
    EXPECT_EQ(speech.description.language, "en");
  }
  EXPECT_EQ(descriptions.size(), 5u);
}

}  // namespace
}  // namespace pelk::test
