// Reads fuzzed bytes as GraphML, and checks that the fast reading agrees with expat's, fault for fault.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/imported_graph_checks.h"
#include "network/import/graphml_reader.h"

namespace {

// The graph, or the fault's message.
struct Outcome {
  std::optional<velmar::ImportedGraph> graph;
  std::string fault;
};

template <typename Read>
Outcome OutcomeOf(Read&& read) {
  try {
    return {read(), ""};
  } catch (const velmar::platform::FileError& error) {
    return {std::nullopt, error.what()};
  }
}

bool SameGraph(const velmar::ImportedGraph& a, const velmar::ImportedGraph& b) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Outcome fast = OutcomeOf([&] { return velmar::ReadGraphMl(text, "f.graphml"); });
  const Outcome expat = OutcomeOf([&] { return velmar::ReadGraphMlWithExpat(text, "f.graphml"); });
  velmar::fuzz::Check(fast.fault == expat.fault, "the fast reading's fault differs from expat's");
  velmar::fuzz::Check(fast.graph.has_value() == expat.graph.has_value() &&
                          (!fast.graph || SameGraph(*fast.graph, *expat.graph)),
                      "the fast reading's graph differs from expat's");
  velmar::fuzz::CheckReader("f.graphml", [&] { return velmar::ReadGraphMl(text, "f.graphml"); });
  return 0;
}
