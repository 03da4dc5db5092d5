// The application quitting during a pause: its event loop ends at once, as no wait of the command runs one of
// its own, and the paused command does not go on by itself. (Its own program: once the application has quit,
// no event loop of it runs any more.)
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window_logic.h"
#include "desktop/main_window.h"
#include "tests/qt/three_steps.h"

using velmar::MainWindowLogic;
using velmar::desktop::MainWindow;
using velmar::platform::WindowControls;

namespace {

constexpr velmar::CommandId kStepper = static_cast<velmar::CommandId>(40002);

class SteppingLogic : public MainWindowLogic {
 public:
  using MainWindowLogic::MainWindowLogic;
  std::vector<std::string> log;

 protected:
  void PauseShown() override { log.push_back("pause " + std::to_string(ShownStep())); }
  void RunEnded(bool stopped) override { log.push_back(stopped ? "stopped" : "done"); }
  void RunCommand(velmar::CommandId id) override {
    if (id != kStepper) return MainWindowLogic::RunCommand(id);
    StartRun(kStepper, std::make_unique<velmar::testing::ThreeSteps>(Screen()));
  }
};

}  // namespace

class PacingQuitTest : public QObject {
  Q_OBJECT

 private slots:
  void quitDuringAPauseEndsTheEventLoopAtOnce() {
    SteppingLogic* logic = nullptr;
    auto window = std::make_unique<MainWindow>("", [&](WindowControls controls, std::string samples) {
      auto made = std::make_unique<SteppingLogic>(controls, std::move(samples));
      logic = made.get();
      return made;
    });
    window->show();
    logic->OnCommand(kStepper);  // returns at the first pause, which waits in the application's own loop
    QVERIFY(logic->Paused());
    QVERIFY(!window->OkButton().Widget()->isEnabled());
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(logic->log, std::vector<std::string>({"pause 1"}));
    window.reset();  // the paused command goes with the window
  }
};

QTEST_MAIN(PacingQuitTest)
#include "pacing_quit_test.moc"
