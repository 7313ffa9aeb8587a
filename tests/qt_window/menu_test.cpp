// The menu bar, the copy command and the clipboard, and how the program
// ends: the exit item and the close box both end it with code 0.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProxyStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "clipboard.h"
#include "pelk/fpu_setting.h"
#include "ui_test_support.h"
#include "vcl/speed_button.h"
#include "version_dialog.h"

namespace pelk::test {
namespace {

TEST(MenuAndClipboard, MenuHasOneItemWithThreeCommandsInOrder) {
  ShownMainWindow shown;
  MainWindow& form = shown.form;
  EXPECT_EQ(form.menuBar(), form.MainMenu1);
  EXPECT_EQ(form.MainMenu1->objectName(), QStringLiteral("MainMenu1"));
  const QList<QAction*> top = form.MainMenu1->actions();
  // Stops the test before top[0] is read from an empty list.
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(top[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
  EXPECT_EQ(top[0]->menu(), form.mnuFile);
  // The order of the rows is the order in the menu. The numbers in the object names run the other
  // way and say nothing about position.
  const struct {
    const char* name;
    QString caption;
  } items[] = {{"mnuFile3", "クリップボードにコピー(&C)"},
               {"mnuFile2", "バージョン情報(&V)"},
               {"mnuFile1", "終了(&X)"}};
  const QList<QAction*> actions = form.mnuFile->actions();
  ASSERT_EQ(actions.size(), qsizetype(std::size(items)));
  for (std::size_t i = 0; i < std::size(items); ++i) {
    SCOPED_TRACE(items[i].name);
    EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(items[i].name));
    EXPECT_EQ(actions[i]->text(), items[i].caption);
    // The letters after & work only as access keys in the menu. A real shortcut would also take
    // its key while the calculator has the keyboard.
    EXPECT_TRUE(actions[i]->shortcut().isEmpty());
    EXPECT_FALSE(actions[i]->isSeparator());
  }
}

TEST(MenuAndClipboard, AltFOpensTheMenuAndCCopies) {
  ShownMainWindow shown;
  Type(&shown.form, u"42");
  // A known earlier text, so that the 42 at the end can only come from this copy.
  QGuiApplication::clipboard()->setText("before");
  Key(&shown.form, Qt::Key_F, "f", Qt::AltModifier);
  // The menu may open only after the key event has been handled, hence the wait. The ASSERT after
  // it stops the test if the menu never came.
  WaitUntil([&] { return QApplication::activePopupWidget() == shown.form.mnuFile; });
  ASSERT_EQ(QApplication::activePopupWidget(), static_cast<QWidget*>(shown.form.mnuFile));
  // Sent to the menu and not to the form, because an open popup receives the keys.
  Key(shown.form.mnuFile, Qt::Key_C, "c");
  WaitUntil([] { return !QApplication::activePopupWidget(); });
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
}

// The copied text lacks the display's closing point but keeps what was keyed, so 12.50 does not
// shrink to 12.5. In the last row the product of -10000000 and 10000000 is too large: the display
// says so, while the clipboard still gets a number.
TEST(MenuAndClipboard, CopyPutsTheXTextNotTheDisplayOnTheClipboard) {
  const struct {
    const char* what;
    std::u16string keys;
    const char* button;  // clicked after the keys, if any
    std::u16string after;
    QString clipboard;
    QString display;
  } rows[] = {
      {"start", u"", nullptr, u"", "0", "0."},
      {"result", u"2\r3+", nullptr, u"", "5", "5."},
      {"keyed", u"12.50", nullptr, u"", "12.50", "12.50"},
      {"negative zero", u"0", "btnPm", u"", "-0", "-0."},
      {"overflow", u"10000000", "btnPm", u"\r10000000*", "10000000", "Over Flow"},
  };
  for (const auto& row : rows) {
    ShownMainWindow shown;
    Type(&shown.form, row.keys);
    if (row.button) Click(Find<TSpeedButton>(&shown.form, row.button));
    Type(&shown.form, row.after);
    // Compared again after the copy, which must only read the engine.
    const std::string before = StateOf(shown.form.Engine());
    shown.form.mnuFile3->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), row.clipboard) << row.what;
    EXPECT_EQ(shown.form.lblDecimal->text(), row.display) << row.what;
    EXPECT_EQ(StateOf(shown.form.Engine()), before) << row.what;
  }
}

TEST(MenuAndClipboard, CopyReplacesEveryEarlierFormatWithOneText) {
  ShownMainWindow shown;
  // Has no matching delete because setMimeData() hands the object over to the clipboard.
  auto* earlier = new QMimeData;
  earlier->setHtml("<b>old</b>");
  earlier->setText("old");
  earlier->setData("application/x-pelk-test", "bytes");
  QGuiApplication::clipboard()->setMimeData(earlier);
  Type(&shown.form, u"7");
  shown.form.mnuFile3->trigger();
  // The second copy checks that repeating the command replaces the text and does not add to it.
  shown.form.mnuFile3->trigger();
  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  EXPECT_EQ(now->formats(), QStringList{"text/plain"});
  EXPECT_EQ(now->text(), QStringLiteral("7"));
}

TEST(MenuAndClipboard, ClipboardThatCannotBeTakenIsReportedAndNothingChanges) {
  ShownMainWindow shown;
  Type(&shown.form, u"3");
  QGuiApplication::clipboard()->setText("held by another program");
  // A writer that always reports failure replaces the real one. It never touches the clipboard, so
  // the text set above must survive.
  shown.form.SetClipboardWriter([](const QString&) { return false; });
  const std::string before = StateOf(shown.form.Engine());
  QString text;
  // Installed before the trigger, because the box must be answered while the command is still
  // running.
  ModalHandler handler([&text](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  shown.form.mnuFile3->trigger();
  // Separates a box that never appeared from one with the wrong text.
  ASSERT_TRUE(handler.Seen());
  EXPECT_EQ(text, QStringLiteral("クリップボードを開くことができません."));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held by another program"));
  EXPECT_EQ(StateOf(shown.form.Engine()), before);
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("3."));
}

TEST(Lifetime, StartShowsTheInitialTextsInTheStandardFpuSetting) {
  ShownMainWindow shown;
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Pelk"));
  EXPECT_EQ(DisplaysOf(shown.form), (QStringList{"0.", "0.", "0.", "0.", "0000000000000"}));
  // The version dialog exists from the start and is merely hidden.
  ASSERT_NE(shown.form.frmVersion(), nullptr);
  EXPECT_FALSE(shown.form.frmVersion()->isVisible());
  // Nothing Qt loads while the windows appear may change the setting.
  EXPECT_TRUE(ReadFpuSetting() == kStandardFpuSetting);
}

TEST(Lifetime, StyleIsWindowsAndTheMenuBarLoadsNoOverflowIcon) {
  auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  // The application's style is a proxy, so the style that does the drawing has to be asked for
  // underneath it.
  EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("windows"));
  ShownMainWindow shown;
  // This is the object name Qt itself gives the button inside QMenuBar. It is no public interface,
  // so the ASSERT is the place to look if a Qt upgrade renames it.
  auto* extension = shown.form.MainMenu1->findChild<QToolButton*>("qt_menubar_ext_button");
  ASSERT_NE(extension, nullptr);
  EXPECT_TRUE(extension->icon().isNull());
  EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor(0xF0, 0xF0, 0xF0));
}

TEST(Lifetime, ExitItemEndsTheProgramWithCode0AlsoInOverflow) {
  ShownMainWindow shown;
  Type(&shown.form, u"99999999\r99999999*");
  EXPECT_EQ(shown.form.lblDecimal->text(), QStringLiteral("Over Flow"));
  // The timer holds the trigger back until exec() is running. Triggered directly, the exit would
  // come before there was a loop to end, and exec() would then wait on. The same holds for the
  // close in the next test.
  QTimer::singleShot(0, shown.form.mnuFile1, &QAction::trigger);
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST(Lifetime, ClosingTheWindowEndsTheProgramWithCode0) {
  ShownMainWindow shown;
  QTimer::singleShot(0, &shown.form, &QWidget::close);
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace pelk::test
