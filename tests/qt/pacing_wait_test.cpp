// Pauses between steps in the real window: the buttons and status field around a wait, what ends a wait
// (Continue, 100 input events, another command) and what does not (time), and that a wait sleeps.
#include <sys/resource.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"
#include "tests/qt/three_steps.h"

using velmar::MainWindowLogic;
using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::WindowControls;
namespace command = velmar::command;

// Declared before the tables use it: an optimised build instantiates the type's id where it is first used.
Q_DECLARE_METATYPE(velmar::CommandId)

namespace {

constexpr velmar::CommandId kStepper =
    static_cast<velmar::CommandId>(40001);  // a three-step command of this test's own

// The window logic with one more command that pauses after each of its three steps. What a user does during
// the n-th pause since the window opened is `duringWait(n)`, run from the event loop while that pause waits.
// The log tells the pauses shown and how the command ended, and every other command run.
class SteppingLogic : public MainWindowLogic {
 public:
  using MainWindowLogic::MainWindowLogic;

  std::function<void(int wait)> duringWait;
  std::vector<std::string> log;

 protected:
  void PauseShown() override {
    const int wait = ++waits_;
    if (stepping_) log.push_back("step " + std::to_string(ShownStep()));
    if (duringWait) QTimer::singleShot(0, [this, wait] { duringWait(wait); });
  }
  void RunEnded(bool stopped) override {
    if (stepping_) log.push_back(stopped ? "stopped" : "done");
    stepping_ = false;
  }
  void RunCommand(velmar::CommandId id) override {
    if (id != kStepper) {
      log.push_back("run " + std::to_string(static_cast<int>(id)) + (running_ ? " nested" : ""));
      running_ = true;
      MainWindowLogic::RunCommand(id);
      running_ = false;
      return;
    }
    stepping_ = true;
    StartRun(kStepper, std::make_unique<velmar::testing::ThreeSteps>(Screen()));
  }

 private:
  int waits_ = 0;
  bool running_ = false;
  bool stepping_ = false;
};

struct SteppingWindow {
  SteppingWindow() {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
  }
  SteppingLogic* logic = nullptr;
  std::unique_ptr<MainWindow> window =
      std::make_unique<MainWindow>("", [this](WindowControls controls, std::string samples) {
        auto made = std::make_unique<SteppingLogic>(controls, std::move(samples));
        logic = made.get();
        return made;
      });

  // Starts the stepping command and lets the window's event loop turn until no command's steps are left.
  void Run() {
    logic->OnCommand(kStepper);
    QVERIFY(QTest::qWaitFor([this] { return !logic->RunActive(); }, 20000));
  }
  void Continue() { QTest::mouseClick(window->ContinueButton().Widget(), Qt::LeftButton); }
  bool ContinueEnabled() { return window->ContinueButton().Widget()->isEnabled(); }
  bool OkEnabled() { return window->OkButton().Widget()->isEnabled(); }
  QString Status() { return window->StatusField().Widget()->text(); }
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Sends input of one kind to the window, as many events as asked for.
using Sender = std::function<void(MainWindow&, int count)>;

void MouseMoves(MainWindow& window, int count) {
  // Through the window system, as a pointer moving over the result list and the map would arrive.
  QWidget* over = window.ResultList().Widget()->viewport();
  for (int i = 0; i < count; ++i) {
    const QPoint at = over->mapTo(&window, QPoint(5 + i % 50, 5 + (i / 50) % 20));
    QTest::mouseMove(window.windowHandle(), at);
  }
}

void WheelTurns(MainWindow& window, int count) {
  // The map takes no wheel, so each turn goes on to the map's parents as well: still one event.
  QWidget* map = &window.MapArea();
  for (int i = 0; i < count; ++i) {
    QWheelEvent wheel(QPointF(10, 10), map->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);  // as from the window system: passed on when not taken
    qApp->notify(map, &wheel);
  }
}

void KeyPresses(MainWindow& window, int count) {
  // Press and release count one each; the status field takes no keys, so they go on to its parents.
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      QTest::keyPress(window.StatusField().Widget(), Qt::Key_Shift);
    } else {
      QTest::keyRelease(window.StatusField().Widget(), Qt::Key_Shift);
    }
  }
}

}  // namespace

Q_DECLARE_METATYPE(Sender)

class PacingWaitTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonsAndStatusAroundWaits() {
    SteppingWindow w;
    QVERIFY(w.ContinueEnabled());  // both enabled when the window opens
    QVERIFY(w.OkEnabled());
    w.Continue();  // nothing waits: changes nothing
    QVERIFY(w.ContinueEnabled());
    QVERIFY(w.OkEnabled());
    QVERIFY(!w.logic->Paused());

