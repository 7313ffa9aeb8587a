// Mouse and keyboard reach the engine: every button and every mapped key
// runs its command, nothing else does, and the focus never leaves the window.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "design_commands.h"
#include "ui_test_support.h"
#include "vcl/speed_button.h"

namespace pelk::test {
namespace {

// Start states in which the commands leave different states behind: X a
// result (0.5, with 3, 6, 6 above), X keyed with a point (2.5 over 3), X
// a keyed whole number (3 over 6, for the bitwise commands and the point).
// Each is typed through the key map.
const std::u16string kSetups[] = {u"12\r6\r3\r1\r2/", u"3\r2.5", u"6\r3"};

// Wraps a command id as a function on an engine, so that ReferenceAfter can run either kind of
// command the same way. The id is captured by value, so the function stays usable after this call
// has returned.
std::function<void(TCalcEngine&)> CommandOf(CommandId command) {
  return [command](TCalcEngine& e) { Execute(e, command); };
}

// The same wrapper for a command given by name. The string is copied into the lambda, because a
// captured reference could dangle once the caller's string is gone. The name is looked at only
// when the function runs.
std::function<void(TCalcEngine&)> CommandOf(const std::string& designCommand) {
  return [designCommand](TCalcEngine& e) { RunDesignCommand(e, designCommand); };
}

// Builds the expected outcome without a window: a new engine gets the setup typed in, then the
// command runs on it. The engine is returned by value, so two calls share nothing and can be
// compared with each other. Callers that care only about the state leave failure null.
TCalcEngine ReferenceAfter(const std::u16string& setup,
                           const std::function<void(TCalcEngine&)>& command,
                           std::optional<QString>* failure = nullptr) {
  TCalcEngine engine;
  TypeOnEngine(engine, setup);
  std::optional<QString> message = RunOnEngine(engine, command);
  // Written also when the command succeeded: an empty optional then replaces whatever the caller's
  // variable held, so an earlier message cannot linger.
  if (failure) *failure = message;
  return engine;
}

// Closes the error box a command may show and keeps its text.
class BoxCatcher {
 public:
  // Create the catcher before the input that may raise a box, since the box is answered from
  // inside the handler. The lambda captures this, so the object must stay where it was built for
  // as long as the handler can be called.
  BoxCatcher()
      : handler_([this](QWidget* modal) {
          // A modal widget that is no message box is neither closed nor recorded here, so Text()
          // stays empty for it.
          if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The text is read before OK is clicked, because the click ends the box and its text
            // may be out of reach afterwards.
            text_ = box->text();
            box->button(QMessageBox::Ok)->click();
          }
        }) {}
  std::optional<QString> Text() const { return text_; }

