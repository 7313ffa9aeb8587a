// The version dialog: layout, where it shows, its keys and its link.

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include "fonts.h"
#include "home_page.h"
#include "ui_test_support.h"
#include "unitVersion.h"

namespace pelk::test {
namespace {

const QColor kTeal(0, 128, 128), kBlack(0, 0, 0), kBlue(0, 0, 255);

// The copyright line of the project's LICENSE, which the notice repeats.
QString LicenceCopyrightLine() {
  // Gives an empty string when the licence cannot be opened or has no such line. The layout test
  // checks for that separately.
  QFile licence(QStringLiteral(PELK_LICENSE_PATH));
  if (!licence.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!licence.atEnd()) {
    const QString line = QString::fromUtf8(licence.readLine()).trimmed();
    if (line.startsWith(QStringLiteral("Copyright "))) return line;
  }
  return {};
}

// The main window with its dialog, as the program has them.
struct Program {
  // Declared before the dialog because members are initialised in that order and the dialog needs
  // the form as its parent. The parent deletes the dialog, so there is no delete here.
  ShownMainWindow shown;
  TfrmVersion* dialog = new TfrmVersion(&shown.form);
  Program() { shown.form.SetVersionDialog(dialog); }
};

// Qt Test runs the private slots as tests. openUrl is public, which keeps it from being run as
// one, and still a slot, since QDesktopServices calls it by name.
class VersionDialog : public QObject {
  Q_OBJECT

 public slots:
  // Stands in for the desktop's browser.
  void openUrl(const QUrl& url) { opened_.append(url); }

 private slots:
  // Qt Test calls init before each test, so addresses recorded by one test are not counted in the
  // next.
  void init() { opened_.clear(); }

