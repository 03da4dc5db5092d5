// Reads fuzzed bytes as GraphML.
#include <cstdint>
#include <string_view>

#include "fuzz/imported_graph_checks.h"
#include "network/import/graphml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmar::fuzz::CheckReader("f.graphml", [&] { return velmar::ReadGraphMl(text, "f.graphml"); });
  return 0;
}
