// Work done on the window's thread a slice at a time: it runs to its end, handling the window's events
// between slices; once the busy box shows, Esc ends it after the slice running.
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <chrono>

#include "platform/qt/qt_sliced_work.h"

using velmar::platform::QtSlicedWork;
using velmar::platform::SlicedWork;

class SlicedWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void RunsToItsEndHandlingTimersBetweenSlices() {
    QWidget owner;
    owner.show();
    QtSlicedWork work(&owner);
    work.SetShowDelay(std::chrono::milliseconds(0));
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    int slices = 0;
    const bool finished =
        work.Run("Working", [&](const SlicedWork::TimeLeft&, SlicedWork::Progress& progress) {
          progress = {static_cast<std::uint64_t>(slices), 50};
          return ++slices < 50;
        });
    QVERIFY(finished);
    QCOMPARE(slices, 50);
    QVERIFY(ticks > 0);
    QVERIFY(work.Dialog() == nullptr);
  }

  void EscOnTheBusyBoxEndsTheWorkAfterTheSliceRunning() {
    QWidget owner;
    owner.show();
    QtSlicedWork work(&owner);
    work.SetShowDelay(std::chrono::milliseconds(0));
    int slices = 0;
    int slicesAtEsc = -1;
    const bool finished = work.Run("Working", [&](const SlicedWork::TimeLeft&, SlicedWork::Progress&) {
      ++slices;
      if (slices == 5) {
        QTimer::singleShot(0, [&] {
          QVERIFY(work.Dialog() != nullptr);
          slicesAtEsc = slices;
          QTest::keyClick(work.Dialog(), Qt::Key_Escape);
        });
      }
      return slices < 100000;  // never ends by itself within the test
    });
    QVERIFY(!finished);
    QVERIFY(slicesAtEsc >= 5);
    QVERIFY(slices <= slicesAtEsc + 1);
    QVERIFY(work.Dialog() == nullptr);
  }
};

QTEST_MAIN(SlicedWorkTest)
#include "sliced_work_test.moc"
