// How the menu commands scale with the network: each command run on the in-memory window, pauses continuing.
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
  // The process id and the city count in the name keep two runs at once, or two sizes, from
  // writing the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() /
       ("velmar-bench-" + std::to_string(getpid()) + "-" + std::to_string(cities) + ".aaa"))
          .string();
  std::ofstream out(path);
  std::mt19937 random(42);
  // City i is joined twice to cities numbered below it, once in each direction, so that C0 is
  // linked, directly or through others, with every city: 1000 cities give 1998 lines.
  for (int i = 1; i < cities; ++i) {
    std::uniform_int_distribution<int> earlier(0, i - 1);
    std::uniform_int_distribution<int> length(1, 900);
    out << 'C' << i << " C" << earlier(random) << ' ' << length(random) << '\n';
    out << 'C' << earlier(random) << " C" << i << ' ' << length(random) << '\n';
  }
  // The stream closes as the function returns, so the caller opens a completely written file.
  return path;
}

// Writing and opening the network happen once, before the timed loop; each pass then runs the
// command on the same window and logic.
void RunCommand(benchmark::State& state, velmar::CommandId commandId) {
  const int cities = static_cast<int>(state.range(0));
  const std::string path = WriteNetwork(cities);
  velmar::platform::HeadlessWindow window;
  velmar::MainWindowLogic logic(window.Controls(), "");
  // Must stand before Open, which takes its path from this answer.
  window.fileDialogs.answers = {path};
  logic.OnCommand(velmar::command::kOpen);
  std::remove(path.c_str());
  for (auto _ : state) {
    // Typed again for each run, and so counted in the measured time.
    window.startPicker.TypeText("C0 ");
    logic.OnCommand(commandId);
    benchmark::DoNotOptimize(window.resultList.RowCount());
  }
  // The N against which Complexity() fits the times.
  state.SetComplexityN(cities);
}

void BM_BreadthFirst(benchmark::State& state) {
  RunCommand(state, velmar::command::kBreadthFirst);
}
void BM_DepthFirstPostorder(benchmark::State& state) {
  RunCommand(state, velmar::command::kDepthFirstPostorder);
}
void BM_Kruskal(benchmark::State& state) {
  RunCommand(state, velmar::command::kKruskal);
}
void BM_Prim(benchmark::State& state) {
  RunCommand(state, velmar::command::kPrim);
}
void BM_TopologicalSort(benchmark::State& state) {
  RunCommand(state, velmar::command::kTopologicalSort);
}
void BM_ArticulationPoints(benchmark::State& state) {
  RunCommand(state, velmar::command::kArticulationPoints);
}
void BM_ListRoadsAll(benchmark::State& state) {
  RunCommand(state, velmar::command::kListRoadsAll);
}

// Sizes 1000, 10000 and 100000; no curve is named, so the library picks the best fitting one.
#define VELMAR_SCALING(name) \
  BENCHMARK(name)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity()
VELMAR_SCALING(BM_BreadthFirst);
VELMAR_SCALING(BM_DepthFirstPostorder);
VELMAR_SCALING(BM_Kruskal);
VELMAR_SCALING(BM_Prim);
VELMAR_SCALING(BM_TopologicalSort);
VELMAR_SCALING(BM_ArticulationPoints);
VELMAR_SCALING(BM_ListRoadsAll);

}  // namespace

BENCHMARK_MAIN();
