// Every field of an imported graph as text, or the fault's message: two readers of one file give the same
// text exactly when they made the same graph or refused it alike.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "network/import/imported_graph.h"
#include "platform/file_error.h"

namespace velmar::testing {

inline std::string ImportedGraphText(const ImportedGraph& graph) {
  std::string out;
  char number[64];
  for (std::size_t c = 0; c < graph.names.size(); ++c) {
    out += "city " + graph.names[c];
    if (c < graph.tags.size()) out += " " + std::to_string(graph.tags[c]);
    const bool placed =
        graph.placed.empty() ? c < graph.latitudes.size() : c < graph.placed.size() && graph.placed[c];
    if (placed && c < graph.latitudes.size() && c < graph.longitudes.size()) {
      std::snprintf(number, sizeof number, " %a %a", graph.latitudes[c], graph.longitudes[c]);
      out += number;
    }
    out += '\n';
  }
  for (const Network::RoadSpec& road : graph.roads)
    out += "road " + std::to_string(road.first) + " " + std::to_string(road.second) + " " +
           std::to_string(road.length) + "\n";
  out += graph.unit == LengthUnit::kMiles ? "miles" : "metres";
  out += graph.namesAsWritten ? " as written" : "";
  out += graph.namesDistinct ? " distinct\n" : "\n";
  out += "places " + std::to_string(graph.placed.size());
  return out;
}

// What a reader made of a text.
template <typename Read>
std::string OutcomeOf(Read&& read) {
  try {
    return ImportedGraphText(read());
  } catch (const platform::FileError& error) {
    return std::string("fault: ") + error.what();
  }
}

// A third of the time spoils a generated file: a few bytes cut, or one of the splices put in, at a place
// picked. pick(n) gives a number below n.
template <typename Pick>
void MaybeSpoil(std::string& text, const std::vector<std::string>& splices, Pick&& pick) {
  if (pick(3) != 0) return;
  const std::size_t at = pick(text.size());
  if (pick(4) == 0) {
    text.erase(at, 1 + pick(4));
  } else {
    text.insert(at, splices[pick(splices.size())]);
  }
}

}  // namespace velmar::testing
