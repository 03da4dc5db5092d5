// How big a lesson page grows, and how long writing it takes, with the network and the number of steps: a
// step holds what it changed, so the page grows with the steps, not with steps times cities.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"

namespace {

namespace fs = std::filesystem;

// A grid of `cities` cities, each with a road east and a road north, and coordinates for every one. The
// names have one width, so that none is the beginning of another.
std::string WriteGrid(int cities) {
  const fs::path base = fs::temp_directory_path() /
                        ("velmar-lesson-bench-" + std::to_string(getpid()) + "-" + std::to_string(cities));
  std::ofstream mileage(base.string() + ".aaa");
  std::ofstream coordinates(base.string() + ".lat");
  std::mt19937 random(42);
  std::uniform_int_distribution<int> length(5, 90);
  std::uniform_int_distribution<int> jitter(0, 3000);
  int side = 1;
  while (side * side < cities) ++side;
  const auto name = [](int i) {
    char text[16];
    std::snprintf(text, sizeof text, "c%07d", i);
    return std::string(text);
  };
  for (int i = 0; i < cities; ++i) {
    const int row = i / side;
    const int column = i % side;
    coordinates << name(i) << ' ' << 2500000 + row * 5000 + jitter(random) << ' '
                << -12000000 + column * 7000 + jitter(random) << '\n';
    if (column + 1 < side && i + 1 < cities)
      mileage << name(i) << ' ' << name(i + 1) << ' ' << length(random) << '\n';
    if (i + side < cities) mileage << name(i) << ' ' << name(i + side) << ' ' << length(random) << '\n';
  }
  return base.string() + ".aaa";
}

void LessonOf(benchmark::State& state, const char* command) {
  const int cities = static_cast<int>(state.range(0));
  const std::string file = WriteGrid(cities);
  const std::string page = file + ".html";
  std::ostringstream out;
  std::ostringstream err;
  // The page of a walk from no city holds the network alone.
  velmar::cli::RunBatch({"--start", "nowhere", "--lesson", page, file, "bfs"}, out, err);
  const double networkBytes = static_cast<double>(fs::file_size(page));
  int steps = 0;
  for (auto _ : state) {
    out.str("");
    velmar::cli::RunBatch({"--trace", "--start", "c0000000", "--lesson", page, file, command}, out, err);
    const std::string printed = out.str();
    steps = 1;
    for (std::size_t at = printed.find("#pause\t"); at != std::string::npos;
         at = printed.find("#pause\t", at + 1))
      ++steps;
  }
  const double bytes = static_cast<double>(fs::file_size(page));
  state.counters["steps"] = steps;
  state.counters["page_bytes"] = bytes;
  state.counters["network_bytes"] = networkBytes;
  state.counters["bytes_per_step"] = (bytes - networkBytes) / steps;
  state.counters["bytes_per_city"] = networkBytes / cities;
  fs::remove(page);
  fs::remove(file);
  fs::remove(file.substr(0, file.size() - 4) + ".lat");
}

void BM_LessonBreadthFirst(benchmark::State& state) {
  LessonOf(state, "bfs");
}
void BM_LessonKruskal(benchmark::State& state) {
  LessonOf(state, "kruskal");
}

BENCHMARK(BM_LessonBreadthFirst)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LessonKruskal)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
