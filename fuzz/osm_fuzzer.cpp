// Reads fuzzed bytes as an OpenStreetMap file: the first byte picks XML or PBF and all roads or the drivable.
#include <cstdint>

#include "fuzz/imported_graph_checks.h"
#include "network/import/osm_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const velmar::NetworkFormat format =
      data[0] & 1 ? velmar::NetworkFormat::kOsmPbf : velmar::NetworkFormat::kOsmXml;
  const velmar::RoadClasses classes =
      data[0] & 2 ? velmar::RoadClasses::kDrivable : velmar::RoadClasses::kAll;
  velmar::fuzz::CheckReader("f.osm", [&] {
    return velmar::ReadOsmBytes(reinterpret_cast<const char*>(data + 1), size - 1, format, classes, "f.osm");
  });
  return 0;
}
