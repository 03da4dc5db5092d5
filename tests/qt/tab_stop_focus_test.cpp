// Every Tab stop of the window looks different while it has the keyboard focus: a user walking the window
// with Tab always sees where the next key goes.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"

using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;

class TabStopFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void everyTabStopShowsItsFocus_data() {
    QTest::addColumn<bool>("opened");
    QTest::newRow("no network") << false;
    QTest::newRow("short.aaa with a walk's rows") << true;
  }
  void everyTabStopShowsItsFocus() {
    QFETCH(bool, opened);
    MainWindow window("");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (opened) {
      window.FileDialogs().SetOpenHook([](const FileDialogRequest&) {
        return std::optional<std::string>(std::string(VELMAR_TEST_DATA) + "/short.aaa");
      });
      window.Logic().OnCommand(velmar::command::kOpen);
      window.Logic().OnCommand(velmar::command::kBreadthFirst);
      window.Logic().OnRunToEnd();
      QVERIFY(window.ResultList().RowCount() > 0);
    }

    // The stops as Tab reaches them from OK, round to OK again.
    QWidget* ok = window.OkButton().Widget();
    ok->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), ok);
    std::vector<QWidget*> stops{ok};
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      QVERIFY(now != nullptr);
      if (now == ok) break;
      stops.push_back(now);
    }
    QCOMPARE(QApplication::focusWidget(), ok);
    // OK, the two pickers, the list, and Continue while it is on.
    QVERIFY2(stops.size() >= 4, qPrintable(QString::number(stops.size())));

    for (std::size_t i = 0; i < stops.size(); ++i) {
      QWidget* stop = stops[i];
      QWidget* other = stops[(i + 1) % stops.size()];
      other->setFocus(Qt::TabFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), other);
      const QImage without = stop->grab().toImage();
      stop->setFocus(Qt::TabFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), stop);
      const QImage with = stop->grab().toImage();
      QVERIFY2(with != without, qPrintable(stop->objectName()));
    }
  }
};

QTEST_MAIN(TabStopFocusTest)
#include "tab_stop_focus_test.moc"
