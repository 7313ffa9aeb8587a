#include "unitMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <exception>
#include <optional>

#include "clipboard.h"
#include "colors.h"
#include "error_box.h"
#include "fonts.h"
#include "key_map.h"
#include "typed_characters.h"
#include "unitVersion.h"
#include "vcl/panel.h"
#include "vcl/speed_button.h"
#include "vcl/static_text.h"

namespace pelk {
namespace {

QColor ColorOf(CaptionColor color) {
  switch (color) {
    case CaptionColor::Teal:
      return clTeal;
    case CaptionColor::Navy:
      return clNavy;
    case CaptionColor::Maroon:
      return clMaroon;
  }
  return clBlack;
}

// The window font: letter labels, digit buttons and the point.
QFont WindowFont() { return MakeFont(kGothic, 12, {.bold = true}); }
QFont DisplayFont() { return MakeFont(kGothic, 15); }

struct DisplayLayout {
  const char* panel;
  QRect panelGeometry;
  QColor panelColor;
  const char* letterName;
  const char* letter;
  QRect letterGeometry;
  const char* displayName;
  QRect displayGeometry;
  const char* description;
};

// T at the top, X at the bottom, HEX right of X. Geometry of the labels is
// relative to the panel's client area.
const DisplayLayout kDisplays[] = {
    {"Panel4",
     {7, 4, 153, 26},
     clBtnFace,
     "Label4",
     "T",
     {2, 9, 7, 12},
     "lblStack4",
     {16, 6, 132, 13},
     "stack level T"},
    {"Panel3",
     {7, 30, 153, 26},
     clBtnFace,
     "Label3",
     "Z",
     {2, 9, 7, 12},
     "lblStack3",
     {16, 6, 132, 13},
     "stack level Z"},
    {"Panel2",
     {7, 56, 153, 26},
     clBtnFace,
     "Label2",
     "Y",
     {2, 9, 7, 12},
     "lblStack2",
     {16, 5, 132, 15},
     "stack level Y"},
    {"Panel1",
     {7, 82, 153, 27},
     clWhite,
     "Label1",
     "X",
     {2, 9, 7, 12},
     "lblDecimal",
     {16, 6, 132, 13},
     "X register"},
    {"Panel5",
     {160, 82, 138, 27},
     clWhite,
     "Label5",
     "HEX",
     {2, 9, 21, 12},
     "lblHex",
     {27, 6, 103, 13},
     "X in hexadecimal"},
};

}  // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      clipboardWriter_(ClipboardSetAsText) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Pelk"));
  setFont(WindowFont());
  setAttribute(Qt::WA_QuitOnClose);

  CreateMenu();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  CreateDisplays(client);
  CreateButtons(client);
  // Fixed single border: the window keeps the size of its contents.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The window itself holds the keyboard focus. The menu bar, activated
  // from the keyboard, hands the focus back to it when it is left; with no
  // holder to return to, the bar would keep the keyboard for good.
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
  client->installEventFilter(this);
  MainMenu1->installEventFilter(this);
  for (QWidget* control : client->findChildren<QWidget*>()) control->installEventFilter(this);
  UpdateLabels();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Menus use the desktop's plain menu font, not the bold window font.
  MainMenu1->setFont(MakeFont(kPGothic, 12));
  mnuFile = MainMenu1->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFile->setFont(MakeFont(kPGothic, 12));
  mnuFile3 = mnuFile->addAction(QStringLiteral("クリップボードにコピー(&C)"));
  mnuFile3->setObjectName(QStringLiteral("mnuFile3"));
  mnuFile2 = mnuFile->addAction(QStringLiteral("バージョン情報(&V)"));
  mnuFile2->setObjectName(QStringLiteral("mnuFile2"));
  mnuFile1 = mnuFile->addAction(QStringLiteral("終了(&X)"));
  mnuFile1->setObjectName(QStringLiteral("mnuFile1"));
  connect(mnuFile3, &QAction::triggered, this,
          [this] { RunGuarded([this] { mnuFile3Click(mnuFile3); }); });
  connect(mnuFile2, &QAction::triggered, this,
          [this] { RunGuarded([this] { mnuFile2Click(mnuFile2); }); });
  connect(mnuFile1, &QAction::triggered, this,
          [this] { RunGuarded([this] { mnuFile1Click(mnuFile1); }); });
  setMenuBar(MainMenu1);
}

