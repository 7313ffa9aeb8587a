// The version dialog: layout, where it shows, its keys and its link.

#include "version_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include "qt/fonts.h"
#include "ui_test_support.h"

namespace pelk::test {
namespace {

const QColor kTeal(0, 128, 128), kBlack(0, 0, 0), kBlue(0, 0, 255);

// The copyright line of the project's LICENSE, which the notice repeats.
QString LicenceCopyrightLine() {
  // Gives an empty string when the file cannot be opened or has no such line; the layout test
  // checks for that separately.
  QFile licence(QStringLiteral(PELK_LICENSE_PATH));
  if (!licence.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!licence.atEnd()) {
    const QString line = QString::fromUtf8(licence.readLine()).trimmed();
    if (line.startsWith(QStringLiteral("Copyright "))) return line;
  }
  return {};
}

using Dialog = ::pelk::VersionDialog;

// The main window with its dialog, as the program has them.
struct Program {
  // Declaration order counts: shown must be built before dialog, which is fetched from its form.
  explicit Program(std::string_view homePageAddress = model::HomePageAddress())
      : shown(homePageAddress), dialog(shown.form.frmVersion()) {}
  ShownMainWindow shown;
  Dialog* dialog;
};

// Only the pointer is passed on, so the text is read up to its terminating zero.
QString BuildsHomePage() { return QString::fromUtf8(model::HomePageAddress().data()); }

// Stands in for the desktop's browser.
class Browser : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // QDesktopServices finds this slot by name at run time, so a new name also has to go into each
  // setUrlHandler call.
  void openUrl(const QUrl& url) { opened.append(url); }
};

// The fixture's name hides pelk::VersionDialog in this namespace, which is why the tests say
// Dialog for the real class. Each test gets a fresh fixture, so browser_ starts with an empty
// list.
class VersionDialog : public testing::Test {
 protected:
  Browser browser_;
};

TEST_F(VersionDialog, ControlsMatchTheLayoutTable) {
  Program program;
  Dialog& dialog = *program.dialog;
  EXPECT_EQ(dialog.size(), QSize(274, 151));
  // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_FALSE(dialog.windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

  EXPECT_EQ(dialog.Image1->geometry(), QRect(208, 22, 30, 33));
  // The picture is two pixels wider than its 30x33 label and one pixel shorter. Aligned to the top
  // left, it loses its two rightmost columns and leaves one row free below.
  EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(dialog.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);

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
       BuildsHomePage(),
       kTerminal,
       13,
       false,
       false,
       true,
       kBlue},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(qPrintable(row.label->objectName()));
    EXPECT_EQ(row.label->pos(), row.position);
    // A zero in the table stands for the label's own size hint, so lblMain is checked against the
    // space its text needs, while lblVer has to be exactly 19 high and 75 wide.
    EXPECT_EQ(row.label->height(), row.height ? row.height : row.label->sizeHint().height());
    EXPECT_EQ(row.label->width(), row.width ? row.width : row.label->sizeHint().width());
    EXPECT_EQ(row.label->text(), row.text);
    EXPECT_EQ(row.label->font().family(), row.family);
    EXPECT_EQ(row.label->font().pixelSize(), row.pixelSize);
    EXPECT_EQ(row.label->font().bold(), row.bold);
    EXPECT_EQ(row.label->font().italic(), row.italic);
    EXPECT_EQ(row.label->font().underline(), row.underline);
    EXPECT_EQ(row.label->palette().color(QPalette::WindowText), row.color);
    EXPECT_EQ(row.label->focusPolicy(), Qt::NoFocus);
  }
  // Without this, an unreadable licence and an empty label would agree with each other and pass.
  EXPECT_FALSE(LicenceCopyrightLine().isEmpty());
  // right() is the last column inside the label, and the dialog's columns run from 0 to 273.
  EXPECT_LT(dialog.lblCopy->geometry().right(), 274);
  // The link stays left of the OK button.
  EXPECT_LT(dialog.StaticText1->geometry().right(), 198);

  EXPECT_EQ(dialog.btnOk->geometry(), QRect(198, 116, 65, 26));
  EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.btnOk->font().family(), kPGothic);
  EXPECT_EQ(dialog.btnOk->font().pixelSize(), 13);
  EXPECT_FALSE(dialog.btnOk->font().bold());
  EXPECT_FALSE(dialog.btnOk->isDefault());
}

TEST_F(VersionDialog, ShowsCentredFirstThenWhereItWasLeft) {
  Program program;
  Dialog& dialog = *program.dialog;
  QPoint first;
  bool focused = false;
  {
    // The handler runs inside trigger(), while the dialog is up. It has to close the dialog
    // itself, or trigger() would not return.
    ModalHandler handler([&](QWidget* modal) {
      first = modal->frameGeometry().topLeft();
      focused = QApplication::focusWidget() == dialog.btnOk;
      // Somewhere other than the centre, so that the second showing can tell a remembered place
      // from a newly centred one.
      modal->move(10, 20);
      dialog.btnOk->click();
    });
    program.shown.form.mnuFile2->trigger();
    ASSERT_TRUE(handler.Seen());
  }
  const QRect screen = dialog.screen()->geometry();
  // The frame, title bar included, is what gets centred. On a screen 800 wide, a frame of 274
  // would start at (800 - 274) / 2 = 263; a frame larger than the screen starts at 0.
  const QSize frame = dialog.frameGeometry().size();
  EXPECT_EQ(first, QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                          std::max(0, (screen.height() - frame.height()) / 2)));
  EXPECT_TRUE(focused);
  EXPECT_FALSE(dialog.isVisible());

  QPoint second;
  ModalHandler handler([&](QWidget* modal) {
    second = modal->pos();
    // Overwrites the first result, so the focus is checked afresh for the second showing.
    focused = QApplication::focusWidget() == dialog.btnOk;
    dialog.btnOk->click();
  });
  program.shown.form.mnuFile2->trigger();
  EXPECT_EQ(second, QPoint(10, 20));
  EXPECT_TRUE(focused);
}

