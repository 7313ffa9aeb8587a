// The menu and the version dialog as the window model gives them.

#include <gtest/gtest.h>

#include <string>

#include "model/menu.h"
#include "model/version_layout.h"

namespace pelk::model {
namespace {

TEST(Menu, OneTopItemAndThreeItemsNumberedFromTheBottom) {
  EXPECT_EQ(kMenuBarName, "MainMenu1");
  EXPECT_EQ(kFileMenu.name, "mnuFile");
  EXPECT_EQ(kFileMenu.caption, "ﾌｧｲﾙ(&F)");
  EXPECT_EQ(kFileMenu.accessLetter, 'F');
  const struct {
    std::string name, caption;
    char letter;
    MenuAction action;
  } rows[] = {
      {"mnuFile3", "クリップボードにコピー(&C)", 'C', MenuAction::CopyX},
      {"mnuFile2", "バージョン情報(&V)", 'V', MenuAction::ShowVersion},
      {"mnuFile1", "終了(&X)", 'X', MenuAction::Exit},
  };
  // A web page cannot end its program: there the exit item is disabled.
  for (const MenuHost host : {MenuHost::Desktop, MenuHost::WebPage}) {
    const auto items = FileMenuItems(host);
    ASSERT_EQ(items.size(), std::size(rows));
    for (std::size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(rows[i].name);
      EXPECT_EQ(items[i].name, rows[i].name);
      EXPECT_EQ(items[i].caption, rows[i].caption);
      EXPECT_EQ(items[i].accessLetter, rows[i].letter);
      EXPECT_EQ(AccessLetterOf(items[i].caption), rows[i].letter);
      EXPECT_EQ(items[i].action, rows[i].action);
      EXPECT_EQ(items[i].enabled, host == MenuHost::Desktop || rows[i].action != MenuAction::Exit);
    }
  }
  EXPECT_EQ(AccessLetterOf(kFileMenu.caption), 'F');
}

TEST(Menu, AccessLetterIsTheOneAfterASingleAmpersand) {
  const struct {
    std::string caption;
    char letter;
  } rows[] = {{"&File", 'F'}, {"e&xit", 'X'}, {"a && b", 0}, {"a && &b", 'B'},
              {"none", 0},    {"end&", 0},    {"", 0}};
  for (const auto& row : rows) EXPECT_EQ(AccessLetterOf(row.caption), row.letter) << row.caption;
}

TEST(VersionDialog, ControlsTextsAndFontsAreTheDesigns) {
  EXPECT_EQ(kVersionCaption, "バージョン情報");
  EXPECT_EQ(kVersionClientWidth, 274);
  EXPECT_EQ(kVersionClientHeight, 151);
  const Rgb teal{0, 128, 128}, black{0, 0, 0}, blue{0, 0, 255};
  const struct {
    std::string name;
    ControlKind kind;
    Rect rect;
    FontRequest font;
    Rgb color;
  } rows[] = {
      {"Image1", ControlKind::Picture, {208, 22, 30, 33}, {{}, 0}, black},
      {"lblMain",
       ControlKind::StaticText,
       {26, 26, 0, 0},
       {"Times New Roman", 24, true, false, false, Charset::Western},
       teal},
      {"lblVer",
       ControlKind::StaticText,
       {109, 35, 75, 19},
       {"Times New Roman", 13, true, false, false, Charset::Western},
       teal},
      {"lblCopy",
       ControlKind::StaticText,
       {3, 70, 0, 19},
       {"Times New Roman", 12, false, true, false, Charset::Western},
       black},
      {"StaticText1",
       ControlKind::Link,
       {7, 100, 0, 17},
       {"Terminal", 13, false, false, true, Charset::ShiftJis},
       blue},
      {"btnOk",
       ControlKind::PushButton,
       {198, 116, 65, 26},
       {"ＭＳ Ｐゴシック", 13, false, false, false, Charset::ShiftJis},
       black},
  };
  const auto controls = VersionControls();
  ASSERT_EQ(controls.size(), std::size(rows));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(controls[i].name, rows[i].name);
    EXPECT_EQ(controls[i].kind, rows[i].kind);
    EXPECT_EQ(controls[i].rect, rows[i].rect);
    EXPECT_EQ(controls[i].color, rows[i].color);
    if (rows[i].kind != ControlKind::Picture) {
      EXPECT_EQ(controls[i].font, rows[i].font);
    }
    EXPECT_EQ(&VersionControl(static_cast<VersionControlName>(i)), &controls[i]);
  }
  EXPECT_EQ(VersionControl(VersionControlName::lblMain).text, "Pelk");
  EXPECT_EQ(VersionControl(VersionControlName::btnOk).text, "OK");
  EXPECT_EQ(VersionText(), "Version 1.02");
  EXPECT_EQ(CopyrightNotice().substr(0, 10), "Copyright ");
  EXPECT_TRUE(IsWebAddress(HomePageAddress())) << HomePageAddress();
}

TEST(VersionDialog, OnlyWebAddressesAreHandedToTheDesktop) {
  const struct {
    std::string address;
    bool web;
  } rows[] = {
      {"https://pelk.example.org/", true},
      {"http://example.org/a?b=c", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"hTtP://example.org", true},
      {"https://user@example.org/", true},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/", false},
      {"https://:443/", false},
      {"https://?x", false},
      {"https://#top", false},
      {"http:example.org", false},
      {"https:example.org", false},
      {"https:/example.org", false},
      {" https://example.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsWebAddress(row.address), row.web) << row.address;
}

}  // namespace
}  // namespace pelk::model