void TfrmMain::CreateDisplays(QWidget* client) {
  std::array<QLabel**, 5> targets{&lblStack4, &lblStack3, &lblStack2, &lblDecimal, &lblHex};
  for (std::size_t i = 0; i < std::size(kDisplays); ++i) {
    const DisplayLayout& layout = kDisplays[i];
    auto* panel = new TPanel(client, layout.panelColor);
    panel->setObjectName(QString::fromLatin1(layout.panel));
    panel->setGeometry(layout.panelGeometry);
    MakeStaticText(panel->ClientArea(),
                   {layout.letterName, QString::fromLatin1(layout.letter), layout.letterGeometry,
                    WindowFont(), clTeal, layout.panelColor});
    QLabel* display = MakeStaticText(
        panel->ClientArea(), {layout.displayName, QString(), layout.displayGeometry, DisplayFont(),
                              clBlack, layout.panelColor, Qt::AlignRight | Qt::AlignTop});
    display->setAccessibleDescription(QString::fromLatin1(layout.description));
    *targets[i] = display;
  }
}

void TfrmMain::CreateButtons(QWidget* client) {
  const QFont captionFont = WindowFont();
  for (const ButtonDefinition& definition : MainButtons()) {
    auto* button = new TSpeedButton(client);
    button->setObjectName(QString::fromLatin1(definition.name));
    button->setText(QString::fromUtf8(definition.caption));
    button->setGeometry(definition.left, definition.top, definition.width, definition.height);
    button->setFont(captionFont);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ColorOf(definition.color));
    button->setPalette(palette);
    button->setAccessibleName(QString::fromLatin1(definition.accessibleName));
    if (InfoOf(definition.command).digit >= 0) {
      connect(button, &TSpeedButton::clicked, this,
              [this, button] { RunGuarded([this, button] { btnNumericClick(button); }); });
    } else {
      connect(button, &TSpeedButton::clicked, this,
              [this, button] { RunGuarded([this, button] { btnClick(button); }); });
    }
    buttons_.emplace_back(button, &definition);
  }
}

const ButtonDefinition* TfrmMain::DefinitionOf(const QObject* sender) const {
  for (const auto& [button, definition] : buttons_) {
    if (button == sender) return definition;
  }
  return nullptr;
}

void TfrmMain::btnNumericClick(QObject* Sender) {
  const ButtonDefinition* definition = DefinitionOf(Sender);
  if (!definition || InfoOf(definition->command).digit < 0) return;
  RunCommand(definition->command);
}

void TfrmMain::btnClick(QObject* Sender) {
  const ButtonDefinition* definition = DefinitionOf(Sender);
  if (!definition || InfoOf(definition->command).digit >= 0) return;
  RunCommand(definition->command);
}

void TfrmMain::FormKeyPress(QObject*, char16_t Key) {
  if (const std::optional<CommandId> command = CommandOfCharacter(Key)) RunCommand(*command);
}

bool TfrmMain::MenuHasKeyboard() const {
  // An open menu passes the keys it does not use on to the menu bar, and
  // the bar, activated by Alt, passes them on to this window: neither kind
  // is typed into the calculator.
  return QApplication::activePopupWidget() != nullptr ||
         (MainMenu1->hasFocus() && MainMenu1->activeAction() != nullptr);
}

bool TfrmMain::MenuBarLeftWithFocus() const {
  // An active bar always highlights an item. Left with no holder of the
  // focus to hand it back to (as after a menu opened by the mouse and
  // closed by Esc, or an item chosen from a menu reopened while the bar was
  // active), the bar keeps the focus with nothing highlighted, and would
  // take Esc and plain letters as its own for good.
  return MainMenu1->hasFocus() && MainMenu1->activeAction() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
  // Every character reaches the key map, one at a time, whichever button
  // was clicked last: no control here can hold the focus.
  if (!MenuHasKeyboard()) {
    const QString text = TypedCharacters(event->key(), event->modifiers(), event->text());
    RunGuarded([this, &text] {
      for (QChar character : text) FormKeyPress(this, character.unicode());
    });
  }
  QMainWindow::keyPressEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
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

bool TfrmMain::focusNextPrevChild(bool) { return false; }

void TfrmMain::RunCommand(CommandId command) {
  RunCommand([command](TCalcEngine& engine) { Execute(engine, command); });
}

void TfrmMain::RunCommand(const std::function<void(TCalcEngine&)>& command) {
  const std::optional<QString> failure = FailureOf([&] { command(engine_); });
  UpdateLabels();
  if (failure) ShowErrorBox(*failure);
}

void TfrmMain::UpdateLabels() {
  lblDecimal->setText(QString::fromStdString(engine_.DisplayText[0]));
  lblStack2->setText(QString::fromStdString(engine_.DisplayText[1]));
  lblStack3->setText(QString::fromStdString(engine_.DisplayText[2]));
  lblStack4->setText(QString::fromStdString(engine_.DisplayText[3]));
  lblHex->setText(QString::fromStdString(engine_.HexText));
}

void TfrmMain::mnuFile3Click(QObject*) {
  clipboardWriter_(QString::fromStdString(engine_.XText()));
}

void TfrmMain::mnuFile2Click(QObject*) {
  if (frmVersion_) frmVersion_->ShowModal();
}

void TfrmMain::mnuFile1Click(QObject*) { QCoreApplication::exit(0); }

}  // namespace pelk
