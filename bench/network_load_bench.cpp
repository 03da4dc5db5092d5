// How loading scales: reading road lines into the network, and the coordinates pass's lookups.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "network/coordinates_line.h"
#include "network/network.h"
#include "network/road_line.h"
#include "network/road_network_builder.h"

namespace {

// A random connected network of `cities` cities and about three roads per city, as mileage lines.
std::vector<std::string> RoadLines(int cities) {
  std::mt19937 random(42);
  std::vector<std::string> lines;
  for (int i = 1; i < cities; ++i) {
    std::uniform_int_distribution<int> earlier(0, i - 1);
    std::uniform_int_distribution<int> length(1, 900);
    lines.push_back("City" + std::to_string(i) + " City" + std::to_string(earlier(random)) + " " +
                    std::to_string(length(random)));
    lines.push_back("City" + std::to_string(earlier(random)) + " City" + std::to_string(i) + " " +
                    std::to_string(length(random)));
  }
  return lines;
}

// A mileage file's text as Open reads it: every line built into the network at once.
void BM_LoadRoadLines(benchmark::State& state) {
  std::string text;
  const std::vector<std::string> lines = RoadLines(static_cast<int>(state.range(0)));
  for (const std::string& line : lines) text += line + "\n";
  for (auto _ : state) {
    std::unique_ptr<velmar::Network> network = velmar::BuildRoadNetwork(text);
    benchmark::DoNotOptimize(network->Cities().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_LoadRoadLines)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// Roads added by hand one at a time, as the tests build networks: every road places all entries again, so
// this path is for a few hundred roads, never for files.
void BM_AddRoadsOneByOne(benchmark::State& state) {
  const std::vector<std::string> lines = RoadLines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    velmar::Network network;
    for (const std::string& line : lines) velmar::ParseRoadLine(line, network);
    benchmark::DoNotOptimize(network.Cities().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_AddRoadsOneByOne)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PlaceCities(benchmark::State& state) {
  const int cities = static_cast<int>(state.range(0));
  std::string text;
  for (const std::string& line : RoadLines(cities)) text += line + "\n";
  velmar::Network& network = *velmar::BuildRoadNetwork(text).release();  // lives as long as the program
  std::vector<std::string> coordinates;
  for (int i = 0; i < cities; ++i) coordinates.push_back("City" + std::to_string(i) + " 4000000 -7000000");
  for (auto _ : state) {
    velmar::BoundingBox box = velmar::BoundingBox::Empty();
    for (const std::string& line : coordinates) velmar::PlaceCity(line, network, box);
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(state.iterations() * cities);
}
BENCHMARK(BM_PlaceCities)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
