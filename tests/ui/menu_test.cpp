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
#include "unitVersion.h"
#include "vcl/speed_button.h"

namespace pelk::test {
namespace {

// Each test shows its own main window, so no calculator state passes from one test to the next.
// The clipboard does outlive the window, which is why a test that reads it either fills it with
// something else first or copies again before reading.
class MenuAndClipboard : public QObject {
  Q_OBJECT

 private slots:
  void menu_has_one_item_with_three_commands_in_order() {
    ShownMainWindow shown;
    TfrmMain& form = shown.form;
    QCOMPARE(form.menuBar(), form.MainMenu1);
    QCOMPARE(form.MainMenu1->objectName(), QStringLiteral("MainMenu1"));
    const QList<QAction*> top = form.MainMenu1->actions();
    QCOMPARE(top.size(), 1);
    QCOMPARE(top[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(top[0]->menu(), form.mnuFile);
    // The object names count down while the captions follow the order on screen: mnuFile3 is the
    // first command and mnuFile1 the last.
    const struct {
      const char* name;
      QString caption;
    } items[] = {{"mnuFile3", "クリップボードにコピー(&C)"},
                 {"mnuFile2", "バージョン情報(&V)"},
                 {"mnuFile1", "終了(&X)"}};
    const QList<QAction*> actions = form.mnuFile->actions();
    // A failed QCOMPARE returns from the test, so the loop below cannot index past the end of a
    // shorter menu. The cast gives both sides the same type, as QCOMPARE needs.
    QCOMPARE(actions.size(), qsizetype(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
      QCOMPARE(actions[i]->objectName(), QString::fromLatin1(items[i].name));
      QCOMPARE(actions[i]->text(), items[i].caption);
      QVERIFY(actions[i]->shortcut().isEmpty());
      QVERIFY(!actions[i]->isSeparator());
    }
  }

  void alt_f_opens_the_menu_and_c_copies() {
    ShownMainWindow shown;
    Type(&shown.form, u"42");
    // Without this text, a "42" left on the clipboard earlier would let the test pass even if
    // nothing was copied.
    QGuiApplication::clipboard()->setText("before");
    Key(&shown.form, Qt::Key_F, "f", Qt::AltModifier);
    // The C key is sent to the menu's own native window, which exists only once the menu has
    // opened, hence the wait between the two keys.
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(shown.form.mnuFile));
    Key(shown.form.mnuFile, Qt::Key_C, "c");
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
  }

  // The display adds a point that the copied text lacks: 2, Enter, 3, + shows "5." and copies "5".
  // In the overflow row -10000000 times 10000000 shows "Over Flow", while the copy still gives
  // 10000000, the factor typed last.
  void copy_puts_the_x_text_not_the_display_on_the_clipboard() {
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
      // Taken after the last key and before the copy, so the comparison below proves that copying
      // alone leaves the engine as it was.
      const std::string before = StateOf(shown.form.Engine());
      shown.form.mnuFile3->trigger();
      QVERIFY2(QGuiApplication::clipboard()->text() == row.clipboard, row.what);
      QVERIFY2(shown.form.lblDecimal->text() == row.display, row.what);
      QVERIFY2(StateOf(shown.form.Engine()) == before, row.what);
    }
  }

  void copy_replaces_every_earlier_format_with_one_text() {
    ShownMainWindow shown;
    auto* earlier = new QMimeData;
    earlier->setHtml("<b>old</b>");
    earlier->setText("old");
    earlier->setData("application/x-pelk-test", "bytes");
    // The clipboard takes ownership of the QMimeData, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(earlier);
    Type(&shown.form, u"7");
    shown.form.mnuFile3->trigger();
    // The second copy shows that repeating the command still leaves a single format. The data is
    // fetched only afterwards, because a pointer from mimeData() may not outlive a change of the
    // clipboard.
    shown.form.mnuFile3->trigger();
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(now->formats(), QStringList{"text/plain"});
    QCOMPARE(now->text(), QStringLiteral("7"));
  }

  void clipboard_that_cannot_be_taken_is_reported_and_nothing_changes() {
    ShownMainWindow shown;
    Type(&shown.form, u"3");
    QGuiApplication::clipboard()->setText("held by another program");
    // The writer is replaced by one that throws, which brings about the failure without another
    // program holding the clipboard.
    shown.form.SetClipboardWriter([](const QString&) { throw EClipboardError(); });
    const std::string before = StateOf(shown.form.Engine());
    QString text;
    // The handler has to exist before the command is triggered: the error box keeps trigger() from
    // returning until its OK button is clicked, and that click comes from here.
    ModalHandler handler([&text](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    shown.form.mnuFile3->trigger();
    QVERIFY(handler.Seen());
    QCOMPARE(text, QStringLiteral("クリップボードを開くことができません."));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("held by another program"));
    QCOMPARE(StateOf(shown.form.Engine()), before);
    QCOMPARE(shown.form.lblDecimal->text(), QStringLiteral("3."));
  }
};

class Lifetime : public QObject {
  Q_OBJECT

 private slots:
  void start_shows_the_initial_texts_in_the_standard_fpu_setting() {
    ShownMainWindow shown;
    TfrmVersion dialog(&shown.form);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Pelk"));
    QCOMPARE(DisplaysOf(shown.form), (QStringList{"0.", "0.", "0.", "0.", "0000000000000"}));
    QVERIFY(!dialog.isVisible());
    // Nothing Qt loads while the windows appear may change the setting.
    QVERIFY(ReadFpuSetting() == kStandardFpuSetting);
  }

  void style_is_windows_and_the_menu_bar_loads_no_overflow_icon() {
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("windows"));
    ShownMainWindow shown;
    // Qt's own object name for the button that shows menus that do not fit. Should Qt rename it,
    // findChild gives null and the next check fails.
    auto* extension = shown.form.MainMenu1->findChild<QToolButton*>("qt_menubar_ext_button");
    QVERIFY(extension);
    QVERIFY(extension->icon().isNull());
    QCOMPARE(QApplication::palette().color(QPalette::Button), QColor(0xF0, 0xF0, 0xF0));
  }

  void exit_item_ends_the_program_with_code_0_also_in_overflow() {
    ShownMainWindow shown;
    Type(&shown.form, u"99999999\r99999999*");
    QCOMPARE(shown.form.lblDecimal->text(), QStringLiteral("Over Flow"));
    // The zero timer fires only once exec() runs its loop. Triggered directly, the exit would come
    // before there is a loop to end, and exec() would then wait on.
    QTimer::singleShot(0, shown.form.mnuFile1, &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
  }

  void closing_the_window_ends_the_program_with_code_0() {
    ShownMainWindow shown;
    QTimer::singleShot(0, &shown.form, &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
  }
};

}  // namespace

// A suite added here must also go into CTest's list, or the runner's --check-run mode fails and
// names it.
PELK_UI_SUITE(MenuAndClipboard);
PELK_UI_SUITE(Lifetime);

}  // namespace pelk::test

#include "menu_test.moc"
