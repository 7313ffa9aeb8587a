#include "main_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QUrl>

#include "client_area.h"
#include "clipboard.h"
#include "error_box.h"
#include "model/spoken.h"
#include "qt/colors.h"
#include "qt/fonts.h"
#include "vcl/form.h"
#include "vcl/panel.h"
#include "vcl/speed_button.h"
#include "vcl/static_text.h"
#include "version_dialog.h"

namespace pelk {
namespace {

// The window font: letter labels, digit buttons and the point.
QFont WindowFont() { return MakeFont(model::kWindowFont); }
QFont DisplayFont() { return MakeFont(model::kDisplayFont); }

QRect ToQRect(const model::Rect& rect) {
  return QRect(rect.left, rect.top, rect.width, rect.height);
}

// The key itself, as the window model's typed-character rule names it.
char KeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char>('A' + (key - Qt::Key_A));
  switch (key) {
    case Qt::Key_BracketLeft:
      return '[';
    case Qt::Key_Backslash:
      return '\\';
    case Qt::Key_BracketRight:
      return ']';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    case Qt::Key_Backspace:
      return '\b';
    default:
      return 0;
  }
}

model::HeldModifiers HeldModifiers(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  return {.alt = modifiers.testFlag(Qt::AltModifier),
          .control = modifiers.testFlag(Qt::ControlModifier),
          .logo = modifiers.testFlag(Qt::MetaModifier)};
}

}  // namespace

MainWindow::MainWindow(std::string_view homePageAddress, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      form_(*this, homePageAddress),
      clipboardWriter_(ClipboardSetAsText) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(FromUtf8(model::kMainCaption));
  setFont(WindowFont());
  setAttribute(Qt::WA_QuitOnClose);

  CreateMenu();
  auto* client = new ClientArea(this);
  clientArea_ = client;
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(model::kMainClientWidth, model::kMainClientHeight);
  setCentralWidget(client);
  CreateDisplays(client);
  client->SetResultDisplay(lblDecimal);
  CreateButtons(client);
  // Fixed single border: the window keeps the size of its contents.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The window itself holds the keyboard focus, through its client area,
  // where a screen reader hears the results. The menu bar, activated from
  // the keyboard, hands the focus back to it when it is left; with no
  // holder to return to, the bar would keep the keyboard for good.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(client);
  setFocus(Qt::OtherFocusReason);
  client->installEventFilter(this);
  MainMenu1->installEventFilter(this);
  for (QWidget* control : client->findChildren<QWidget*>()) control->installEventFilter(this);
  form_.UpdateLabels();
  dialog_ = new VersionDialog(form_.frmVersion, this);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(FromUtf8(model::kMenuBarName));
  MainMenu1->setFont(MakeFont(model::kMenuFont));
  mnuFile = MainMenu1->addMenu(FromUtf8(model::kFileMenu.caption));
  mnuFile->setObjectName(FromUtf8(model::kFileMenu.name));
  mnuFile->setFont(MakeFont(model::kMenuFont));
  for (const model::MenuItem& item : form_.MenuItems()) {
    QAction* action = mnuFile->addAction(FromUtf8(item.caption));
    action->setObjectName(FromUtf8(item.name));
    action->setEnabled(item.enabled);
    switch (item.action) {
      case model::MenuAction::CopyX:
        mnuFile3 = action;
        break;
      case model::MenuAction::ShowVersion:
        mnuFile2 = action;
        break;
      case model::MenuAction::Exit:
        mnuFile1 = action;
        break;
    }
    connect(action, &QAction::triggered, this,
            [this, chosen = item.action] { form_.MenuItemClicked(chosen); });
  }
  setMenuBar(MainMenu1);
}

void MainWindow::CreateDisplays(QWidget* client) {
  for (const model::DisplayPanel& layout : model::DisplayPanels()) {
    const QColor color = ToQColor(layout.color);
    auto* panel = new TPanel(client, color);
    panel->setObjectName(FromUtf8(layout.panelName));
    panel->setGeometry(ToQRect(layout.panel));
    QLabel* letter =
        MakeStaticText(panel->ClientArea(), {FromUtf8(layout.letterName), FromUtf8(layout.letter),
                                             ToQRect(layout.letterRect), WindowFont(),
                                             ToQColor(model::kLetterColor), color});
    QLabel* display = MakeStaticText(
        panel->ClientArea(),
        {FromUtf8(layout.displayName), QString(), ToQRect(layout.displayRect), DisplayFont(),
         ToQColor(model::kDisplayTextColor), color, Qt::AlignRight | Qt::AlignTop});
    // The letter names its display for a screen reader, which reads the
    // display's text beside it and its description after.
    const model::DisplaySpeech speech = model::SpeechOf(layout.display);
    letter->setAccessibleName(FromUtf8(speech.name.text));
    letter->setBuddy(display);
    display->setAccessibleDescription(FromUtf8(speech.description.text));
    displays_[static_cast<std::size_t>(layout.display)] = display;
  }
  lblDecimal = displays_[std::size_t(model::Display::X)];
  lblStack2 = displays_[std::size_t(model::Display::Y)];
  lblStack3 = displays_[std::size_t(model::Display::Z)];
  lblStack4 = displays_[std::size_t(model::Display::T)];
  lblHex = displays_[std::size_t(model::Display::Hex)];
}

