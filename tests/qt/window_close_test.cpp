// Only OK ends the window: Esc, the close box, Alt+F4 and Enter in a picker leave it open; OK and Enter
// elsewhere close it and release the network.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/command_ids.h"
#include "desktop/main_window.h"

using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;

namespace {

void OpenShortMap(MainWindow& window) {
  window.FileDialogs().SetOpenHook(
      [](const FileDialogRequest&) { return std::string(VELMAR_TEST_DATA "/short.aaa"); });
  window.Logic().OnCommand(velmar::command::kOpen);
}

bool ShowActive(MainWindow& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class WindowCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void escapeAndCloseLeaveTheWindowOpen() {
    MainWindow window("");
    QVERIFY(ShowActive(window));
    OpenShortMap(window);
    QTest::keyClick(window.StartPicker().Widget(), Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QVERIFY(!window.close());  // the close box and Alt+F4 ask the window to close
    QVERIFY(window.isVisible());
    window.reject();
    QVERIFY(window.isVisible());
    QVERIFY(window.Logic().CurrentNetwork() != nullptr);  // nothing was released
  }

  void okClosesAndReleasesTheNetwork() {
    MainWindow window("");
    QVERIFY(ShowActive(window));
    OpenShortMap(window);
    window.StartPicker().Widget()->setEditText("Boston");
    QTest::mouseClick(window.OkButton().Widget(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(window.Logic().CurrentNetwork() == nullptr);
    QVERIFY(window.Logic().Map().ShownNetwork() == nullptr);
    // OK read the controls before closing.
    QCOMPARE(window.Logic().Texts().StartCity(), std::string("Boston"));
  }

  // Enter in a picker's text field accepts what was typed and never ends the program, whichever widget
  // the key reaches first.
  void enterInAPickerKeepsTheWindowOpen_data() {
    QTest::addColumn<bool>("destination");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toTheField");  // sent to the text field itself rather than to the picker
    for (const bool destination : {false, true}) {
      for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        for (const bool toTheField : {false, true}) {
          const QByteArray name = QByteArray(destination ? "destination" : "start") +
                                  (key == Qt::Key_Return ? " Return" : " Enter") +
                                  (toTheField ? " field" : "");
          QTest::newRow(name.constData()) << destination << key << toTheField;
        }
      }
    }
  }
  void enterInAPickerKeepsTheWindowOpen() {
    QFETCH(bool, destination);
    QFETCH(int, key);
    QFETCH(bool, toTheField);
    MainWindow window("");
    QVERIFY(ShowActive(window));
    OpenShortMap(window);
    QComboBox* picker = (destination ? window.DestinationPicker() : window.StartPicker()).Widget();
    picker->setFocus();
    picker->lineEdit()->clear();
    QTest::keyClicks(picker, "Worcester");
    QWidget* target = toTheField ? static_cast<QWidget*>(picker->lineEdit()) : picker;
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(window.isVisible());
    QVERIFY(window.Logic().CurrentNetwork() != nullptr);
    QCOMPARE(picker->currentText(), QString("Worcester"));
    // The text stands for the next command.
    window.Logic().Texts().TakeFromControls();
    QCOMPARE(destination ? window.Logic().Texts().Destination() : window.Logic().Texts().StartCity(),
             std::string("Worcester"));
  }

  // Anywhere else Enter still presses the default button, OK.
  void enterElsewhereActsAsOk() {
    MainWindow window("");
    QVERIFY(ShowActive(window));
    OpenShortMap(window);
    window.OkButton().Widget()->setFocus();
    QTest::keyClick(window.OkButton().Widget(), Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(window.Logic().CurrentNetwork() == nullptr);
  }

  // Run modally, as the program runs it: Esc is ignored, OK ends the modal run.
  void modalRunEndsOnlyWithOk() {
    MainWindow window("");
    bool stayedAfterEscape = false;
    QTimer::singleShot(0, &window, [&] {
      QTest::keyClick(&window, Qt::Key_Escape);
      window.close();
      stayedAfterEscape = window.isVisible();
      window.OkButton().Widget()->click();
    });
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QVERIFY(stayedAfterEscape);
  }
};

QTEST_MAIN(WindowCloseTest)
#include "window_close_test.moc"
