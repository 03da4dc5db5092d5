// What keeping every step costs on a large network: a breadth-first walk straight through, the same walk run
// to its end from its first pause, the record's bytes a step, and Back and Continue through kept steps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "platform/headless/headless_window.h"

namespace {

// A random connected network of `cities` cities, two roads per city, written to a temporary mileage file.
std::string WriteNetwork(int cities) {
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("velmar-steps-bench-" + std::to_string(getpid()) + "-" + std::to_string(cities) + ".aaa"))
          .string();
  std::ofstream out(path);
  std::mt19937 random(42);
  for (int i = 1; i < cities; ++i) {
    std::uniform_int_distribution<int> earlier(0, i - 1);
    std::uniform_int_distribution<int> length(1, 900);
    out << 'C' << i << " C" << earlier(random) << ' ' << length(random) << '\n';
    out << 'C' << earlier(random) << " C" << i << ' ' << length(random) << '\n';
  }
  return path;
}

struct Window {
  explicit Window(int cities) : logic(window.Controls(), "") {
    const std::string path = WriteNetwork(cities);
    window.fileDialogs.answers = {path};
    logic.OnCommand(velmar::command::kOpen);
    std::remove(path.c_str());
  }
  velmar::platform::HeadlessWindow window;
  velmar::MainWindowLogic logic;
};

void Report(benchmark::State& state, const velmar::MainWindowLogic& logic) {
  const auto steps = static_cast<double>(logic.StepCount());
  state.counters["steps"] = steps;
  state.counters["record_bytes_per_step"] = static_cast<double>(logic.Record().ByteSize()) / steps;
}

// The command itself: every pause continues at once.
void BM_BreadthFirstStraight(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.window.startPicker.TypeText("C0 ");
    w.logic.OnCommand(velmar::command::kBreadthFirst);
  }
  Report(state, w.logic);
}

// Run to End at the first pause: no wait and no picker or status work for the other steps.
void BM_BreadthFirstRunToEnd(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.window.pauseHost.onWait = [&] { w.logic.OnCommand(velmar::command::kRunToEnd); };
  for (auto _ : state) {
    w.window.startPicker.TypeText("C0 ");
    w.logic.OnCommand(velmar::command::kBreadthFirst);
  }
  Report(state, w.logic);
}

// On the finished walk's record: back a thousand steps, then forward again; the time is per press.
void BM_BackAndContinuePerPress(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  w.window.startPicker.TypeText("C0 ");
  w.logic.OnCommand(velmar::command::kBreadthFirst);
  constexpr int kPresses = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kPresses; ++i) w.logic.OnCommand(velmar::command::kStepBack);
    for (int i = 0; i < kPresses; ++i) w.logic.OnCommand(velmar::command::kContinue);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kPresses);
  Report(state, w.logic);
}

BENCHMARK(BM_BreadthFirstStraight)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BreadthFirstRunToEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BackAndContinuePerPress)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