void MainWindow::CreateButtons(QWidget* client) {
  const QFont captionFont = WindowFont();
  for (const model::ButtonDefinition& definition : model::MainButtons()) {
    auto* button = new TSpeedButton(client);
    button->setObjectName(QString::fromLatin1(definition.name));
    button->setText(QString::fromUtf8(definition.caption));
    button->setGeometry(definition.left, definition.top, definition.width, definition.height);
    button->setFont(captionFont);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ToQColor(model::RgbOf(definition.color)));
    button->setPalette(palette);
    button->setAccessibleName(QString::fromLatin1(definition.accessibleName));
    connect(button, &TSpeedButton::clicked, this,
            [this, &definition] { form_.ButtonClicked(definition); });
  }
}

bool MainWindow::MenuHasKeyboard() const {
  // An open menu passes the keys it does not use on to the menu bar, and
  // the bar, activated by Alt, passes them on to this window: neither kind
  // is typed into the calculator.
  return QApplication::activePopupWidget() != nullptr ||
         (MainMenu1->hasFocus() && MainMenu1->activeAction() != nullptr);
}

bool MainWindow::MenuBarLeftWithFocus() const {
  // An active bar always highlights an item. Left with no holder of the
  // focus to hand it back to (as after a menu opened by the mouse and
  // closed by Esc, or an item chosen from a menu reopened while the bar was
  // active), the bar keeps the focus with nothing highlighted, and would
  // take Esc and plain letters as its own for good.
  return MainMenu1->hasFocus() && MainMenu1->activeAction() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Every character reaches the key map, one at a time, whichever button
  // was clicked last: no control here can hold the focus.
  // A key the key map took is the calculator's; any other goes on.
  if (!MenuHasKeyboard() && form_.KeyPressed(HeldModifiers(*event), KeyOf(event->key()),
                                             event->text().toStdU16String())) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Checked before the bar sees any event, so that a pointer resting on the
  // bar cannot highlight an item of a bar that has already been left.
  if (watched == MainMenu1 && !returningFocus_ && MenuBarLeftWithFocus()) {
    {
      // Moving the focus sends the bar events of its own.
      const QScopedValueRollback<bool> returning(returningFocus_, true);
      setFocus(Qt::MenuBarFocusReason);
    }
    if (event->type() == QEvent::KeyPress) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  // A click anywhere in the client area leaves a menu bar activated from
  // the keyboard, as a click outside a menu does; the click itself counts.
  if (event->type() == QEvent::MouseButtonPress && MainMenu1->hasFocus()) {
    setFocus(Qt::MouseFocusReason);
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::focusNextPrevChild(bool) { return false; }

void MainWindow::ShowDisplays(const model::DisplayTexts& texts) {
  for (std::size_t d = 0; d < displays_.size(); ++d) displays_[d]->setText(FromUtf8(texts[d]));
}

void MainWindow::Announce(std::string_view text) { clientArea_->AnnounceResult(FromUtf8(text)); }

void MainWindow::ShowErrorBox(std::string_view title, std::string_view text) {
  ExecModal(*MakeErrorBox(FromUtf8(title), FromUtf8(text)));
}

bool MainWindow::SetClipboardText(std::string_view text) {
  return clipboardWriter_(FromUtf8(text));
}

void MainWindow::ShowVersionDialog(bool centre) { dialog_->ShowModal(centre); }

void MainWindow::EndVersionDialog() { dialog_->done(form_.frmVersion.ModalResult()); }

void MainWindow::OpenAddress(std::string_view address) {
  QDesktopServices::openUrl(QUrl(FromUtf8(address), QUrl::StrictMode));
}

void MainWindow::ProcessMessages() { QCoreApplication::processEvents(); }

void MainWindow::Terminate() { QCoreApplication::exit(0); }

}  // namespace pelk
