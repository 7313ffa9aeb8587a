#include "version_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app_icon.h"
#include "dialog_speech.h"
#include "model/spoken.h"
#include "model/version_layout.h"
#include "qt/colors.h"
#include "qt/fonts.h"
#include "vcl/form.h"
#include "vcl/static_text.h"

namespace pelk {
namespace {

// A control of the window model's version dialog: where it sits in the
// client area (a zero width or height of a static text fits that side to
// its text), its text, font and colour.
using model::VersionControlName;

QRect GeometryOf(VersionControlName name) {
  const model::Rect rect = model::VersionControl(name).rect;
  return QRect(rect.left, rect.top, rect.width, rect.height);
}

StaticTextLayout StaticTextOf(VersionControlName name) {
  const model::DialogControl& control = model::VersionControl(name);
  return {FromUtf8(control.name), FromUtf8(control.text),  GeometryOf(name),
          MakeFont(control.font), ToQColor(control.color), {}};
}

// The key alone: the model decides what modifiers held with it change.
model::DialogKey DialogKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return model::DialogKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return model::DialogKey::Enter;
    case Qt::Key_Space:
      return model::DialogKey::Space;
    default:
      return model::DialogKey::Other;
  }
}

}  // namespace

VersionDialog::VersionDialog(model::TfrmVersion& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(form) {
  setObjectName(QStringLiteral("frmVersion"));
  setWindowTitle(FromUtf8(model::kVersionCaption));
  setFixedSize(kClientWidth, kClientHeight);
  setSizeGripEnabled(false);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(AppIconPixmap());
  Image1->setGeometry(GeometryOf(VersionControlName::Image1));

  lblMain = MakeStaticText(this, StaticTextOf(VersionControlName::lblMain));
  lblVer = MakeStaticText(this, StaticTextOf(VersionControlName::lblVer));
  lblCopy = MakeStaticText(this, StaticTextOf(VersionControlName::lblCopy));
  StaticTextLayout link = StaticTextOf(VersionControlName::StaticText1);
  link.text = FromUtf8(form_.HomePageAddress());
  StaticText1 = MakeStaticText(this, link);
  StaticText1->setCursor(Qt::PointingHandCursor);
  StaticText1->setAccessibleDescription(FromUtf8(model::kLinkDescription.text));
  StaticText1->installEventFilter(this);

  const model::DialogControl& ok = model::VersionControl(VersionControlName::btnOk);
  btnOk = new QPushButton(FromUtf8(ok.text), this);
  btnOk->setObjectName(FromUtf8(ok.name));
  btnOk->setGeometry(GeometryOf(VersionControlName::btnOk));
  btnOk->setFont(MakeFont(ok.font));
  // Enter and Space press OK because it has the focus, not as a default.
  btnOk->setDefault(false);
  btnOk->setFocusPolicy(Qt::StrongFocus);
  connect(btnOk, &QPushButton::clicked, this, [this] { form_.OkClicked(); });
  setFocusProxy(btnOk);
  SpeakTextsAsDescription(*this, {lblMain, lblVer, lblCopy, StaticText1},
                          FromUtf8(model::VersionDialogSpoken(form_.HomePageAddress())));
}

void VersionDialog::ShowModal(bool centre) {
  if (centre) CentreOnScreen(this);
  btnOk->setFocus();
  ExecModal(*this);
}

void VersionDialog::reject() {
  // The close box, the system menu and Alt+F4: the model decides.
  form_.CloseRequested();
}

void VersionDialog::keyPressEvent(QKeyEvent* event) {
  if (form_.SwallowsKey(DialogKeyOf(*event))) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool VersionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StaticText1) {
    // A click: the left button pressed and released on the link.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      linkPressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool click = linkPressed_ && mouse->button() == Qt::LeftButton &&
                         StaticText1->rect().contains(mouse->position().toPoint());
      linkPressed_ = false;
      if (click) form_.LinkClicked();
      return click;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pelk
