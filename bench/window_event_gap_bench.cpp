// The window's event loop while a long command works: the real window (on the offscreen platform) opens a
// network, then Breadth First from its first city with Run to End at its first pause, and List Roads All;
// a 5 ms timer ticks throughout, and the longest gap between two of its ticks is how long the window stood
// still. Then Dijkstra to all cities: the time to its first rows (its one step shown, about a million
// highlights) and the list's first paint, the slowest of 50 jumps to a random row with the list repainted,
// and the process's peak memory. Then the kept steps shown again: Depth First Preorder run to its end, Back
// to its first step, Run to End again; and a Run to End cancelled after a while, Back to the first step, the
// pause's input budget spent (the steps gone back over are shown again, then the run goes on). Run by hand:
//
//   QT_QPA_PLATFORM=offscreen window_event_gap_bench NETWORK.aaa
#include <sys/resource.h>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "app/command_ids.h"
#include "desktop/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// The ticks of a 5 ms timer and the longest wait between two of them since the last Restart.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
      last_ = now;
    });
    timer_.start();
  }
  void Restart() {
    QCoreApplication::processEvents();
    last_ = Clock::now();
    longest_ = 0;
  }
  // The wait until now counts too: the work may end with one.
  double Longest() {
    longest_ = std::max(longest_, std::chrono::duration<double>(Clock::now() - last_).count());
    return longest_;
  }

 private:
  QTimer timer_;
  Clock::time_point last_ = Clock::now();
  double longest_ = 0;
};

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_event_gap_bench NETWORK.aaa\n");
    return 2;
  }
  const std::string path = argv[1];
  velmar::desktop::MainWindow window("");
  window.FileDialogs().SetOpenHook(
      [path](const velmar::platform::FileDialogRequest&) { return std::optional<std::string>(path); });
  window.show();
  velmar::MainWindowLogic& logic = window.Logic();
  Heartbeat beat;

  beat.Restart();
  Clock::time_point start = Clock::now();
  logic.OnCommand(velmar::command::kOpen);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms\n", "Open", Seconds(start), beat.Longest() * 1e3);
  if (!logic.CurrentNetwork()) return 1;

  window.StartPicker().SelectPrefixOrSetText(logic.CurrentNetwork()->CityById(0)->name);
  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kBreadthFirst);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms, %zu steps\n", "Breadth First to its first pause",
              Seconds(start), beat.Longest() * 1e3, logic.StepTotal());
  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kRunToEnd);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms\n", "Run to End", Seconds(start), beat.Longest() * 1e3);

  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kListRoadsAll);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms\n", "List Roads All", Seconds(start),
              beat.Longest() * 1e3);

  window.DestinationPicker().SelectPrefixOrSetText("all cities");
  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kDijkstra);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms, %d rows\n", "Dijkstra to all cities, shown",
              Seconds(start), beat.Longest() * 1e3, window.ResultList().RowCount());
  QTreeView& list = *window.ResultList().Widget();
  start = Clock::now();
  list.viewport()->repaint();
  std::printf("%-34s %7.1f ms\n", "  the list's first paint", Seconds(start) * 1e3);
  std::mt19937 random(3);
  double slowest = 0;
  for (int jump = 0; jump < 50 && window.ResultList().RowCount() > 0; ++jump) {
    const Clock::time_point began = Clock::now();
    window.ResultList().ShowRow(
        static_cast<int>(random() % static_cast<unsigned>(window.ResultList().RowCount())));
    list.viewport()->repaint();
    slowest = std::max(slowest, Seconds(began));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%-34s %7.1f ms, peak memory %.0f MB\n", "slowest jump to a random row", slowest * 1e3,
              static_cast<double>(usage.ru_maxrss) / 1e3);

  // Back to the first step one Back at a time: the slowest of the first seconds' Backs, each a turn of the
  // loop of its own (the list lays out its rows for each). The rest with the list's view let go of its rows,
  // so that a million Backs take seconds rather than hours, and given them again at the first step.
  const auto backToFirstStep = [&] {
    double slowestBack = 0;
    std::size_t backs = 0;
    QAbstractItemModel* rows = list.model();
    const Clock::time_point backsBegan = Clock::now();
    bool detached = false;
    while (logic.ShownStep() > 1) {
      if (!detached && Seconds(backsBegan) > 2) {
        list.setModel(nullptr);
        detached = true;
      }
      const std::size_t before = logic.ShownStep();
      const Clock::time_point began = Clock::now();
      logic.OnCommand(velmar::command::kStepBack);
      if (!detached) slowestBack = std::max(slowestBack, Seconds(began));
      if (logic.ShownStep() >= before) break;  // the steps before cannot be undone
      if (++backs % 4096 == 0) QCoreApplication::processEvents();
    }
    if (detached) list.setModel(rows);
    std::printf("%-34s %7zu backs, slowest %5.2f ms, at step %zu\n", "  Back to the first step", backs,
                slowestBack * 1e3, logic.ShownStep());
  };

  window.DestinationPicker().SelectPrefixOrSetText("all cities");
  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kDepthFirstPreorder);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms, %zu steps\n", "Depth First Preorder to 1st pause",
              Seconds(start), beat.Longest() * 1e3, logic.StepTotal());
  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kRunToEnd);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms\n", "  Run to End", Seconds(start), beat.Longest() * 1e3);
  backToFirstStep();
  beat.Restart();
  start = Clock::now();
  logic.OnCommand(velmar::command::kRunToEnd);
  std::printf("%-34s %7.2f s, longest gap %6.1f ms, at step %zu\n", "  Run to End again (kept steps)",
              Seconds(start), beat.Longest() * 1e3, logic.ShownStep());

  // Cancelled a second into Run to End, the run waits at the step shown last.
  logic.OnCommand(velmar::command::kDepthFirstPreorder);
  QTimer cancel;
  cancel.setSingleShot(true);
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (velmar::platform::ProgressDialog* box = window.SlicedWork().Dialog()) box->CancelButton()->click();
  });
  cancel.start(1000);
  logic.OnCommand(velmar::command::kRunToEnd);
  std::printf("%-34s %7s   paused %d, at step %zu\n", "Depth First Preorder, cancelled", "",
              logic.Paused() ? 1 : 0, logic.ShownStep());
  backToFirstStep();
  beat.Restart();
  start = Clock::now();
  logic.OnPauseInputSpent();
  logic.GoOnAfterInputSpent();
  std::printf("%-34s %7.2f s, longest gap %6.1f ms, at step %zu\n", "  input budget spent, goes on",
              Seconds(start), beat.Longest() * 1e3, logic.ShownStep());
  return 0;
}
