// How keys travel while the menu has them: Alt+F activates the menu bar, an
// open menu takes every key, and once the bar is left every character (Esc
// included) reaches the calculator again. (Alt alone and the version dialog
// opened from the keyboard are left to the end-to-end tests, which press
// real keys.)

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "ui_test_support.h"
#include "vcl/panel.h"
#include "vcl/speed_button.h"

namespace pelk::test {
namespace {

// A key as the desktop delivers it: to the open menu while there is one,
// otherwise to the active window.
void Press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr);
  Key(target, key, text, modifiers);
}

void OpenWithAltF(MainWindow& form) {
  Press(Qt::Key_F, "f", Qt::AltModifier);
  WaitUntil([&] { return QApplication::activePopupWidget() == form.mnuFile; });
  ASSERT_EQ(QApplication::activePopupWidget(), static_cast<QWidget*>(form.mnuFile));
}

void OpenWithMouse(MainWindow& form) {
  const QRect item = form.MainMenu1->actionGeometry(form.mnuFile->menuAction());
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    form.MainMenu1->mapTo(&form, item.center()));
  WaitUntil([&] { return QApplication::activePopupWidget() == form.mnuFile; });
  ASSERT_EQ(QApplication::activePopupWidget(), static_cast<QWidget*>(form.mnuFile));
}

void PressEsc() { Press(Qt::Key_Escape, QString(QChar(27))); }

struct Scenario {
  const char* what;
  std::function<void(MainWindow&)> steps;
  int escapesForTheMenu;  // how many Esc presses the menu itself still takes
};

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios{
      {"Alt+F", [](MainWindow& form) { OpenWithAltF(form); }, 2},
      {"Alt+F then Esc",
       [](MainWindow& form) {
         OpenWithAltF(form);
         PressEsc();
       },
       1},
      {"Alt+F then C",
       [](MainWindow& form) {
         OpenWithAltF(form);
         Press(Qt::Key_C, "c");
       },
       0},
      {"Alt+F, Esc, Alt+F, C",
       [](MainWindow& form) {
         OpenWithAltF(form);
         PressEsc();
         OpenWithAltF(form);
         Press(Qt::Key_C, "c");
       },
       0},
      {"menu by the mouse", [](MainWindow& form) { OpenWithMouse(form); }, 2},
      {"menu by the mouse, Esc, Esc, Alt+F, C",
       [](MainWindow& form) {
         OpenWithMouse(form);
         PressEsc();
         PressEsc();
         OpenWithAltF(form);
         Press(Qt::Key_C, "c");
       },
       0},
      {"menu by the mouse, closed by a click on a panel",
       [](MainWindow& form) {
         OpenWithMouse(form);
         Click(Find<TPanel>(&form, "Panel3"));
         WaitUntil([] { return !QApplication::activePopupWidget(); });
         ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
       },
       0},
  };
  return scenarios;
}

TEST(MenuKeys, EscClearsXAsSoonAsTheMenuBarIsLeft) {
  for (const Scenario& scenario : Scenarios()) {
    ShownMainWindow shown;
    Type(&shown.form, u"12");
    scenario.steps(shown.form);
    for (int i = 0; i < scenario.escapesForTheMenu; ++i) {
      PressEsc();
      EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("12."))
          << qPrintable(QString("%1: Esc %2 of those the menu takes reached the calculator")
                            .arg(scenario.what)
                            .arg(i + 1));
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << scenario.what;
    PressEsc();
    EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("0.")) << qPrintable(
        QString("%1: the next Esc left X at %2").arg(scenario.what, shown.form.lblDecimal->text()));
    // Left for good: plain letters are no access letters, the next Esc
    // clears again, and the keyboard focus is the window's.
    Press(Qt::Key_F, "f");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << scenario.what;
    Press(Qt::Key_X, "x");
    EXPECT_TRUE(shown.form.isVisible()) << scenario.what;
    Type(&shown.form, u"34");
    PressEsc();
    EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("0.")) << scenario.what;
    EXPECT_TRUE(shown.form.hasFocus()) << scenario.what;
  }
}

TEST(MenuKeys, KeysTypedIntoTheMenuDoNotReachTheCalculator) {
  const struct {
    Qt::Key key;
    const char* text;
  } keys[] = {{Qt::Key_5, "5"},          {Qt::Key_Period, "."},   {Qt::Key_Plus, "+"},
              {Qt::Key_Minus, "-"},      {Qt::Key_Asterisk, "*"}, {Qt::Key_Slash, "/"},
              {Qt::Key_Backspace, "\b"}, {Qt::Key_Return, "\r"}};
  const struct {
    const char* what;
    std::function<void(MainWindow&)> activate;
    bool menuOpen;
  } ways[] = {{"menu opened by Alt+F", OpenWithAltF, true},
              {"menu opened by the mouse", OpenWithMouse, true},
              {"menu bar active after Esc closed its menu",
               [](MainWindow& form) {
                 OpenWithAltF(form);
                 PressEsc();
               },
               false}};
  for (const auto& way : ways) {
    for (const auto& key : keys) {
      // Return would choose the highlighted item in an open menu.
      if (way.menuOpen && key.key == Qt::Key_Return) continue;
      ShownMainWindow shown;
      Type(&shown.form, u"12");
      const std::string before = StateOf(shown.form.Engine());
      way.activate(shown.form);
      Press(key.key, key.text);
      const QString what = QString("%1, then %2").arg(way.what, key.text);
      EXPECT_EQ(StateOf(shown.form.Engine()), before) << qPrintable(what);
      EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("12.")) << qPrintable(what);
      if (way.menuOpen) {
        EXPECT_EQ(QApplication::activePopupWidget(), shown.form.mnuFile) << qPrintable(what);
        PressEsc();
      }
    }
  }
}

TEST(MenuKeys, AClickOnAButtonLeavesTheActivatedMenuBar) {
  ShownMainWindow shown;
  Type(&shown.form, u"12");
  // The bar stays active when its menu is closed by Esc.
  OpenWithAltF(shown.form);
  PressEsc();
  EXPECT_TRUE(shown.form.MainMenu1->hasFocus());
  Click(Find<TSpeedButton>(&shown.form, "btn_5"));
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("125."));
  PressEsc();
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("0."));
}

}  // namespace
}  // namespace pelk::test
