// The main window's layout: size, panels, labels and the 45 buttons, their
// fonts, colours, focus rules and accessible names.

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSet>

#include "qt/fonts.h"
#include "ui_test_support.h"
#include "vcl/panel.h"
#include "vcl/speed_button.h"

namespace pelk::test {
namespace {

// The tests compare with these fixed values, not with colours read back from the application, so a
// changed palette cannot shift both sides at once. White marks the X and HEX panels; the other
// panels have the button face.
const QColor kTeal(0, 128, 128), kBlack(0, 0, 0), kWhite(255, 255, 255);
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

TEST(MainWindowLayout, ClientAreaIsFixedBelowTheMenuBar) {
  ShownMainWindow shown;
  MainWindow& form = shown.form;
  QWidget* client = form.centralWidget();
  EXPECT_EQ(client->size(), QSize(305, 287));
  EXPECT_EQ(client->y(), form.menuBar()->height());
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  // Only the client area has a fixed height. The menu bar's height is added as measured, so a bar
  // 20 pixels high would make the window 307 high.
  EXPECT_EQ(form.size(), QSize(305, 287 + form.menuBar()->height()));
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Pelk"));
  EXPECT_EQ(form.palette().color(QPalette::Window), kButtonFace);
}

TEST(MainWindowLayout, ButtonsMatchTheLayoutTable) {
  ShownMainWindow shown;
  QWidget* client = shown.form.centralWidget();
  const auto buttons = client->findChildren<TSpeedButton*>();
  // The loop below looks up only the expected names, so a surplus button would go unnoticed
  // without this count.
  EXPECT_EQ(buttons.size(), qsizetype(ExpectedButtons().size()));
  for (const ExpectedButton& row : ExpectedButtons()) {
    SCOPED_TRACE(row.name);
    auto* button = Find<TSpeedButton>(client, row.name);
    // ASSERT leaves the test here, because the lines below dereference the pointer.
    ASSERT_TRUE(button) << row.name;
    // A widget's geometry is relative to its parent, so the positions in the table hold only for
    // direct children of the client area.
    EXPECT_EQ(button->parentWidget(), client);
    EXPECT_EQ(button->geometry(), row.geometry);
    EXPECT_EQ(button->text(), row.caption);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), row.color);
    EXPECT_EQ(button->palette().color(QPalette::Button), kButtonFace);
    EXPECT_EQ(button->font().family(), kGothic);
    // QFont returns -1 here when the size was set in points, so this also checks that the font was
    // sized in pixels.
    EXPECT_EQ(button->font().pixelSize(), 12);
    EXPECT_TRUE(button->font().bold()) << row.name;
    // Neither a click nor Tab may give a button the focus, or the keys typed next would go to the
    // button first.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    // isVisible() is true only when the parents are visible too, which is why the test needs a
    // window that has been shown.
    EXPECT_TRUE(button->isVisible()) << row.name;
  }
}

