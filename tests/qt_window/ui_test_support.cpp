/*
 * Drives the calculator window with synthetic input and runs the same characters directly on an
 * engine, so that a test can compare the two. One key table feeds both routes: Type turns a
 * character into a key press on the window's native handle, TypeOnEngine turns it into a command.
 * Clicks and keys need a window that has been shown, which ShownMainWindow sees to. A ModalHandler
 * has to exist before the call that opens a modal box, because its timer does its work while that
 * call is still blocked.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <map>

#include "button_table.h"
#include "model/command_run.h"
#include "replay_core.h"

namespace pelk::test {

namespace {

using enum CommandId;
const QColor teal(0, 128, 128), navy(0, 0, 128), maroon(128, 0, 0);

}  // namespace

const std::vector<ExpectedButton>& ExpectedButtons() {
  static const std::vector<ExpectedButton> buttons = [] {
    // A colour name missing from this map makes at() below throw rather than yield a default
    // colour.
    const std::map<std::string, QColor> colours = {
        {"teal", teal}, {"navy", navy}, {"maroon", maroon}};
    std::vector<ExpectedButton> rows;
    for (const DesignButton& design : ReadButtonTable()) {
      rows.push_back({design.name, QString::fromStdString(design.caption),
                      QRect(design.left, design.top, design.width, design.height),
                      colours.at(design.colour), design.command});
    }
    return rows;
  }();
  return buttons;
}

// The order of rows matters: Type and TypeOnEngine both take the first row whose character
// matches. So u'\r' goes out as Key_Return and u'5' as the main keyboard's key; the keypad rows
// are reached only by code that walks the whole table.
const std::vector<ExpectedKey>& ExpectedKeys() {
  constexpr auto none = Qt::NoModifier;
  constexpr auto pad = Qt::KeypadModifier;
  // clang-format off
  static const std::vector<ExpectedKey> keys = {
    {u'\b', Qt::Key_Backspace, none, Backspace},
    {u'\r', Qt::Key_Return,    none, Enter},
    {u'\r', Qt::Key_Enter,     pad,  Enter},
    {u'\x1b', Qt::Key_Escape,  none, ClearX},
    {u'*', Qt::Key_Asterisk,   none, Multiply},
    {u'*', Qt::Key_Asterisk,   pad,  Multiply},
    {u'+', Qt::Key_Plus,       none, Add},
    {u'+', Qt::Key_Plus,       pad,  Add},
    {u'-', Qt::Key_Minus,      none, Subtract},
    {u'-', Qt::Key_Minus,      pad,  Subtract},
    {u'.', Qt::Key_Period,     none, Point},
    {u'.', Qt::Key_Period,     pad,  Point},
    {u'/', Qt::Key_Slash,      none, Divide},
    {u'/', Qt::Key_Slash,      pad,  Divide},
    {u'0', Qt::Key_0, none, Digit0}, {u'1', Qt::Key_1, none, Digit1},
    {u'2', Qt::Key_2, none, Digit2}, {u'3', Qt::Key_3, none, Digit3},
    {u'4', Qt::Key_4, none, Digit4}, {u'5', Qt::Key_5, none, Digit5},
    {u'6', Qt::Key_6, none, Digit6}, {u'7', Qt::Key_7, none, Digit7},
    {u'8', Qt::Key_8, none, Digit8}, {u'9', Qt::Key_9, none, Digit9},
    {u'0', Qt::Key_0, pad,  Digit0}, {u'5', Qt::Key_5, pad,  Digit5},
    {u'9', Qt::Key_9, pad,  Digit9},
  };
  // clang-format on
  return keys;
}

std::optional<QString> RunOnEngine(TCalcEngine& engine,
                                   const std::function<void(TCalcEngine&)>& command) {
  // The state stays as the failure left it, as in the window.
  const std::optional<std::string> failure = model::FailureOf([&] { command(engine); });
  if (!failure) return std::nullopt;
  return QString::fromStdString(*failure);
}

// Characters outside the key map are skipped. A failing command does not end the run: its message
// is dropped and the next character acts on the state the failure left.
void TypeOnEngine(TCalcEngine& engine, const std::u16string& characters) {
  for (char16_t character : characters) {
    for (const ExpectedKey& key : ExpectedKeys()) {
      if (key.character != character) continue;
      const CommandId command = key.command;
      RunOnEngine(engine, [command](TCalcEngine& e) { Execute(e, command); });
      break;
    }
  }
}

// The empty test comes first because back() needs at least one character. "Error" becomes
// "Error.", while "Error!" stays as it is, since "!" (0x21) is coded below "." (0x2E).
QString BoxTextOf(const QString& message) {
  if (message.isEmpty() || message.back().unicode() <= u'.') return message;
  return message + u'.';
}

std::string StateOf(const TCalcEngine& engine) {
  // With an empty command name and no error, two such lines can differ only by the engines' own
  // state.
  return replay::StateJson("", std::nullopt, engine);
}

QStringList DisplaysOf(const MainWindow& form) {
  return {form.lblDecimal->text(), form.lblStack2->text(), form.lblStack3->text(),
          form.lblStack4->text(), form.lblHex->text()};
}

ShownMainWindow::ShownMainWindow(std::string_view homePageAddress) : form(homePageAddress) {
  form.show();
  // A timeout here only warns, so a test on a slow display goes on and fails at its own checks.
  if (!QTest::qWaitForWindowExposed(&form)) qWarning("main window not exposed");
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) qWarning("main window not active");
}

namespace {

// The events are sent to the top-level window, so a position inside a child has to be translated
// into that window's coordinates.
QPoint WindowPosOf(QWidget* widget, const QPoint& local) {
  return widget->mapTo(widget->window(), local);
}

}  // namespace

void Click(QWidget* widget, Qt::MouseButton button) {
  QTest::mouseClick(widget->window()->windowHandle(), button, Qt::NoModifier,
                    WindowPosOf(widget, widget->rect().center()));
}

void DoubleClick(QWidget* widget) {
  QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                     WindowPosOf(widget, widget->rect().center()));
}

void Key(QWidget* window, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers,
         bool autoRepeat) {
  QWindow* handle = window->window()->windowHandle();
  QTest::simulateEvent(handle, true, key, modifiers, text, autoRepeat);
  QTest::simulateEvent(handle, false, key, modifiers, text, autoRepeat);
}

void Type(QWidget* window, const std::u16string& characters) {
  for (char16_t character : characters) {
    const ExpectedKey* match = nullptr;
    for (const ExpectedKey& key : ExpectedKeys()) {
      if (key.character == character) {
        match = &key;
        break;
      }
    }
    const QString text{QChar(character)};
    if (match) {
      Key(window, match->key, text, match->modifiers);
    } else {
      // Sent anyway, unlike in TypeOnEngine, so that the window itself has to cope with a
      // character it has no key for.
      Key(window, Qt::Key_unknown, text);
    }
  }
}

// The timer's callback captures this, so the handler must stay where it was built.
ModalHandler::ModalHandler(std::function<void(QWidget*)> handle)
    : handle_(std::move(handle)), timerOwner_(std::make_unique<QObject>()) {
  auto* timer = new QTimer(timerOwner_.get());
  QObject::connect(timer, &QTimer::timeout, timerOwner_.get(), [this, timer] {
    QWidget* modal = QApplication::activeModalWidget();
    // No box yet: the timer keeps running and looks again at the next tick.
    if (!modal || !modal->isVisible()) return;
    // Stopped before anything that lets events run. The wait below and the handler both do, and a
    // live timer would enter this callback again for the same box.
    timer->stop();
    seen_ = true;
    // As a person would, act once the window has come up and become the
    // active one: that happens a moment after it shows.
    WaitUntil([modal] { return modal->isActiveWindow(); });
    handle_(modal);
  });
  timer->start(10);
}

// Members go in reverse order of declaration, so timerOwner_ takes the timer with it before
// handle_ disappears.
ModalHandler::~ModalHandler() = default;

}  // namespace pelk::test
