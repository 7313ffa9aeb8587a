// The main window's layout: size, panels, labels and the 45 buttons, their
// fonts, colours, focus rules and accessible names.

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "fonts.h"
#include "ui_test_support.h"
#include "vcl/panel.h"
#include "vcl/speed_button.h"

namespace pelk::test {
namespace {

const QColor kTeal(0, 128, 128), kBlack(0, 0, 0), kWhite(255, 255, 255);
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

class MainWindowLayout : public QObject {
  Q_OBJECT

 private slots:
  void client_area_is_fixed_below_the_menu_bar() {
    ShownMainWindow shown;
    TfrmMain& form = shown.form;
    QWidget* client = form.centralWidget();
    QCOMPARE(client->size(), QSize(305, 287));
    QCOMPARE(client->y(), form.menuBar()->height());
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size(), QSize(305, 287 + form.menuBar()->height()));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form.windowTitle(), QStringLiteral("Pelk"));
    QCOMPARE(form.palette().color(QPalette::Window), kButtonFace);
  }

  void buttons_match_the_layout_table() {
    ShownMainWindow shown;
    QWidget* client = shown.form.centralWidget();
    const auto buttons = client->findChildren<TSpeedButton*>();
    QCOMPARE(buttons.size(), qsizetype(ExpectedButtons().size()));
    for (const ExpectedButton& row : ExpectedButtons()) {
      auto* button = Find<TSpeedButton>(client, row.name);
      QVERIFY2(button, row.name);
      QCOMPARE(button->parentWidget(), client);
      QCOMPARE(button->geometry(), row.geometry);
      QCOMPARE(button->text(), QString::fromUtf16(row.caption));
      QCOMPARE(button->palette().color(QPalette::ButtonText), row.color);
      QCOMPARE(button->palette().color(QPalette::Button), kButtonFace);
      QCOMPARE(button->font().family(), kGothic);
      QCOMPARE(button->font().pixelSize(), 12);
      QVERIFY2(button->font().bold(), row.name);
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
      QVERIFY2(button->isVisible(), row.name);
    }
  }

  void panels_and_labels_match_the_layout_table() {
    struct Row {
      const char* name;
      const char* parent;  // the panel whose client area holds it, or "" for the window
      QRect geometry;
      QString text;
      int pixelSize;
      bool bold;
      QColor color;
      QColor background;
      Qt::Alignment alignment;
    };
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
      auto* panel = Find<TPanel>(client, row.name);
      QVERIFY2(panel, row.name);
      QCOMPARE(panel->geometry(), row.geometry);
      QCOMPARE(panel->Color(), row.color);
      QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
      // Controls sit inside the 2-pixel client edge.
      QCOMPARE(panel->ClientArea()->geometry(),
               QRect(QPoint(2, 2), row.geometry.size() - QSize(4, 4)));
    }
    for (const Row& row : rows) {
      auto* label = Find<QLabel>(client, row.name);
      QVERIFY2(label, row.name);
      QCOMPARE(label->parentWidget(), Find<TPanel>(client, row.parent)->ClientArea());
      QCOMPARE(label->geometry(), row.geometry);
      QCOMPARE(label->text(), row.text);
      QCOMPARE(label->font().family(), kGothic);
      QCOMPARE(label->font().pixelSize(), row.pixelSize);
      QCOMPARE(label->font().bold(), row.bold);
      QCOMPARE(label->palette().color(QPalette::WindowText), row.color);
      QCOMPARE(label->palette().color(QPalette::Window), row.background);
      QCOMPARE(label->alignment(), row.alignment);
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
  }

  void window_font_families_resolve_to_installed_fonts() {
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
      QCOMPARE(QFontInfo(MakeFont(row.family, 13)).family(), row.installed);
    }
  }

  void every_button_says_what_it_does_to_assistive_technology() {
    ShownMainWindow shown;
    QSet<QString> names;
    for (const ExpectedButton& row : ExpectedButtons()) {
      QAccessibleInterface* accessible =
          QAccessible::queryAccessibleInterface(Find<QWidget>(&shown.form, row.name));
      QVERIFY2(accessible, row.name);
      const QString name = accessible->text(QAccessible::Name);
      QVERIFY2(!name.isEmpty(), row.name);
      names.insert(name);
    }
    QCOMPARE(names.size(), qsizetype(ExpectedButtons().size()));
    const struct {
      const char* button;
      const char* name;
    } spots[] = {{"btnRuto", "square root"}, {"btnUp", "roll stack up"},
                 {"btnPm", "change sign"},   {"btnDown", "roll stack down"},
                 {"btnWaru", "divide"},      {"btn_7", "digit 7"}};
    for (const auto& spot : spots) {
      QCOMPARE(QAccessible::queryAccessibleInterface(Find<QWidget>(&shown.form, spot.button))
                   ->text(QAccessible::Name),
               QString::fromLatin1(spot.name));
    }
  }

  void displays_expose_their_texts_to_assistive_technology() {
    ShownMainWindow shown;
    Type(&shown.form, u"12\r3");
    const struct {
      QLabel* label;
      QString text;
    } rows[] = {{shown.form.lblDecimal, "3."},
                {shown.form.lblStack2, "12."},
                {shown.form.lblHex, "0000000000003"}};
    for (const auto& row : rows) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.label);
      QVERIFY(accessible);
      QCOMPARE(accessible->text(QAccessible::Name), row.text);
      QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
    }
  }
};

}  // namespace

PELK_UI_SUITE(MainWindowLayout);

}  // namespace pelk::test

#include "layout_test.moc"
