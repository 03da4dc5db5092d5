// Reads fuzzed bytes as a CSV edge list.
#include <cstdint>
#include <string_view>

#include "fuzz/imported_graph_checks.h"
#include "network/import/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmar::fuzz::CheckReader("f.csv", [&] { return velmar::ReadCsvNetwork(text, "f.csv"); });
  return 0;
}
