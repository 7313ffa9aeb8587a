#pragma once

// Shared pieces of the widget tests: the expected buttons and keys (as the layout and the key map
// are meant to be), a main window shown on the offscreen screen, and helpers that click, type and
// close modal boxes the way a user would.

#include <gtest/gtest.h>

#include <QColor>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main_window.h"
#include "pelk/calc_engine.h"
#include "pelk/commands.h"
#include "qt_printers.h"

namespace pelk::test {

// One button as the design's table (tests/data/buttons.tsv) describes it;
// its command by the design's name ("CmdAdd", "CmdDigit 7").
struct ExpectedButton {
  std::string name;
  QString caption;
  QRect geometry;
  QColor color;
  std::string command;
};
const std::vector<ExpectedButton>& ExpectedButtons();

// One character of the key map and a key that produces it.
struct ExpectedKey {
  char16_t character;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  CommandId command;
};
const std::vector<ExpectedKey>& ExpectedKeys();

// Runs a command as RunCommand does, without a window; returns the message
// of the failure it stopped with, if any.
std::optional<QString> RunOnEngine(TCalcEngine& engine,
                                   const std::function<void(TCalcEngine&)>& command);
// Runs characters of the key map on an engine (the reference for typing).
void TypeOnEngine(TCalcEngine& engine, const std::u16string& characters);

// The error box's text for a failure's message, the rule written out again:
// "." appended when the message ends in a character coded above ".".
QString BoxTextOf(const QString& message);

// Every field of the engine, for comparing two engines exactly (the sign of
// zero and every bit of the values included): the line pelk-replay writes.
std::string StateOf(const TCalcEngine& engine);

// The five display labels of the window, X first, HEX last.
QStringList DisplaysOf(const MainWindow& form);

// A main window shown and active on the screen.
class ShownMainWindow {
 public:
  explicit ShownMainWindow(std::string_view homePageAddress = model::HomePageAddress());
  MainWindow form;
};

// Real input through the window system: the event reaches the widget under
// the pointer or the focus as it would from a person.
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget* widget);
void Key(QWidget* window, Qt::Key key, const QString& text,
         Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
// Types characters of the key map through the window system.
void Type(QWidget* window, const std::u16string& characters);

// Lets events run until `done` holds, for at most five seconds, as a window
// system may take its time; the caller then checks the condition itself.
template <typename Predicate>
void WaitUntil(Predicate done) {
  (void)QTest::qWaitFor(done, 5000);
}

template <typename T>
T* Find(const QObject* root, std::string_view name) {
  return root->findChild<T*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

// Waits in the background for the next application-modal window, hands it
// to `handle` (which closes it) once it is active, and records that it came.
class ModalHandler {
 public:
  explicit ModalHandler(std::function<void(QWidget*)> handle);
  ~ModalHandler();
  bool Seen() const { return seen_; }

 private:
  std::function<void(QWidget*)> handle_;
  bool seen_ = false;
  std::unique_ptr<QObject> timerOwner_;
};

}  // namespace pelk::test