TEST_F(VersionDialog, EnterAndSpaceCloseItAndEscDoesNot) {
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
    // Gives the engine a state other than its initial one, so that a key leaking through to the
    // main window or a reset would show in the comparison.
    Type(&program.shown.form, u"12");
    const std::string before = StateOf(program.shown.form.Engine());
    bool stillOpen = false;
    ModalHandler handler([&](QWidget* modal) {
      Key(modal, row.key, row.text, row.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      stillOpen = modal->isVisible();
      // Esc leaves the dialog open, so the button ends the modal loop; otherwise trigger() would
      // never come back.
      if (stillOpen) program.dialog->btnOk->click();
    });
    program.shown.form.mnuFile2->trigger();
    ASSERT_TRUE(handler.Seen());
    EXPECT_EQ(stillOpen, !row.closes) << qPrintable(row.text);
    EXPECT_EQ(StateOf(program.shown.form.Engine()), before);
    // The main window must be active again before this round's windows are destroyed and the next
    // round shows its own.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.shown.form));
  }
}

TEST_F(VersionDialog, CloseBoxClosesIt) {
  Program program;
  ModalHandler handler([](QWidget* modal) { modal->close(); });
  program.shown.form.mnuFile2->trigger();
  ASSERT_TRUE(handler.Seen());
  EXPECT_FALSE(program.dialog->isVisible());
}

TEST_F(VersionDialog, MainWindowTakesNoInputWhileItShows) {
  Program program;
  ModalHandler handler([&](QWidget* modal) {
    EXPECT_EQ(QApplication::activeModalWidget(), static_cast<QWidget*>(program.dialog));
    // Both inputs are aimed at the main window on purpose. If either got past the modal dialog,
    // the display would no longer read "0." at the end.
    Key(&program.shown.form, Qt::Key_7, "7");
    Click(program.shown.form.findChild<QWidget*>("btn_8"));
    program.dialog->btnOk->click();
    (void)modal;
  });
  program.shown.form.mnuFile2->trigger();
  ASSERT_TRUE(handler.Seen());
  EXPECT_EQ(program.shown.form.lblDecimal->text(), QStringLiteral("0."));
}

TEST_F(VersionDialog, LinkOpensTheHomePageAndTheDialogStays) {
  // Registered before the click, so that the address lands in browser_ instead of starting a real
  // browser. Both schemes are covered because the build's address may use either.
  QDesktopServices::setUrlHandler("https", &browser_, "openUrl");
  QDesktopServices::setUrlHandler("http", &browser_, "openUrl");
  Program program;
  bool stillOpen = false;
  ModalHandler handler([&](QWidget*) {
    // The right button must do nothing: the list compared at the end holds a single address, the
    // one from the left click.
    Click(program.dialog->StaticText1, Qt::RightButton);
    Click(program.dialog->StaticText1);
    stillOpen = program.dialog->isVisible();
    program.dialog->btnOk->click();
  });
  program.shown.form.mnuFile2->trigger();
  // The handlers are global to the application and point at browser_, which dies with this
  // fixture, so they are removed before the checks.
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("http");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(browser_.opened, QList<QUrl>{QUrl(BuildsHomePage())});
}

TEST_F(VersionDialog, PointerIsAHandOverTheLinkOnly) {
  Program program;
  EXPECT_EQ(program.dialog->StaticText1->cursor().shape(), Qt::PointingHandCursor);
  for (QWidget* other :
       {static_cast<QWidget*>(program.dialog), static_cast<QWidget*>(program.dialog->lblMain),
        static_cast<QWidget*>(program.dialog->btnOk)}) {
    // The arrow is what a widget reports when neither it nor a parent has set a cursor, so this
    // also shows that the link's hand is not set on the whole dialog.
    EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor);
  }
}

TEST_F(VersionDialog, ALinkToAnythingButAWebAddressOpensNothing) {
  const struct {
    QString address;
    bool opened;
  } rows[] = {
      {"https://example.org/", true},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.org", false},
  };
  // The refused schemes get a handler too: an attempt to open one would then be recorded and fail
  // the test, rather than go unnoticed or start another program.
  for (const char* scheme : {"file", "mailto", "https"}) {
    QDesktopServices::setUrlHandler(scheme, &browser_, "openUrl");
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(qPrintable(row.address));
    // All rows share one browser_, so the address opened by an earlier row has to go first.
    browser_.opened.clear();
    Program program(row.address.toStdString());
    // The label shows the address even when a click on it is refused.
    EXPECT_EQ(program.dialog->StaticText1->text(), row.address);
    ModalHandler handler([&](QWidget*) {
      Click(program.dialog->StaticText1);
      program.dialog->btnOk->click();
    });
    program.shown.form.mnuFile2->trigger();
    ASSERT_TRUE(handler.Seen());
    EXPECT_EQ(browser_.opened, row.opened ? QList<QUrl>{QUrl(row.address)} : QList<QUrl>{});
  }
  for (const char* scheme : {"file", "mailto", "https"}) QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace
}  // namespace pelk::test

#include "version_dialog_test.moc"
