// The File menu's usual keys: Ctrl+O opens, Ctrl+S still does nothing, File > Quit (Ctrl+Q) ends the program
// as OK does and, like OK, not while a step waits.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <optional>
#include <string>

#include "app/command_ids.h"
#include "desktop/main_window.h"

using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
namespace command = velmar::command;

namespace {

QMenu* FileMenu(MainWindow& window) {
  return window.MenuBar()->actions().first()->menu();
}

QAction* QuitEntry(MainWindow& window) {
  const QList<QAction*> entries = FileMenu(window)->actions();
  return entries.isEmpty() || entries.last()->text() != "Quit" ? nullptr : entries.last();
}

// A shown, active window whose Open dialogs answer with a sample map and count how often they were asked.
struct Shown {
  Shown() {
    window.FileDialogs().SetOpenHook([this](const FileDialogRequest&) {
      ++dialogs;
      return std::optional<std::string>(VELMAR_TEST_DATA "/short.aaa");
    });
    window.show();
    window.activateWindow();
  }
  bool Ready() { return QTest::qWaitForWindowActive(&window); }
  void Open() { window.ActionFor(command::kOpen)->trigger(); }

  MainWindow window{""};
  int dialogs = 0;
};

}  // namespace

class FileMenuKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void quitComesAfterTheFileEntries() {
    MainWindow window("");
    QStringList texts;
    for (QAction* entry : FileMenu(window)->actions()) texts << entry->text();
    QCOMPARE(texts, QStringList({"Open", "Save", "City List", "Export Lesson\u2026", "Save Network As\u2026",
                                 "Export Quiz\u2026", "Quit"}));
    QVERIFY(QuitEntry(window)->isEnabled());
  }

  // Ctrl+O asks the Open dialog and reads the file, also while a picker's text field has the focus; Ctrl+S
  // changes nothing.
  void ctrlOOpensAndCtrlSDoesNothing_data() {
    QTest::addColumn<bool>("inAPicker");
    QTest::newRow("window") << false;
    QTest::newRow("picker's text field") << true;
  }
  void ctrlOOpensAndCtrlSDoesNothing() {
    QFETCH(bool, inAPicker);
    Shown shown;
    QVERIFY(shown.Ready());
    QWidget* target = &shown.window;
    if (inAPicker) {
      shown.window.StartPicker().Widget()->setFocus();
      target = shown.window.StartPicker().Widget()->lineEdit();
    }
    QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(shown.dialogs, 1);
    const velmar::Network* opened = shown.window.Logic().CurrentNetwork();
    QVERIFY(opened != nullptr);
    const QString title = shown.window.windowTitle();

    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shown.dialogs, 1);
    QCOMPARE(shown.window.Logic().CurrentNetwork(), opened);
    QCOMPARE(shown.window.windowTitle(), title);
    QVERIFY(shown.window.isVisible());
  }

  // Ctrl+Q and the entry close the window as OK does: the controls read, the network released.
  void quitEndsAsOkDoes_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+Q") << true;
    QTest::newRow("menu entry") << false;
  }
  void quitEndsAsOkDoes() {
    QFETCH(bool, byKey);
    Shown shown;
    QVERIFY(shown.Ready());
    shown.Open();
    shown.window.StartPicker().Widget()->setEditText("Boston");
    if (byKey) {
      QTest::keyClick(&shown.window, Qt::Key_Q, Qt::ControlModifier);
    } else {
      QuitEntry(shown.window)->trigger();
    }
    QVERIFY(!shown.window.isVisible());
    QCOMPARE(shown.window.result(), int(QDialog::Accepted));
    QVERIFY(shown.window.Logic().CurrentNetwork() == nullptr);
    QCOMPARE(shown.window.Logic().Texts().StartCity(), std::string("Boston"));
  }

  // OK is off while a step waits, and so is Quit: neither key nor entry ends the program then. Once the
  // command has ended, Quit is on again and ends the modal run as OK would.
  void quitIsOffDuringAPause() {
    Shown shown;
    MainWindow& window = shown.window;
    QAction* quit = QuitEntry(window);
    bool offInThePause = false;
    bool stayedInThePause = false;
    QTimer::singleShot(0, &window, [&] {
      shown.Open();
      window.StartPicker().SelectPrefixOrSetText("Boston");
      QTimer::singleShot(0, &window, [&] {
        offInThePause = window.Logic().Paused() && !quit->isEnabled() && !window.OkButton().IsEnabled();
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        quit->trigger();
        stayedInThePause = window.isVisible() && window.Logic().CommandRunning();
        window.Logic().OnCommand(command::kRunToEnd);
      });
      window.ActionFor(command::kBreadthFirst)->trigger();
      QVERIFY(QTest::qWaitFor([&] { return !window.Logic().CommandRunning(); }, 20000));
      // The command has ended: OK is back on, and Quit with it.
      QVERIFY(quit->isEnabled());
      QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    });
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QVERIFY(offInThePause);
    QVERIFY(stayedInThePause);
    QVERIFY(window.Logic().CurrentNetwork() == nullptr);
  }

  // The close box keeps ignoring the user: only OK and Quit end the program.
  void closeBoxStillLeavesTheWindowOpen() {
    Shown shown;
    QVERIFY(shown.Ready());
    QVERIFY(!shown.window.close());
    QVERIFY(shown.window.isVisible());
  }
};

QTEST_MAIN(FileMenuKeysTest)
#include "file_menu_keys_test.moc"