 private:
  // Empty means that no box came, which differs from a box with an empty text. It is declared
  // before handler_, so it exists before the handler can write to it and is destroyed after the
  // handler.
  std::optional<QString> text_;
  ModalHandler handler_;
};

// Checks both directions: a failure without a box and a box without a failure both fail the test.
// Two empty optionals compare equal, which is the case of a command that simply works.
void CompareBox(const BoxCatcher& boxes, const std::optional<QString>& failure,
                const QString& what) {
  const std::optional<QString> expected =
      failure ? std::optional<QString>(BoxTextOf(*failure)) : std::nullopt;
  EXPECT_TRUE(boxes.Text() == expected)
      << qPrintable(what + ": box " + boxes.Text().value_or("(none)") + ", expected " +
                    expected.value_or("(none)"));
}

// Compares first the engine's state, then the texts on the labels. The second check is needed
// because a window could run the right command and still leave an old text on show. Both are
// EXPECTs, so one run reports both differences.
void CompareWithReference(const MainWindow& form, const TCalcEngine& reference,
                          const QString& what) {
  EXPECT_TRUE(StateOf(form.Engine()) == StateOf(reference))
      << qPrintable(what + ": " + QString::fromStdString(StateOf(form.Engine())) + " | expected " +
                    QString::fromStdString(StateOf(reference)));
  // The order has to match DisplaysOf: X first, then the three stack levels upwards, and the
  // hexadecimal text last.
  const QStringList expected{QString::fromStdString(reference.DisplayText(0)),
                             QString::fromStdString(reference.DisplayText(1)),
                             QString::fromStdString(reference.DisplayText(2)),
                             QString::fromStdString(reference.DisplayText(3)),
                             QString::fromStdString(reference.HexText())};
  EXPECT_TRUE(DisplaysOf(form) == expected) << qPrintable(what + ": " + DisplaysOf(form).join('|'));
}

// Makes a setup readable on one line of a failure message: "6\r3" becomes "6⏎3" instead of
// breaking the line at the carriage return.
QString SetupName(const std::u16string& setup) {
  return QString::fromStdU16String(setup).replace('\r', "⏎");
}

// ENTER moves 2 up a level, 3 is keyed into X, and the plus leaves 5 in X with zeros above. The
// hexadecimal display shows the same 5 padded to 13 digits.
TEST(MainWindowInput, TypicalSequenceShowsTheResult) {
  ShownMainWindow shown;
  Type(&shown.form, u"2\r3+");
  EXPECT_EQ(DisplaysOf(shown.form), (QStringList{"5.", "0.", "0.", "0.", "0000000000005"}));
}

// Each pair of setup and button gets its own window, so no state is carried from one click into
// the next. The same setup and command then run on a bare engine, which supplies the expected
// state, texts and box.
TEST(MainWindowInput, EveryButtonRunsItsCommand) {
  for (const std::u16string& setup : kSetups) {
    for (const ExpectedButton& row : ExpectedButtons()) {
      ShownMainWindow shown;
      Type(&shown.form, setup);
      // Set up after the setup is typed and before the click, so that a box it records belongs to
      // the button under test.
      BoxCatcher boxes;
      Click(Find<TSpeedButton>(&shown.form, row.name));
      std::optional<QString> failure;
      const QString what =
          QString("%1 after %2").arg(QString::fromStdString(row.name), SetupName(setup));
      CompareWithReference(shown.form, ReferenceAfter(setup, CommandOf(row.command), &failure),
                           what);
      // Must follow CompareWithReference: failure is filled by the ReferenceAfter call among that
      // call's arguments, and would still be empty before it.
      CompareBox(boxes, failure, what);
    }
  }
}

TEST(MainWindowInput, TheStartStatesTellEveryTwoButtonsApart) {
  // Without this, a button wired to the wrong command could pass above.
  const auto& buttons = ExpectedButtons();
  for (std::size_t a = 0; a < buttons.size(); ++a) {
    // Starting at a + 1 visits each pair once and never compares a button with itself, which could
    // not differ.
    for (std::size_t b = a + 1; b < buttons.size(); ++b) {
      bool differ = false;
      for (const std::u16string& setup : kSetups) {
        // One setup that separates the two commands is enough. Once differ is true, the || skips
        // building the two engines for the remaining setups.
        differ = differ || StateOf(ReferenceAfter(setup, CommandOf(buttons[a].command))) !=
                               StateOf(ReferenceAfter(setup, CommandOf(buttons[b].command)));
      }
      EXPECT_TRUE(differ) << qPrintable(QString("%1 and %2")
                                            .arg(QString::fromStdString(buttons[a].name),
                                                 QString::fromStdString(buttons[b].name)));
    }
  }
}

// The keyboard counterpart of the button test, with the same fresh window for each case and the
// same comparison against a bare engine.
TEST(MainWindowInput, EveryMappedKeyRunsItsCommand) {
  for (const std::u16string& setup : kSetups) {
    for (const ExpectedKey& row : ExpectedKeys()) {
      ShownMainWindow shown;
      Type(&shown.form, setup);
      BoxCatcher boxes;
      Key(&shown.form, row.key, QString(QChar(row.character)), row.modifiers);
      std::optional<QString> failure;
      // The character is printed as a number because control characters would not be readable: the
      // carriage return appears as key 13.
      const QString what = QString("key %1 (mod %2) after %3")
                               .arg(int(row.character))
                               .arg(int(row.modifiers))
                               .arg(SetupName(setup));
      CompareWithReference(shown.form, ReferenceAfter(setup, CommandOf(row.command), &failure),
                           what);
      CompareBox(boxes, failure, what);
    }
  }
}

// Starts from a half-keyed number, where a digit that slipped through would show at once: a 5
// would turn 12.5 into 12.55.
TEST(MainWindowInput, OtherCharactersAndKeysDoNothing) {
  const struct {
    Qt::Key key;
    // The character the event carries, given apart from the key code because the two can disagree:
    // Ctrl+J is the key J with a line feed as its text.
    QString text;
    Qt::KeyboardModifiers modifiers;
  } rows[] = {
      {Qt::Key_Comma, ",", Qt::NoModifier},
      {Qt::Key_Comma, ",", Qt::KeypadModifier},  // a keypad decimal key giving ","
      {Qt::Key_Equal, "=", Qt::NoModifier},
      {Qt::Key_Space, " ", Qt::NoModifier},
      {Qt::Key_Tab, "\t", Qt::NoModifier},
      {Qt::Key_A, "a", Qt::NoModifier},
      {Qt::Key_E, "E", Qt::ShiftModifier},
      {Qt::Key_unknown, QString(QChar(0xFF0B)), Qt::NoModifier},  // full-width plus
      {Qt::Key_unknown, QString(QChar(0xFF11)), Qt::NoModifier},  // full-width one
      {Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier},
      {Qt::Key_J, "\n", Qt::ControlModifier},
      {Qt::Key_Left, "", Qt::NoModifier},
      {Qt::Key_Shift, "", Qt::ShiftModifier},
      {Qt::Key_Control, "", Qt::ControlModifier},
      {Qt::Key_F1, "", Qt::NoModifier},
      // Alt and logo-key combinations are the menu's, never characters.
      {Qt::Key_5, "5", Qt::AltModifier},
      {Qt::Key_Period, ".", Qt::AltModifier},
      {Qt::Key_Return, "\r", Qt::AltModifier},
      {Qt::Key_Backspace, "\b", Qt::AltModifier},
      {Qt::Key_Escape, "\x1b", Qt::AltModifier},
      {Qt::Key_5, "5", Qt::MetaModifier},
      {Qt::Key_Return, "\r", Qt::MetaModifier},
      {Qt::Key_H, "\b", Qt::ControlModifier | Qt::AltModifier},
      // With Ctrl only control characters come, and these are not mapped.
      {Qt::Key_Period, ".", Qt::ControlModifier},
      {Qt::Key_Plus, "+", Qt::ControlModifier},
      {Qt::Key_5, "5", Qt::ControlModifier},
      {Qt::Key_Return, "\r", Qt::ControlModifier},
      {Qt::Key_Backspace, "\b", Qt::ControlModifier},
  };
  for (const auto& row : rows) {
    ShownMainWindow shown;
    Type(&shown.form, u"12.5");
    // Taken after the typing and just before the key, so the comparison covers that one key alone.
    const std::string before = StateOf(shown.form.Engine());
    const QStringList shownBefore = DisplaysOf(shown.form);
    Key(&shown.form, row.key, row.text, row.modifiers);
    EXPECT_EQ(StateOf(shown.form.Engine()), before)
        << qPrintable(QString("key %1").arg(int(row.key)));
    EXPECT_EQ(DisplaysOf(shown.form), shownBefore);
  }
}

TEST(MainWindowInput, AKeyTheMapTookIsAcceptedAndEveryOtherGoesOn) {
  // An accepted key ends with the window; an ignored one goes on to the
  // window's parents and Qt's own handling (shortcuts, Tab, the menu).
  const struct {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    // Whether the window is expected to keep the event. The digit 5 is refused here only because
    // Alt is held.
    bool taken;
  } rows[] = {
      {Qt::Key_7, "7", Qt::NoModifier, true},       {Qt::Key_Escape, "\x1b", Qt::NoModifier, true},
      {Qt::Key_H, "\b", Qt::ControlModifier, true}, {Qt::Key_A, "a", Qt::NoModifier, false},
      {Qt::Key_Tab, "\t", Qt::NoModifier, false},   {Qt::Key_F1, "", Qt::NoModifier, false},
      {Qt::Key_5, "5", Qt::AltModifier, false},
  };
  // One window serves all rows, since only the event's accepted flag is examined and the state
  // left by earlier keys does not matter.
  ShownMainWindow shown;
  for (const auto& row : rows) {
    QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers, row.text);
    // A QKeyEvent starts out accepted, so a false flag afterwards shows that it was ignored on its
    // way. sendEvent delivers before it returns, which allows the event to live on the stack and
    // be read on the next line.
    QApplication::sendEvent(&shown.form, &press);
    EXPECT_EQ(press.isAccepted(), row.taken) << qPrintable(row.text) << " key " << int(row.key);
  }
}

