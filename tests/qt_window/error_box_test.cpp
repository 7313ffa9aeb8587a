// The default error box as the Linux window shows it: its look, the
// displays already updated while it is open, and that the program goes on.

#include "error_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "pelk/calc_errors.h"
#include "ui_test_support.h"
#include "vcl/speed_button.h"

namespace pelk::test {
namespace {

// Reads the box, then presses its OK button.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
  QStringList displaysWhileShown;
};

ModalHandler* ReadAndClose(SeenBox& seen, const MainWindow* form = nullptr) {
  return new ModalHandler([&seen, form](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttonCount = box->buttons().size();
    if (form) seen.displaysWhileShown = DisplaysOf(*form);
    box->button(QMessageBox::Ok)->click();
  });
}

TEST(ErrorBox, BoxIsModalWithStopIconOneOkAndTheTitle) {
  auto box = MakeErrorBox("Pelk", "<b>x</b>.");
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Pelk"));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  // Messages quote typed text; it must never be read as markup.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(), QStringLiteral("<b>x</b>."));
}

TEST(ErrorBox, FailureIsShownAfterTheDisplaysAndTheProgramGoesOn) {
  ShownMainWindow shown;
  SeenBox seen;
  std::unique_ptr<ModalHandler> handler(ReadAndClose(seen, &shown.form));
  // A step that changes the displays and then fails: the window can only
  // run commands, so the change is a digit keyed before the failure.
  shown.form.Form().RunCommand([](TCalcEngine& engine) {
    engine.CmdDigit(4);
    engine.CmdDigit(2);
    throw EOverflow();
  });
  ASSERT_TRUE(handler->Seen());
  EXPECT_EQ(seen.title, QStringLiteral("Pelk"));
  EXPECT_EQ(seen.text, QStringLiteral("浮動小数点数のオーバーフロー."));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttonCount, 1);
  EXPECT_EQ(seen.displaysWhileShown.value(0), QStringLiteral("42."));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.form));
  // The engine keeps what the step left, and the next key goes on from it.
  Type(&shown.form, u"7");
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("427."));
}

TEST(ErrorBox, MessageEndingInBangIsShownUnchanged) {
  ShownMainWindow shown;
  SeenBox seen;
  std::unique_ptr<ModalHandler> handler(ReadAndClose(seen));
  shown.form.Form().RunCommand([](TCalcEngine&) { throw ECalcError("stop!"); });
  EXPECT_EQ(seen.text, QStringLiteral("stop!"));
}

TEST(ErrorBox, EngineFailureFromAKeyReachesTheBoxWithTheTextsItLeft) {
  ShownMainWindow shown;
  // 999999999999999 + 0.7 commits "1E15"; LAST X recalls it as keyed text,
  // and a further digit makes X 1E153, too large for the HEX display.
  Type(&shown.form, u"999999999999999\r.7+\r");
  Click(Find<TSpeedButton>(&shown.form, "btnLastx"));
  SeenBox seen;
  std::unique_ptr<ModalHandler> handler(ReadAndClose(seen, &shown.form));
  Type(&shown.form, u"3");
  ASSERT_TRUE(handler->Seen());
  EXPECT_EQ(seen.text, QStringLiteral("不正な浮動小数点数演算命令."));
  const QStringList left{"1E153.", "1E15.", "0.", "0.", "38D7EA4C68000"};
  EXPECT_EQ(seen.displaysWhileShown, left);
  EXPECT_EQ(DisplaysOf(shown.form), left);
  // The next input is handled as usual.
  Type(&shown.form, u"\x1b");
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("0."));
}

}  // namespace
}  // namespace pelk::test