  void controls_match_the_layout_table() {
    Program program;
    TfrmVersion& dialog = *program.dialog;
    QCOMPARE(dialog.size(), QSize(274, 151));
    // Equal limits mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    QVERIFY(
        !(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    // The label is 30 wide and the icon 32, so the alignment decides what is cut off: with the
    // icon at the top left, it is the two rightmost columns.
    QCOMPARE(dialog.Image1->geometry(), QRect(208, 22, 30, 33));
    QCOMPARE(dialog.Image1->pixmap().size(), QSize(32, 32));
    QCOMPARE(dialog.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);

    const struct {
      QLabel* label;
      QPoint position;
      int height;  // 0: fits the text
      int width;   // 0: fits the text
      QString text;
      QString family;
      int pixelSize;
      bool bold, italic, underline;
      QColor color;
    } rows[] = {
        {dialog.lblMain, {26, 26}, 0, 0, "Pelk", kTimes, 24, true, false, false, kTeal},
        {dialog.lblVer, {109, 35}, 19, 75, "Version 1.02", kTimes, 13, true, false, false, kTeal},
        {dialog.lblCopy,
         {3, 70},
         19,
         0,
         LicenceCopyrightLine(),
         kTimes,
         12,
         false,
         true,
         false,
         kBlack},
        {dialog.StaticText1,
         {7, 100},
         17,
         0,
         HomePageAddress(),
         kTerminal,
         13,
         false,
         false,
         true,
         kBlue},
    };
    // A height or width of 0 in a row stands for the label's own size hint, so texts whose extent
    // depends on the font need no fixed number.
    for (const auto& row : rows) {
      const QString name = row.label->objectName();
      QCOMPARE(row.label->pos(), row.position);
      QCOMPARE(row.label->height(), row.height ? row.height : row.label->sizeHint().height());
      QCOMPARE(row.label->width(), row.width ? row.width : row.label->sizeHint().width());
      QCOMPARE(row.label->text(), row.text);
      QCOMPARE(row.label->font().family(), row.family);
      QCOMPARE(row.label->font().pixelSize(), row.pixelSize);
      QCOMPARE(row.label->font().bold(), row.bold);
      QCOMPARE(row.label->font().italic(), row.italic);
      QCOMPARE(row.label->font().underline(), row.underline);
      QCOMPARE(row.label->palette().color(QPalette::WindowText), row.color);
      QCOMPARE(row.label->focusPolicy(), Qt::NoFocus);
    }
    // Without this check, a licence that could not be read would match an empty notice in the row
    // above.
    QVERIFY(!LicenceCopyrightLine().isEmpty());
    // right() is the last column inside the rectangle, so anything below 274 still lies within the
    // dialog.
    QVERIFY(dialog.lblCopy->geometry().right() < 274);
    // The link stays left of the OK button.
    QVERIFY(dialog.StaticText1->geometry().right() < 198);

    QCOMPARE(dialog.btnOk->geometry(), QRect(198, 116, 65, 26));
    QCOMPARE(dialog.btnOk->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.btnOk->font().family(), kPGothic);
    QCOMPARE(dialog.btnOk->font().pixelSize(), 13);
    QVERIFY(!dialog.btnOk->font().bold());
    QVERIFY(!dialog.btnOk->isDefault());
  }

  void shows_centred_first_then_where_it_was_left() {
    Program program;
    TfrmVersion& dialog = *program.dialog;
    QPoint first;
    bool focused = false;
    {
      // Runs while trigger() below is waiting for the dialog to close. It notes the position
      // before moving the window, and its click on OK is what lets trigger() return.
      ModalHandler handler([&](QWidget* modal) {
        first = modal->frameGeometry().topLeft();
        focused = QApplication::focusWidget() == dialog.btnOk;
        modal->move(10, 20);
        dialog.btnOk->click();
      });
      program.shown.form.mnuFile2->trigger();
      QVERIFY(handler.Seen());
    }
    const QRect screen = dialog.screen()->geometry();
    const QSize frame = dialog.frameGeometry().size();
    // On a screen 1024 wide, a frame 274 wide starts at (1024 - 274) / 2 = 375. The lower limit of
    // 0 keeps the top left corner on the screen when the frame is larger than it.
    QCOMPARE(first, QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                           std::max(0, (screen.height() - frame.height()) / 2)));
    QVERIFY(focused);
    QVERIFY(!dialog.isVisible());

    QPoint second;
    ModalHandler handler([&](QWidget* modal) {
      // For a top-level window pos() includes the frame, just as move() does, so it can be
      // compared with the (10, 20) set during the first showing.
      second = modal->pos();
      focused = QApplication::focusWidget() == dialog.btnOk;
      dialog.btnOk->click();
    });
    program.shown.form.mnuFile2->trigger();
    QCOMPARE(second, QPoint(10, 20));
    QVERIFY(focused);
  }

  void enter_and_space_close_it_and_esc_does_not() {
    const struct {
      Qt::Key key;
      QString text;
      bool closes;
    } rows[] = {{Qt::Key_Return, "\r", true},
                {Qt::Key_Enter, "\r", true},
                {Qt::Key_Space, " ", true},
                {Qt::Key_Escape, "\x1b", false}};
    for (const auto& row : rows) {
      Program program;
      // Gives the engine an entry that a leaked key would alter: an Enter or Escape that got
      // through to the main window would show up in the state compared below.
      Type(&program.shown.form, u"12");
      const std::string before = StateOf(program.shown.form.Engine());
      bool stillOpen = false;
      ModalHandler handler([&](QWidget* modal) {
        // The Enter key of the keypad carries the keypad modifier, as in the table of expected
        // keys.
        Key(modal, row.key, row.text,
            row.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        stillOpen = modal->isVisible();
        // Escape leaves the dialog open, so it has to be closed here, or trigger() would not
        // return.
        if (stillOpen) program.dialog->btnOk->click();
      });
      program.shown.form.mnuFile2->trigger();
      QVERIFY(handler.Seen());
      QVERIFY2(stillOpen == !row.closes, qPrintable(row.text));
      QCOMPARE(StateOf(program.shown.form.Engine()), before);
      // Closing the dialog must also give the main window its activation back, so that typing can
      // go on there.
      QVERIFY(QTest::qWaitForWindowActive(&program.shown.form));
    }
  }

  void close_box_closes_it() {
    Program program;
    ModalHandler handler([](QWidget* modal) { modal->close(); });
    program.shown.form.mnuFile2->trigger();
    QVERIFY(handler.Seen());
    QVERIFY(!program.dialog->isVisible());
  }

  void main_window_takes_no_input_while_it_shows() {
    Program program;
    ModalHandler handler([&](QWidget* modal) {
      QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(program.dialog));
      // Both inputs go through the main window's native handle, where Qt's modal blocking applies.
      // Calling the button's click() would get round the blocking and prove nothing.
      Key(&program.shown.form, Qt::Key_7, "7");
      Click(program.shown.form.findChild<QWidget*>("btn_8"));
      program.dialog->btnOk->click();
      (void)modal;
    });
    program.shown.form.mnuFile2->trigger();
    QVERIFY(handler.Seen());
    // Had either input got through, a 7 or an 8 would show here.
    QCOMPARE(program.shown.form.lblDecimal->text(), QStringLiteral("0."));
  }