TEST(MainWindowInput, ControlCharactersAndAltGrCharactersAct) {
  const struct {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    // What the reference engine gets typed after 12.5. With AltGr and 5, for example, both sides
    // must end at 12.55.
    std::u16string acts_as;
  } rows[] = {
      {Qt::Key_H, "\b", Qt::ControlModifier, u"\b"},
      {Qt::Key_M, "\r", Qt::ControlModifier, u"\r"},
      {Qt::Key_BracketLeft, "\x1b", Qt::ControlModifier, u"\x1b"},
      {Qt::Key_H, "\b", Qt::ControlModifier | Qt::ShiftModifier, u"\b"},
      // AltGr, the third-level shift, is not Alt.
      {Qt::Key_5, "5", Qt::GroupSwitchModifier, u"5"},
      {Qt::Key_Period, ".", Qt::GroupSwitchModifier, u"."},
  };
  for (const auto& row : rows) {
    ShownMainWindow shown;
    Type(&shown.form, u"12.5");
    Key(&shown.form, row.key, row.text, row.modifiers);
    TCalcEngine reference;
    TypeOnEngine(reference, u"12.5" + row.acts_as);
    CompareWithReference(shown.form, reference,
                         QString("key %1 with %2").arg(int(row.key)).arg(int(row.modifiers)));
  }
}

