// What the Linux window gives a screen reader to say, read from its
// accessible objects: the displays and the version dialog say the window
// model's words, and the object with the keyboard focus is named by X's
// text. (The offscreen platform has no accessibility bridge to pass events
// to; the Orca test in tests/screen_reader hears the results themselves.)

#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include "ui_test_support.h"
#include "version_dialog.h"

namespace pelk::test {
namespace {

TEST(ScreenReader, TheDisplaysAndTheVersionDialogSayTheModelsWords) {
  ShownMainWindow shown;
  // The design's letters beside the displays and what each holds, written
  // out again here.
  const struct {
    QLabel* display;
    const char* description;
  } displays[] = {
      {shown.form.lblDecimal, "X register"},   {shown.form.lblStack2, "stack level Y"},
      {shown.form.lblStack3, "stack level Z"}, {shown.form.lblStack4, "stack level T"},
      {shown.form.lblHex, "X in hexadecimal"},
  };
  const char* letters[] = {"X", "Y", "Z", "T", "HEX"};
  for (std::size_t d = 0; d < std::size(displays); ++d) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(displays[d].display);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text(QAccessible::Description), QString(displays[d].description));
    // Named by the letter beside it.
    const auto labels = object->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1) << letters[d];
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QString(letters[d]));
  }
  // Where the keyboard focus rests, X's text and what X is.
  QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->text(QAccessible::Name), QStringLiteral("0."));
  EXPECT_EQ(holder->text(QAccessible::Description), QStringLiteral("X register"));

  VersionDialog* dialog = shown.form.frmVersion();
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog);
  ASSERT_NE(box, nullptr);
  // The notice as a sentence: with its full stop.
  QString notice = dialog->lblCopy->text();
  if (!notice.endsWith('.')) notice += '.';
  EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("Pelk Version 1.02. ") + notice +
                                                     QStringLiteral(" home page link ") +
                                                     dialog->StaticText1->text());
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(dialog->StaticText1);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->text(QAccessible::Description), QStringLiteral("home page link"));
}

}  // namespace
}  // namespace pelk::test
