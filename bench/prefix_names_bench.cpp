// Loading a file whose names begin one another in many lengths (A, AA, AAA, ...), where every naming takes
// the prefix rule: the load should grow with the file's size times a logarithm, not faster.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "network/network.h"
#include "network/road_network_builder.h"

namespace {

// Families of names, each a word and every longer cut of a longer word of it: "Fa Fab 1", "Fab Fabc 1", ...
// `length` lengths per family, families enough for about `bytes` bytes.
std::string PrefixMileage(std::size_t bytes, std::size_t length) {
  std::string text;
  for (int family = 0; text.size() < bytes; ++family) {
    const std::string word = "F" + std::to_string(family) + "_" + std::string(length, 'a');
    for (std::size_t cut = 2; cut < word.size() && text.size() < bytes; ++cut)
      text += word.substr(0, cut) + " " + word.substr(0, cut + 1) + " 1\n";
  }
  return text;
}

// The names of one letter in every length from 1 to `lengths`, each line joining one to the next: a file
// grows with the square of its longest name.
std::string OneLetterMileage(std::size_t lengths) {
  std::string text;
  for (std::size_t n = 1; n < lengths; ++n)
    text += std::string(n, 'A') + " " + std::string(n + 1, 'A') + " 1\n";
  return text;
}

void BM_LoadOneLetterNames(benchmark::State& state) {
  const std::string text = OneLetterMileage(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<velmar::Network> network = velmar::BuildRoadNetwork(text);
    benchmark::DoNotOptimize(network->Cities().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadOneLetterNames)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// range(0): megabytes of text; range(1): the lengths in a family.
void BM_LoadPrefixNames(benchmark::State& state) {
  const std::string text =
      PrefixMileage(static_cast<std::size_t>(state.range(0)) << 20, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) {
    std::unique_ptr<velmar::Network> network = velmar::BuildRoadNetwork(text);
    benchmark::DoNotOptimize(network->Cities().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadPrefixNames)
    ->Args({4, 300})
    ->Args({16, 300})
    ->Args({64, 300})
    ->Args({4, 3000})
    ->Args({16, 3000})
    ->Args({64, 3000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
