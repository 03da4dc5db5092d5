// The application quitting during a pause ends the wait; the paused command runs on without waiting again.
// (Its own program: once the application has quit, no event loop of it runs any more.)
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window_logic.h"
#include "desktop/main_window.h"

using velmar::MainWindowLogic;
using velmar::desktop::MainWindow;
using velmar::platform::WindowControls;

namespace {

constexpr int kStepper = 40002;

class SteppingDlg : public MainWindowLogic {
 public:
  using MainWindowLogic::MainWindowLogic;
  std::vector<std::string> log;

 protected:
  void RunCommand(int id) override {
    if (id != kStepper) return MainWindowLogic::RunCommand(id);
    for (int step = 1; step <= 3; ++step) {
      if (step == 1) QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
      const bool goOn = WaitForContinue("Step " + std::to_string(step));
      log.push_back("step " + std::to_string(step) + (waiting ? " still waiting" : "") +
                    (goOn ? "" : " stopped"));
    }
  }
};

}  // namespace

class PacingQuitTest : public QObject {
  Q_OBJECT

 private slots:
  void quitEndsTheWaitAndEveryLaterOne() {
    SteppingDlg* logic = nullptr;
    MainWindow window("", [&](WindowControls controls, std::string samples) {
      auto made = std::make_unique<SteppingDlg>(controls, std::move(samples));
      logic = made.get();
      return made;
    });
    window.show();
    logic->OnCommand(kStepper);  // returns only if the waits end without Continue
    QCOMPARE(logic->log, std::vector<std::string>({"step 1", "step 2", "step 3"}));
    QVERIFY(window.OkButton().Widget()->isEnabled());
    QVERIFY(!window.ContinueButton().Widget()->isEnabled());
  }
};

QTEST_MAIN(PacingQuitTest)
#include "pacing_quit_test.moc"
