// Reads fuzzed bytes as GraphML, and checks that the fast reading agrees with expat's, fault for fault.
#include <cstdint>
#include <string_view>

#include "fuzz/imported_graph_checks.h"
#include "network/import/graphml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Both readings get the same path, since the messages compared below name the file.
  const velmar::fuzz::Outcome fast =
      velmar::fuzz::OutcomeOf([&] { return velmar::ReadGraphMl(text, "f.graphml"); });
  const velmar::fuzz::Outcome expat =
      velmar::fuzz::OutcomeOf([&] { return velmar::ReadGraphMlWithExpat(text, "f.graphml"); });
  // SameOutcome compares the faults too; checking them first gives a fault mismatch its own
  // message.
  velmar::fuzz::Check(fast.fault == expat.fault, "the fast reading's fault differs from expat's");
  velmar::fuzz::Check(velmar::fuzz::SameOutcome(fast, expat),
                      "the fast reading's graph differs from expat's");
  // OutcomeOf keeps only a fault's text, so a further reading checks its kind and the network
  // built from the graph.
  velmar::fuzz::CheckReader("f.graphml", [&] { return velmar::ReadGraphMl(text, "f.graphml"); });
  return 0;
}