  void link_opens_the_home_page_and_the_dialog_stays() {
    // Both schemes are caught, so the test holds whichever of the two the home page uses and no
    // browser starts.
    QDesktopServices::setUrlHandler("https", this, "openUrl");
    QDesktopServices::setUrlHandler("http", this, "openUrl");
    Program program;
    bool stillOpen = false;
    ModalHandler handler([&](QWidget*) {
      // The right click comes first and must open nothing: the list compared at the end has room
      // for one address only, the one from the left click.
      Click(program.dialog->StaticText1, Qt::RightButton);
      Click(program.dialog->StaticText1);
      stillOpen = program.dialog->isVisible();
      program.dialog->btnOk->click();
    });
    program.shown.form.mnuFile2->trigger();
    // The handlers apply to the whole process and point to this object. They are removed before
    // the checks, because a failed check returns at once and would leave them in place.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    QVERIFY(stillOpen);
    QCOMPARE(opened_, QList<QUrl>{QUrl(HomePageAddress())});
  }

  void pointer_is_a_hand_over_the_link_only() {
    Program program;
    QCOMPARE(program.dialog->StaticText1->cursor().shape(), Qt::PointingHandCursor);
    // A widget without a cursor of its own shows its parent's, so a hand set on the dialog by
    // mistake would turn up on these as well.
    for (QWidget* other :
         {static_cast<QWidget*>(program.dialog), static_cast<QWidget*>(program.dialog->lblMain),
          static_cast<QWidget*>(program.dialog->btnOk)}) {
      QCOMPARE(other->cursor().shape(), Qt::ArrowCursor);
    }
  }

  void only_web_addresses_are_handed_to_the_desktop() {
    const struct {
      QString address;
      bool web;
    } rows[] = {
        {"https://pelk.example.org/", true},
        {"http://example.org/a?b=c", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"https://", false},
        {"", false},
    };
    // The scheme is matched without regard to case, and a scheme with no host after it does not
    // count as a web address.
    for (const auto& row : rows)
      QVERIFY2(IsWebAddress(row.address) == row.web, qPrintable(row.address));

    // Schemes that must be refused are caught too: an address passed on by mistake would then land
    // in opened_ and fail the comparison, and no desktop program would start.
    for (const char* scheme : {"file", "mailto", "https"}) {
      QDesktopServices::setUrlHandler(scheme, this, "openUrl");
    }
    OpenWebAddress("file:///etc/passwd");
    OpenWebAddress("mailto:someone@example.org");
    OpenWebAddress("https://example.org/");
    for (const char* scheme : {"file", "mailto", "https"})
      QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(opened_, QList<QUrl>{QUrl("https://example.org/")});
  }

 private:
  // The addresses openUrl received during the current test, in order of arrival.
  QList<QUrl> opened_;
};

}  // namespace

PELK_UI_SUITE(VersionDialog);

}  // namespace pelk::test

#include "version_dialog_test.moc"