TEST(MainWindowLayout, PanelsAndLabelsMatchTheLayoutTable) {
  struct Row {
    const char* name;
    const char* parent;  // the panel whose client area holds it, or "" for the window
    // Relative to the panel's client area. lblDecimal at (16, 6) in Panel1 therefore lies at 7 + 2
    // + 16 = 25 and 82 + 2 + 6 = 90 in the window's client area.
    QRect geometry;
    QString text;
    int pixelSize;
    bool bold;
    QColor color;
    QColor background;
    Qt::Alignment alignment;
  };
  // The right-aligned numbers of the stack panels share one right edge: 16 + 132 = 148, just
  // inside the client width of 153 - 4 = 149.
  const auto right = Qt::AlignRight | Qt::AlignTop;
  const auto left = Qt::AlignLeft | Qt::AlignTop;
  // clang-format off
  const Row rows[] = {
    {"Label4", "Panel4", {2, 9, 7, 12}, "T", 12, true, kTeal, kButtonFace, left},
    {"Label3", "Panel3", {2, 9, 7, 12}, "Z", 12, true, kTeal, kButtonFace, left},
    {"Label2", "Panel2", {2, 9, 7, 12}, "Y", 12, true, kTeal, kButtonFace, left},
    {"Label1", "Panel1", {2, 9, 7, 12}, "X", 12, true, kTeal, kWhite, left},
    {"Label5", "Panel5", {2, 9, 21, 12}, "HEX", 12, true, kTeal, kWhite, left},
    {"lblStack4", "Panel4", {16, 6, 132, 13}, "0.", 15, false, kBlack, kButtonFace, right},
    {"lblStack3", "Panel3", {16, 6, 132, 13}, "0.", 15, false, kBlack, kButtonFace, right},
    {"lblStack2", "Panel2", {16, 5, 132, 15}, "0.", 15, false, kBlack, kButtonFace, right},
    {"lblDecimal", "Panel1", {16, 6, 132, 13}, "0.", 15, false, kBlack, kWhite, right},
    {"lblHex", "Panel5", {27, 6, 103, 13}, "0000000000000", 15, false, kBlack, kWhite, right},
  };
  // clang-format on
  const struct {
    const char* name;
    // The panels join without gaps: Panel4 ends at 4 + 26 = 30, where Panel3 begins, and Panel1
    // ends at 7 + 153 = 160, where Panel5 begins. A change to one size therefore moves its
    // neighbours.
    QRect geometry;
    QColor color;
  } panels[] = {{"Panel4", {7, 4, 153, 26}, kButtonFace},
                {"Panel3", {7, 30, 153, 26}, kButtonFace},
                {"Panel2", {7, 56, 153, 26}, kButtonFace},
                {"Panel1", {7, 82, 153, 27}, kWhite},
                {"Panel5", {160, 82, 138, 27}, kWhite}};

  ShownMainWindow shown;
  QWidget* client = shown.form.centralWidget();
  for (const auto& row : panels) {
    SCOPED_TRACE(row.name);
    auto* panel = Find<TPanel>(client, row.name);
    ASSERT_TRUE(panel) << row.name;
    EXPECT_EQ(panel->geometry(), row.geometry);
    EXPECT_EQ(panel->Color(), row.color);
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    // Controls sit inside the 2-pixel client edge.
    EXPECT_EQ(panel->ClientArea()->geometry(),
              QRect(QPoint(2, 2), row.geometry.size() - QSize(4, 4)));
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* label = Find<QLabel>(client, row.name);
    ASSERT_TRUE(label) << row.name;
    // The panel can be dereferenced unchecked because the loop above has already stopped the test
    // if one was missing. The panels must therefore stay first.
    EXPECT_EQ(label->parentWidget(), Find<TPanel>(client, row.parent)->ClientArea());
    EXPECT_EQ(label->geometry(), row.geometry);
    EXPECT_EQ(label->text(), row.text);
    EXPECT_EQ(label->font().family(), kGothic);
    EXPECT_EQ(label->font().pixelSize(), row.pixelSize);
    EXPECT_EQ(label->font().bold(), row.bold);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), row.color);
    EXPECT_EQ(label->palette().color(QPalette::Window), row.background);
    EXPECT_EQ(label->alignment(), row.alignment);
    // With QLabel's default format, a text that looks like markup would be drawn as rich text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
  }
}

TEST(MainWindowLayout, WindowFontFamiliesResolveToInstalledFonts) {
  // A family that resolves to some other font would change every width
  // in the layout.
  const struct {
    QString family;
    QString installed;
  } rows[] = {{kGothic, "IPAGothic"},
              {kPGothic, "IPAPGothic"},
              {kTimes, "Liberation Serif"},
              {kTerminal, "IPAGothic"}};
  for (const auto& row : rows) {
    // QFont::family() only repeats the name that was asked for, while QFontInfo tells which font
    // was really matched. The test thus depends on these fonts being installed where it runs.
    EXPECT_EQ(QFontInfo(MakeFont(row.family, 13)).family(), row.installed)
        << qPrintable(row.family);
  }
}

TEST(MainWindowLayout, EveryButtonSaysWhatItDoesToAssistiveTechnology) {
  ShownMainWindow shown;
  // A set drops duplicates, so its final size equals the number of buttons only if no two of them
  // share a name.
  QSet<QString> names;
  for (const ExpectedButton& row : ExpectedButtons()) {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(Find<QWidget>(&shown.form, row.name));
    ASSERT_TRUE(accessible) << row.name;
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << row.name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), qsizetype(ExpectedButtons().size()));
  // Distinct names could still be swapped between buttons, so a few are pinned to their exact
  // words, among them the two roll directions that are easy to confuse.
  const struct {
    const char* button;
    const char* name;
  } spots[] = {{"btnRuto", "square root"},     {"btnUp", "roll stack up"}, {"btnPm", "change sign"},
               {"btnDown", "roll stack down"}, {"btnWaru", "divide"},      {"btn_7", "digit 7"}};
  for (const auto& spot : spots) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Find<QWidget>(&shown.form, spot.button))
                  ->text(QAccessible::Name),
              QString::fromLatin1(spot.name));
  }
}

TEST(MainWindowLayout, DisplaysExposeTheirTextsToAssistiveTechnology) {
  ShownMainWindow shown;
  // Leaves three different texts on the displays under test: 12 has moved up to the second level,
  // 3 is in X, and the hexadecimal label shows X. A label that exposed another one's text would be
  // caught.
  Type(&shown.form, u"12\r3");
  const struct {
    QLabel* label;
    QString text;
  } rows[] = {{shown.form.lblDecimal, "3."},
              {shown.form.lblStack2, "12."},
              {shown.form.lblHex, "0000000000003"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(qPrintable(row.label->objectName()));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.label);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), row.text);
    // The accessible name is the number itself and changes with it, so a description is needed to
    // say which display this is.
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
  }
}

}  // namespace
}  // namespace pelk::test
