// Reads fuzzed bytes as an OpenStreetMap file: the first byte picks XML or PBF and all roads or the drivable.
// XML is also read with libosmium alone: the fast reading must agree with it, fault for fault.
#include <cstdint>

#include "fuzz/imported_graph_checks.h"
#include "network/import/osm_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const velmar::NetworkFormat format =
      data[0] & 1 ? velmar::NetworkFormat::kOsmPbf : velmar::NetworkFormat::kOsmXml;
  const velmar::RoadClasses classes =
      data[0] & 2 ? velmar::RoadClasses::kDrivable : velmar::RoadClasses::kAll;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const auto read = [&] { return velmar::ReadOsmBytes(bytes, size - 1, format, classes, "f.osm"); };
  if (format == velmar::NetworkFormat::kOsmXml) {
    velmar::fuzz::Check(velmar::fuzz::SameOutcome(velmar::fuzz::OutcomeOf(read), velmar::fuzz::OutcomeOf([&] {
                                                    return velmar::ReadOsmBytesWithLibosmium(
                                                        bytes, size - 1, format, classes, "f.osm");
                                                  })),
                        "the fast reading differs from libosmium's");
  }
  velmar::fuzz::CheckReader("f.osm", read);
  return 0;
}
