/*
 * Drives a shown main window, or an engine without a window, and holds the buttons and keys that
 * the tests expect. Type and TypeOnEngine look characters up in the same key table, so one string
 * can be played to the window as key events and to an engine as commands, and StateOf turns either
 * engine into text to compare. Mouse and key events go to the native window handle, so the window
 * must have been shown first, which ShownMainWindow does. A ModalHandler must be made before the
 * call that opens a modal window, because that call does not return until the window closes.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <exception>

#include "error_box.h"
#include "replay_core.h"

namespace pelk::test {

namespace {

using enum CommandId;
// Teal goes with digits, entry, stack and memory, maroon with the three clearing buttons, navy
// with operators, functions and pi.
const QColor teal(0, 128, 128), navy(0, 0, 128), maroon(128, 0, 0);

}  // namespace

// Written out by hand, so the window is checked against values it did not supply itself. The table
// is built on the first call and lives until the program ends, so the reference may be kept. Mind
// the wiring: btnCe runs ClearAll, btnClear runs ClearX.
const std::vector<ExpectedButton>& ExpectedButtons() {
  // clang-format off
  static const std::vector<ExpectedButton> buttons = {
    {"btnUp",    u"\u2191", {168,  17, 26, 26}, teal,   RollUp},
    {"btnSto",   u"STO",    {198,  17, 42, 26}, teal,   Store},
    {"btnXy",    u"X<>Y",   {243,  17, 55, 26}, teal,   SwapXY},
    {"btnDown",  u"\u2193", {168,  46, 26, 26}, teal,   RollDown},
    {"btnRcl",   u"RCL",    {198,  46, 42, 26}, teal,   Recall},
    {"btnLastx", u"LAST X", {243,  46, 55, 26}, teal,   LastX},
    {"btnCe",    u"CE",     {  7, 111, 55, 27}, maroon, ClearAll},
    {"btnClear", u"C",      { 65, 111, 54, 27}, maroon, ClearX},
    {"btnBack",  u"BACK",   {122, 111, 42, 27}, maroon, Backspace},
    {"btnLog",   u"LOG",    {167, 111, 42, 27}, navy,   Log},
    {"btnLn",    u"LN",     {212, 111, 42, 27}, navy,   Ln},
    {"btnAnd",   u"AND",    {257, 111, 41, 27}, navy,   And},
    {"btn_7",    u"7",      {  7, 140, 27, 26}, teal,    Digit7},
    {"btn_8",    u"8",      { 36, 140, 26, 26}, teal,    Digit8},
    {"btn_9",    u"9",      { 65, 140, 26, 26}, teal,    Digit9},
    {"btnWaru",  u"\u00F7", { 94, 140, 26, 26}, navy,   Divide},
    {"btnRuto",  u"\u221A", {122, 140, 42, 26}, navy,   Sqrt},
    {"btnPi",    u"\u03C0", {167, 140, 42, 26}, navy,   Pi},
    {"btnE",     u"e^X",    {212, 140, 42, 26}, navy,   Exp},
    {"btnOr",    u"OR",     {257, 140, 41, 26}, navy,   Or},
    {"btn_4",    u"4",      {  7, 169, 27, 26}, teal,    Digit4},
    {"btn_5",    u"5",      { 36, 169, 26, 26}, teal,    Digit5},
    {"btn_6",    u"6",      { 65, 169, 26, 26}, teal,    Digit6},
    {"btnKake",  u"\u00D7", { 94, 169, 26, 26}, navy,   Multiply},
    {"btn2jo",   u"X^2",    {122, 169, 42, 26}, navy,   Square},
    {"btnSin",   u"SIN",    {167, 169, 42, 26}, navy,   Sin},
    {"btnAsin",  u"ASIN",   {212, 169, 42, 26}, navy,   ArcSin},
    {"btnXor",   u"XOR",    {257, 169, 41, 26}, navy,   Xor},
    {"btn_1",    u"1",      {  7, 198, 27, 26}, teal,    Digit1},
    {"btn_2",    u"2",      { 36, 198, 26, 26}, teal,    Digit2},
    {"btn_3",    u"3",      { 65, 198, 26, 26}, teal,    Digit3},
    {"btnMinus", u"\uFF0D", { 94, 198, 26, 26}, navy,   Subtract},
    {"btnPower", u"Y^X",    {122, 198, 42, 26}, navy,   Power},
    {"btnCos",   u"COS",    {167, 198, 42, 26}, navy,   Cos},
    {"btnAcos",  u"ACOS",   {212, 198, 42, 26}, navy,   ArcCos},
    {"btnShr",   u"SHR",    {257, 198, 41, 26}, navy,   Shr},
    {"btn_0",    u"0",      {  7, 226, 26, 27}, teal,    Digit0},
    {"btnPm",    u"\u00B1", { 36, 226, 26, 27}, teal,   ChangeSign},
    {"btnTen",   u".",      { 65, 226, 26, 27}, teal,   Point},
    {"btnPlus",  u"\uFF0B", { 94, 226, 26, 27}, navy,   Add},
    {"btnWarux", u"1/X",    {122, 226, 42, 27}, navy,   Reciprocal},
    {"btnTan",   u"TAN",    {167, 226, 42, 27}, navy,   Tan},
    {"btnAtan",  u"ATAN",   {212, 226, 42, 27}, navy,   ArcTan},
    {"btnShl",   u"SHL",    {257, 226, 41, 27}, navy,   Shl},
    {"btnEnter", u"ENTER",  {  7, 255, 112, 27}, teal,  Enter},
  };
  // clang-format on
  return buttons;
}

// Row order matters: Type and TypeOnEngine take the first row that has the character. For '\r'
// that is Return, and for '*' the key without the keypad modifier, so the keypad rows must stay
// below the main ones. They matter to callers that go through the table row by row.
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

// Hands back what FailureOf reports for the command. A caller that cares whether the command
// failed has to look at the result.
std::optional<QString> RunOnEngine(TCalcEngine& engine,
                                   const std::function<void(TCalcEngine&)>& command) {
  // The state stays as the failure left it, as in the window.
  return FailureOf([&] { command(engine); });
}

// Plays "2\r3+" as Digit2, Enter, Digit3, Add. A character without a row is skipped, and the
// result of each command is dropped, so the characters after a failure still run.
void TypeOnEngine(TCalcEngine& engine, const std::u16string& characters) {
  for (char16_t character : characters) {
    for (const ExpectedKey& key : ExpectedKeys()) {
      if (key.character != character) continue;
      const CommandId command = key.command;
      RunOnEngine(engine, [command](TCalcEngine& e) { Execute(e, command); });
      // Without this, '*' would multiply twice, since it has a row for the main key and one for
      // the keypad.
      break;
    }
  }
}

// The first two arguments are the same on each call, so two of these texts can differ only through
// the engines they describe.
std::string StateOf(const TCalcEngine& engine) {
  return replay::StateJson("", std::nullopt, engine);
}

QStringList DisplaysOf(const TfrmMain& form) {
  return {form.lblDecimal->text(), form.lblStack2->text(), form.lblStack3->text(),
          form.lblStack4->text(), form.lblHex->text()};
}

// Waits for the window to appear before activating it, and for activation before the test sends
// keys, which Qt delivers to the focused widget. A wait that runs out only prints a warning, and
// the test goes on.
ShownMainWindow::ShownMainWindow() {
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) qWarning("main window not exposed");
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) qWarning("main window not active");
}

namespace {

// Events sent to the native window need its coordinates. A 26 by 26 widget at (168, 17) in its
// window has its centre at (12, 12), which becomes (180, 29).
QPoint WindowPosOf(QWidget* widget, const QPoint& local) {
  return widget->mapTo(widget->window(), local);
}

}  // namespace

// Sent to the native window, not to the widget, so Qt picks the receiver as it does for a real
// mouse. A window blocked by a modal dialog therefore gets nothing, which the dialog tests rely
// on.
void Click(QWidget* widget, Qt::MouseButton button) {
  QTest::mouseClick(widget->window()->windowHandle(), button, Qt::NoModifier,
                    WindowPosOf(widget, widget->rect().center()));
}

void DoubleClick(QWidget* widget) {
  QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                     WindowPosOf(widget, widget->rect().center()));
}

// Accepts any widget and uses the window it belongs to. One press and one release are sent, both
// carrying the same text and repeat flag.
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
      // Unlike TypeOnEngine, a character without a row is still sent, as an unknown key with its
      // text, so tests can see what the window does with it.
      Key(window, Qt::Key_unknown, text);
    }
  }
}

ModalHandler::ModalHandler(std::function<void(QWidget*)> handle)
    : handle_(std::move(handle)), timerOwner_(std::make_unique<QObject>()) {
  // The timer is a child of timerOwner_, and the connection ends with it too, so no tick can reach
  // the handler once it is destroyed, even if no modal window ever came.
  auto* timer = new QTimer(timerOwner_.get());
  QObject::connect(timer, &QTimer::timeout, timerOwner_.get(), [this, timer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // Stopped before the wait below, which lets events run: another tick would otherwise come in
    // and handle the same window twice.
    timer->stop();
    seen_ = true;
    // As a person would, act once the window has come up and become the
    // active one: that happens a moment after it shows.
    WaitUntil([modal] { return modal->isActiveWindow(); });
    handle_(modal);
  });
  // Looks every 10 ms. The ticks keep coming while a modal window blocks the test, because that
  // window runs an event loop of its own.
  timer->start(10);
}

ModalHandler::~ModalHandler() = default;

}  // namespace pelk::test
