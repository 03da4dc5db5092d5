// Only OK ends the window: Esc, the close box and Alt+F4 leave it open; OK and Enter close it and release the
// network.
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
    QVERIFY(window.Logic().cityList != nullptr);  // nothing was released
  }

  void okClosesAndReleasesTheNetwork() {
    MainWindow window("");
    QVERIFY(ShowActive(window));
    OpenShortMap(window);
    window.StartPicker().Widget()->setEditText("Boston");
    QTest::mouseClick(window.OkButton().Widget(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(window.Logic().cityList == nullptr);
    QVERIFY(window.Logic().mapView.cityList == nullptr);
    // OK read the controls before closing.
    QCOMPARE(window.Logic().startCityText, std::string("Boston"));
  }

  void enterInAPickerActsAsOk() {
    MainWindow window("");
    QVERIFY(ShowActive(window));
    OpenShortMap(window);
    QLineEdit* field = window.DestinationPicker().Widget()->lineEdit();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(window.Logic().cityList == nullptr);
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