TEST(MainWindowInput, AHeldKeyRepeatsItsCommand) {
  ShownMainWindow shown;
  QWindow* window = shown.form.windowHandle();
  // The last argument marks an auto-repeat: one real press, two repeats, then the release. Each of
  // the three presses must add a digit and the release none, which gives 444.
  QTest::simulateEvent(window, true, Qt::Key_4, Qt::NoModifier, "4", false);
  QTest::simulateEvent(window, true, Qt::Key_4, Qt::NoModifier, "4", true);
  QTest::simulateEvent(window, true, Qt::Key_4, Qt::NoModifier, "4", true);
  QTest::simulateEvent(window, false, Qt::Key_4, Qt::NoModifier, "4", false);
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("444."));
}

TEST(MainWindowInput, EnterAfterAClickRunsEnterNotTheButton) {
  ShownMainWindow shown;
  Click(Find<TSpeedButton>(&shown.form, "btn_5"));
  // The cast yields null for another kind of widget and also when nothing has the focus, so this
  // rules out only a calculator button.
  EXPECT_FALSE(qobject_cast<TSpeedButton*>(QApplication::focusWidget()));
  Key(&shown.form, Qt::Key_Return, "\r");
  // The keypad's Enter has its own key code and modifier but carries the same carriage return, so
  // it must act like the main one.
  Key(&shown.form, Qt::Key_Enter, "\r", Qt::KeypadModifier);
  // Two ENTERs of 5: X, Y and Z hold 5; a repeated click would give 555.
  EXPECT_EQ(DisplaysOf(shown.form), (QStringList{"5.", "5.", "5.", "0.", "0000000000005"}));
}

TEST(MainWindowInput, TabDoesNotMoveTheFocusToAButton) {
  ShownMainWindow shown;
  Click(Find<TSpeedButton>(&shown.form, "btnEnter"));
  Key(&shown.form, Qt::Key_Tab, "\t");
  Key(&shown.form, Qt::Key_Backtab, "", Qt::ShiftModifier);
  EXPECT_FALSE(qobject_cast<TSpeedButton*>(QApplication::focusWidget()));
  // The digit proves that the keyboard still reaches the window after both Tab directions. It
  // shows alone because the clicked ENTER had closed the previous entry.
  Key(&shown.form, Qt::Key_7, "7");
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("7."));
}

// Qt delivers the second press as a double-click event, not as an ordinary press. A button that
// ignored that event would lose a digit when clicked fast and show 5 instead of 55.
TEST(MainWindowInput, DoubleClickFiresTwice) {
  ShownMainWindow shown;
  DoubleClick(Find<TSpeedButton>(&shown.form, "btn_5"));
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("55."));
}

TEST(MainWindowInput, ReleaseOffTheButtonFiresNothing) {
  ShownMainWindow shown;
  auto* five = Find<TSpeedButton>(&shown.form, "btn_5");
  auto* six = Find<TSpeedButton>(&shown.form, "btn_6");
  QWindow* window = shown.form.windowHandle();
  // The mouse events below go to the native window, so the button centres have to be converted to
  // window coordinates.
  const QPoint onFive = five->mapTo(&shown.form, five->rect().center());
  const QPoint onSix = six->mapTo(&shown.form, six->rect().center());
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onFive);
  EXPECT_TRUE(five->isDown());
  // While the mouse button is held, Qt keeps sending the moves to the widget that was pressed.
  // That is how btn_5 learns that the pointer has left it, although the pointer is now over btn_6.
  QTest::mouseMove(window, onSix);
  EXPECT_FALSE(five->isDown());
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onSix);
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("0."));
  EXPECT_FALSE(five->isDown());
  EXPECT_FALSE(six->isDown());
  // Back on the button before the release, the click counts.
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onFive);
  QTest::mouseMove(window, onSix);
  QTest::mouseMove(window, onFive);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onFive);
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("5."));
}

TEST(MainWindowInput, OtherMouseButtonsFireNothing) {
  ShownMainWindow shown;
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    Click(Find<TSpeedButton>(&shown.form, "btn_5"), button);
    Click(Find<TSpeedButton>(&shown.form, "btnCe"), button);
  }
  EXPECT_EQ(DisplaysOf(shown.form), (QStringList{"0.", "0.", "0.", "0.", "0000000000000"}));
}

}  // namespace
}  // namespace pelk::test