    QStringList seen;
    w.logic->duringWait = [&](int step) {
      seen << QString("%1 %2 continue=%3 ok=%4")
                  .arg(step)
                  .arg(w.Status())
                  .arg(w.ContinueEnabled())
                  .arg(w.OkEnabled());
      w.Continue();
    };
    w.Run();
    QCOMPARE(seen, QStringList(
                       {"1 Step 1 continue=1 ok=0", "2 Step 2 continue=1 ok=0", "3 Step 3 continue=1 ok=0"}));
    QCOMPARE(w.logic->log, std::vector<std::string>({"step 1", "step 2", "step 3", "done"}));
    // After the command: the last message stays, Continue is off and OK on.
    QCOMPARE(w.Status(), QString("Step 3"));
    QVERIFY(!w.ContinueEnabled());
    QVERIFY(w.OkEnabled());
  }

  // During a wait OK is off: neither it nor Enter nor Esc ends the program.
  void windowCannotBeClosedDuringAWait() {
    SteppingWindow w;
    bool stayed = false;
    w.logic->duringWait = [&](int step) {
      if (step == 1) {
        QTest::mouseClick(w.window->OkButton().Widget(), Qt::LeftButton);
        QTest::keyClick(w.window->StartPicker().Widget()->lineEdit(), Qt::Key_Return);
        QTest::keyClick(w.window.get(), Qt::Key_Escape);
        w.window->close();
        stayed = w.window->isVisible() && w.logic->Paused();
      }
      w.Continue();
    };
    w.Run();
    QVERIFY(stayed);
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.logic->log.back(), std::string("done"));
  }

  // Time alone never ends a wait; the controls and the map go on working meanwhile.
  void waitOutlastsTimeWhileControlsWork() {
    SteppingWindow w;
    int mapPaints = 0;
    struct PaintCounter : QObject {
      int* count;
      explicit PaintCounter(int* c) : count(c) {}
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++*count;
        return false;
      }
    } counter(&mapPaints);
    w.window->MapArea().installEventFilter(&counter);
    bool stillWaiting = false;
    QString typed;
    w.logic->duringWait = [&](int step) {
      if (step == 1) {
        mapPaints = 0;
        w.logic->Map().Invalidate();
        QTest::qWait(300);
        stillWaiting = w.logic->Paused();
        QLineEdit* field = w.window->StartPicker().Widget()->lineEdit();
        field->clear();
        QTest::keyClicks(field, "typed");
        typed = w.window->StartPicker().Widget()->currentText();
      }
      w.Continue();
    };
    w.Run();
    QVERIFY(stillWaiting);
    QVERIFY(mapPaints > 0);
    QCOMPARE(typed, QString("typed"));
  }

  void budgetOfInputEndsAWait_data() {
    QTest::addColumn<Sender>("send");
    QTest::newRow("mouse moves") << Sender(MouseMoves);
    QTest::newRow("wheel turns") << Sender(WheelTurns);
    QTest::newRow("key presses and releases") << Sender(KeyPresses);
  }
  void budgetOfInputEndsAWait() {
    QFETCH(Sender, send);
    SteppingWindow w;
    bool waitingAfter99 = false;
    bool waitingAfter100 = true;
    w.logic->duringWait = [&](int step) {
      if (step == 1) {
        send(*w.window, 99);
        QCoreApplication::processEvents();
        waitingAfter99 = w.logic->Paused();
        send(*w.window, 1);
        // The hundredth input may reach the window from its queue: the pause ends as it arrives.
        QCoreApplication::processEvents();
        waitingAfter100 = w.logic->Paused() && w.logic->ShownStep() == 1;
        if (waitingAfter100) w.Continue();  // the budget failed: fail the test rather than hang it
        return;
      }
      if (step == 2) {
        // Every wait has a budget of its own.
        send(*w.window, 99);
        QCoreApplication::processEvents();
        waitingAfter99 = waitingAfter99 && w.logic->Paused();
      }
      w.Continue();
    };
    w.Run();
    QVERIFY(waitingAfter99);
    QVERIFY(!waitingAfter100);
    // The command went on with its next step after the budget ended the first wait.
    QCOMPARE(w.logic->log, std::vector<std::string>({"step 1", "step 2", "step 3", "done"}));
  }

  // With Step > Mouse moves take steps off, the pointer moves about freely; keys still count.
  void mouseMovesCountOnlyWhileTheOptionIsOn() {
    SteppingWindow w;
    QAction* option = w.window->MouseMovesTakeSteps();
    QVERIFY(option != nullptr && option->isCheckable() && option->isChecked());
    option->trigger();
    QVERIFY(!option->isChecked());
    bool waitingAfterMoves = false;
    bool waitingAfterKeys = true;
    w.logic->duringWait = [&](int step) {
      if (step == 1) {
        MouseMoves(*w.window, 250);
        QCoreApplication::processEvents();
        waitingAfterMoves = w.logic->Paused();
        KeyPresses(*w.window, 100);
        waitingAfterKeys = w.logic->Paused();
        if (waitingAfterKeys) w.Continue();
        return;
      }
      w.Continue();
    };
    w.Run();
    QVERIFY(waitingAfterMoves);
    QVERIFY(!waitingAfterKeys);
    QCOMPARE(w.logic->log, std::vector<std::string>({"step 1", "step 2", "step 3", "done"}));
  }

  // Input to other windows does not count.
  void inputToAnotherWindowDoesNotCount() {
    SteppingWindow w;
    QWidget other;
    other.resize(100, 100);
    other.show();
    bool waiting = false;
    w.logic->duringWait = [&](int step) {
      if (step == 1) {
        for (int i = 0; i < 150; ++i) QTest::keyClick(&other, Qt::Key_A);
        waiting = w.logic->Paused();
      }
      w.Continue();
    };
    w.Run();
    QVERIFY(waiting);
  }

  // A command chosen during a wait ends the waiting command first, then runs on its own, not nested.
  void commandChosenDuringAWaitRunsAfterTheWaitingOneStopped_data() {
    QTest::addColumn<velmar::CommandId>("chosen");
    QTest::newRow("List Roads All") << command::kListRoadsAll;
    QTest::newRow("Open") << command::kOpen;
    QTest::newRow("the paced command again") << kStepper;
  }
  void commandChosenDuringAWaitRunsAfterTheWaitingOneStopped() {
    QFETCH(velmar::CommandId, chosen);
    SteppingWindow w;
    w.window->FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::string(VELMAR_TEST_DATA "/short.aaa"); });
    int choices = 0;
    w.logic->duringWait = [&](int step) {
      if (step == 2 && choices++ == 0) {
        if (QAction* action = w.window->ActionFor(chosen)) {
          action->trigger();
        } else {
          w.logic->OnCommand(chosen);
        }
        return;
      }
      w.Continue();
    };
    w.Run();
    std::vector<std::string> expected{"step 1", "step 2", "stopped"};
    if (chosen == kStepper) {
      expected.insert(expected.end(), {"step 1", "step 2", "step 3", "done"});
    } else {
      expected.push_back("run " + std::to_string(static_cast<int>(chosen)));
    }
    QCOMPARE(w.logic->log, expected);
    QVERIFY(!w.logic->Paused());
    QVERIFY(w.OkEnabled());
    if (chosen == command::kOpen) QVERIFY(w.logic->CurrentNetwork() != nullptr);
  }

  // A real step-paced command stops before an Open chosen during its pause releases the network it walks.
  void breadthFirstStopsBeforeOpenReplacesItsNetwork() {
    SteppingWindow w;
    w.window->FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::string(VELMAR_TEST_DATA "/short.aaa"); });
    w.logic->OnCommand(command::kOpen);
    QString statusAtChoice;
    w.logic->duringWait = [&](int wait) {
      if (wait == 2) {
        statusAtChoice = w.Status();
        w.window->ActionFor(command::kOpen)->trigger();
        return;
      }
      w.Continue();
    };
    w.logic->OnCommand(command::kBreadthFirst);
    QVERIFY(QTest::qWaitFor([&] { return !w.logic->RunActive(); }, 20000));
    QCOMPARE(w.logic->log,
             std::vector<std::string>({"run " + std::to_string(static_cast<int>(command::kOpen)),
                                       "run " + std::to_string(static_cast<int>(command::kBreadthFirst)),
                                       "run " + std::to_string(static_cast<int>(command::kOpen))}));
    QVERIFY(w.logic->CurrentNetwork() != nullptr);
    QCOMPARE(w.logic->CurrentNetwork()->CityCount(), std::size_t{12});
    // The rows of the two steps shown stay; Open touches neither the list nor the status field.
    QCOMPARE(w.window->ResultList().RowCount(), 2);
    QCOMPARE(w.Status(), statusAtChoice);
    QVERIFY(!w.ContinueEnabled());
    QVERIFY(w.OkEnabled());
  }

  // A wait sleeps on the event queue instead of spinning.
  void waitUsesAlmostNoProcessorTime() {
    SteppingWindow w;
    double cpuAtStart = 0;
    std::chrono::steady_clock::time_point wallAtStart;
    w.logic->duringWait = [&](int step) {
      if (step == 1) {
        cpuAtStart = CpuSeconds();
        wallAtStart = std::chrono::steady_clock::now();
        QTimer::singleShot(500, [&] { w.Continue(); });
        return;
      }
      w.Continue();
    };
    double cpu = 0;
    double wall = 0;
    w.logic->duringWait = [&, first = w.logic->duringWait](int step) {
      if (step == 2) {
        cpu = CpuSeconds() - cpuAtStart;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallAtStart).count();
      }
      first(step);
    };
    w.Run();
    QVERIFY(wall >= 0.45);
    QVERIFY2(cpu < 0.2 * wall,
             qPrintable(QString("%1 s of processor time in %2 s of waiting").arg(cpu).arg(wall)));
  }
};

QTEST_MAIN(PacingWaitTest)
#include "pacing_wait_test.moc"
