// Reads fuzzed bytes as a shortest-path graph, then its first line on as the coordinates file beside it.
#include <cstdint>
#include <string_view>

#include "fuzz/imported_graph_checks.h"
#include "network/import/dimacs_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find("\nv ");
  velmar::fuzz::CheckReader("f.gr", [&] {
    velmar::ImportedGraph graph = velmar::ReadDimacsGraph(text.substr(0, split), "f.gr");
    if (split != std::string_view::npos) {
      try {
        velmar::ReadDimacsCoordinates(text.substr(split + 1), "f.co", graph);
      } catch (const velmar::platform::FileError& error) {
        velmar::fuzz::Check(std::string_view(error.what()).starts_with("f.co"), "a .co fault naming no .co");
        graph.placed.clear();
        graph.latitudes.clear();
        graph.longitudes.clear();
      }
    }
    return graph;
  });
  return 0;
}
