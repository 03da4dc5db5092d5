// The real step-by-step commands in the real window, stepped with the Continue button: at every pause the
// status field, the rows so far and the highlighted roads are exactly what the in-memory window shows.
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"
#include "tests/core/window_fixture.h"

using velmar::City;
using velmar::MainWindowLogic;
using velmar::Network;
using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::ListView;
using velmar::platform::WindowControls;
namespace command = velmar::command;

// Declared before the tables use it: an optimised build instantiates the type's id where it is first used.
Q_DECLARE_METATYPE(velmar::CommandId)

namespace {

// What the user sees at one pause.
struct Step {
  std::string status;
  int rows;
  std::vector<std::string> highlighted;  // forward roads, "from-to", in city-list and road-list order
  bool operator==(const Step&) const = default;
};

std::vector<std::string> Highlighted(const MainWindowLogic& logic) {
  std::vector<std::string> roads;
  if (!logic.CurrentNetwork()) return roads;
  for (const City* city : logic.CurrentNetwork()->Cities())
    for (const velmar::Road* road : city->roads)
      if (road->forward && road->color == velmar::kHighlight)
        roads.push_back(road->From()->name + "-" + road->to->name);
  return roads;
}

std::vector<std::vector<std::string>> Rows(const ListView& list) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < list.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < list.ColumnCount(); ++c) cells.push_back(list.CellText(r, c));
    rows.push_back(cells);
  }
  return rows;
}

// The window logic that, at each pause, lets the event loop note what the window shows and press Continue.
class SteppedLogic : public MainWindowLogic {
 public:
  SteppedLogic(WindowControls controls, std::string samples, MainWindow** window)
      : MainWindowLogic(controls, std::move(samples)), window_(window) {}

  void PauseShown() override {
    QTimer::singleShot(0, [this] {
      MainWindow& window = **window_;
      steps.push_back({window.StatusField().GetText(), window.ResultList().RowCount(), Highlighted(*this)});
      QTest::mouseClick(window.ContinueButton().Widget(), Qt::LeftButton);
    });
  }

  std::vector<Step> steps;

 private:
  MainWindow** window_;
};

const std::string kShortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";

}  // namespace

class PacedCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void matchesTheInMemoryWindow_data() {
    QTest::addColumn<velmar::CommandId>("commandId");
    QTest::addColumn<QString>("start");
    QTest::newRow("depth-first preorder") << command::kDepthFirstPreorder << "Albany";
    QTest::newRow("depth-first postorder") << command::kDepthFirstPostorder << "Boston";
    QTest::newRow("breadth-first") << command::kBreadthFirst << "Springfield";
    QTest::newRow("kruskal") << command::kKruskal << "Albany";
    QTest::newRow("prim") << command::kPrim << "Portland";
  }

  void matchesTheInMemoryWindow() {
    QFETCH(velmar::CommandId, commandId);
    QFETCH(QString, start);

    // The in-memory window: pauses continue at once.
    velmar::testing::WindowFixture expected;
    std::vector<Step> expectedSteps;
    expected.window.pauseHost.onWait = [&] {
      expectedSteps.push_back({expected.window.statusField.GetText(), expected.window.resultList.RowCount(),
                               Highlighted(expected.logic)});
    };
    expected.OpenPath(kShortMap);
    expected.window.startPicker.TypeText(start.toStdString());
    expected.Run(commandId);
    QVERIFY(expectedSteps.size() >= 11);  // a dozen cities: a step for each tree road at least

    // The real window, stepped with the Continue button.
    MainWindow* window = nullptr;
    SteppedLogic* logic = nullptr;
    MainWindow real("", [&](WindowControls controls, std::string samples) {
      auto made = std::make_unique<SteppedLogic>(controls, std::move(samples), &window);
      logic = made.get();
      return made;
    });
    window = &real;
    real.FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::optional<std::string>(kShortMap); });
    real.show();
    logic->OnCommand(command::kOpen);
    real.StartPicker().SelectPrefixOrSetText(start.toStdString());
    logic->OnCommand(commandId);
    QVERIFY(QTest::qWaitFor([&] { return !logic->RunActive(); }, 30000));

    QCOMPARE(logic->steps.size(), expectedSteps.size());
    for (std::size_t i = 0; i < expectedSteps.size(); ++i) {
      QCOMPARE(logic->steps[i].status, expectedSteps[i].status);
      QCOMPARE(logic->steps[i].rows, expectedSteps[i].rows);
      QVERIFY2(logic->steps[i].highlighted == expectedSteps[i].highlighted, expectedSteps[i].status.c_str());
    }
    QVERIFY(Rows(real.ResultList()) == Rows(expected.window.resultList));
    QVERIFY(Highlighted(*logic) == Highlighted(expected.logic));
    QVERIFY(!real.ContinueButton().IsEnabled());
    QVERIFY(real.OkButton().IsEnabled());
    QCOMPARE(real.StatusField().GetText(), expectedSteps.back().status);  // the last pause's text stays
  }
};

QTEST_MAIN(PacedCommandsTest)
#include "paced_commands_test.moc"
