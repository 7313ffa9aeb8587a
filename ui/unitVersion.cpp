/*
 * Builds a fixed-size modal dialog from static texts, a picture and an OK button, placed by the
 * rectangles below. The constructor creates the controls once as children of the dialog, which
 * therefore deletes them, and ShowModal can then run it repeatedly. Mouse events on StaticText1
 * pass through eventFilter, which turns a press and release into a call of StaticText1Click; the
 * button reaches btnOkClick through its clicked signal. Both handlers run inside RunGuarded.
 */
#include "unitVersion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app_icon.h"
#include "build_config.h"
#include "colors.h"
#include "error_box.h"
#include "fonts.h"
#include "home_page.h"
#include "vcl/form.h"
#include "vcl/static_text.h"

namespace pelk {
namespace {

// Where the controls sit in the client area, in pixels at 96 dpi. A zero
// width or height of a static text fits that side to its text.
constexpr QRect kImage1{208, 22, 30, 33};
constexpr QRect kLblMain{26, 26, 0, 0};
constexpr QRect kLblVer{109, 35, 75, 19};
constexpr QRect kLblCopy{3, 70, 0, 19};
constexpr QRect kStaticText1{7, 100, 0, 17};
constexpr QRect kBtnOk{198, 116, 65, 26};

}  // namespace

// CustomizeWindowHint turns off the default title bar hints, so the frame gets just the ones
// listed here.
TfrmVersion::TfrmVersion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmVersion"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  setFixedSize(kClientWidth, kClientHeight);
  setSizeGripEnabled(false);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(AppIconPixmap());
  Image1->setGeometry(kImage1);

  const QFont times = MakeFont(kTimes, 24, {.bold = true});
  lblMain = MakeStaticText(this, {"lblMain", QStringLiteral("Pelk"), kLblMain, times, clTeal, {}});
  lblVer = MakeStaticText(this, {"lblVer",
                                 QStringLiteral("Version " PELK_VERSION_TEXT),
                                 kLblVer,
                                 MakeFont(kTimes, 13, {.bold = true}),
                                 clTeal,
                                 {}});
  lblCopy = MakeStaticText(this, {"lblCopy",
                                  QStringLiteral(PELK_COPYRIGHT_NOTICE),
                                  kLblCopy,
                                  MakeFont(kTimes, 12, {.italic = true}),
                                  clBlack,
                                  {}});
  StaticText1 = MakeStaticText(this, {"StaticText1",
                                      HomePageAddress(),
                                      kStaticText1,
                                      MakeFont(kTerminal, 13, {.underline = true}),
                                      clBlue,
                                      {}});
  StaticText1->setCursor(Qt::PointingHandCursor);
  StaticText1->setAccessibleDescription(QStringLiteral("home page link"));
  // QLabel has no clicked signal, so the dialog watches the label's mouse events itself.
  StaticText1->installEventFilter(this);

  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(kBtnOk);
  btnOk->setFont(MakeFont(kPGothic, 13));
  // Enter and Space press OK because it has the focus, not as a default.
  btnOk->setDefault(false);
  btnOk->setFocusPolicy(Qt::StrongFocus);
  connect(btnOk, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { btnOkClick(btnOk); }); });
  // Focus given to the dialog itself goes on to the button, where Enter and Space work.
  setFocusProxy(btnOk);
}

// Centres the dialog on the first call only, so that later calls leave it where the user moved it.
// The focus is set again on each call.
int TfrmVersion::ShowModal() {
  if (!shownBefore_) {
    CentreOnScreen(this);
    shownBefore_ = true;
  }
  btnOk->setFocus();
  return ExecModal(*this);
}

void TfrmVersion::btnOkClick(QObject*) { done(QDialog::Accepted); }

void TfrmVersion::StaticText1Click(QObject*) {
  OpenWebAddress(HomePageAddress());
  // Let the dialog repaint while the browser starts.
  QCoreApplication::processEvents();
}

// QDialog would reject the dialog on a plain Esc, so the key is accepted before the base class
// sees it.
void TfrmVersion::keyPressEvent(QKeyEvent* event) {
  // Esc does nothing here; the close box closes the dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Qt sends the second press of a quick pair as a double click, so both types arm linkPressed_.
// Pressing the right button while the left is held disarms it, and the left release then opens
// nothing.
bool TfrmVersion::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StaticText1) {
    // A click: the left button pressed and released on the link.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      linkPressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The label keeps receiving the mouse while a button is held, so a release can arrive from
      // outside its rectangle; that one doesn't count.
      const bool click = linkPressed_ && mouse->button() == Qt::LeftButton &&
                         StaticText1->rect().contains(mouse->position().toPoint());
      // Cleared before the handler runs, because StaticText1Click processes pending events and can
      // re-enter this filter.
      linkPressed_ = false;
      if (click) RunGuarded([this] { StaticText1Click(StaticText1); });
      return click;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pelk
