// What every reader of another program's road network must give, whatever the bytes: a fault named in a
// message, or a graph whose roads join its cities and whose network's names each find one city.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "network/import/imported_graph.h"
#include "platform/file_error.h"

namespace velmar::fuzz {

inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "import fuzzer: %s\n", what);
  std::abort();
}

inline void CheckGraph(ImportedGraph graph) {
  const std::size_t cities = graph.names.size();
  for (const Network::RoadSpec& road : graph.roads) {
    Check(road.first < cities && road.second < cities, "a road names a city past the last");
    Check(road.length >= 0, "a negative length");
  }
  Check(graph.placed.empty() || graph.placed.size() == cities, "places for some cities only");
  Check(graph.tags.empty() || graph.tags.size() == cities, "tags for some cities only");
  const std::size_t roads = graph.roads.size();
  const ImportedNetwork built = BuildImportedNetwork(std::move(graph));
  if (cities == 0) {
    Check(built.network == nullptr, "a network of no city");
    return;
  }
  Check(built.network != nullptr && built.network->CityCount() == cities, "cities lost");
  Check(built.network->RoadCount() == roads, "roads lost");
  std::vector<std::string> names;
  for (const City* city : built.network->Cities()) {
    Check(city->name.find_first_of(" \t\n\r") == std::string::npos, "a blank in a name");
    names.push_back(city->name);
  }
  std::sort(names.begin(), names.end());
  for (std::size_t i = 0; i + 1 < names.size(); ++i)
    Check(!names[i + 1].starts_with(names[i]), "a name equals or begins another");
  for (const City* city : built.network->Cities()) {
    Check(built.network->FindCity(city->name) == city, "a name finds another city");
  }
}

// The graph, or the fault's message.
struct Outcome {
  std::optional<ImportedGraph> graph;
  std::string fault;
};

template <typename Read>
Outcome OutcomeOf(Read&& read) {
  try {
    return {read(), ""};
  } catch (const platform::FileError& error) {
    return {std::nullopt, error.what()};
  }
}

inline bool SameGraph(const ImportedGraph& a, const ImportedGraph& b) {
  if (a.roads.size() != b.roads.size()) return false;
  for (std::size_t r = 0; r < a.roads.size(); ++r) {
    if (a.roads[r].first != b.roads[r].first || a.roads[r].second != b.roads[r].second ||
        a.roads[r].length != b.roads[r].length)
      return false;
  }
  // Coordinates compared as the bits they are: a NaN never reaches here, the readers refuse it.
  return a.names == b.names && a.tags == b.tags && a.placed == b.placed && a.latitudes == b.latitudes &&
         a.longitudes == b.longitudes && a.unit == b.unit && a.namesAsWritten == b.namesAsWritten;
}

// Whether two readings came to the same graph or to the same fault's message.
inline bool SameOutcome(const Outcome& a, const Outcome& b) {
  return a.fault == b.fault && a.graph.has_value() == b.graph.has_value() &&
         (!a.graph || SameGraph(*a.graph, *b.graph));
}

// Runs a reader: its faults must be BadContent messages naming the file.
template <typename Read>
void CheckReader(const std::string& path, Read&& read) {
  try {
    CheckGraph(read());
  } catch (const platform::FileError& error) {
    Check(error.kind() == platform::FileErrorKind::BadContent, "a fault of another kind");
    Check(std::string(error.what()).starts_with(path), "a message that does not name the file");
  }
}

}  // namespace velmar::fuzz
