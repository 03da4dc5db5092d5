// The answer of the last command, marked over the map when View > Show the answer is on: the cut cities in a
// ring, the bridges as thick lines, and a legend in the map's bottom-right corner naming the marks (the
// colours of the components or parts among them).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "map/map_index.h"
#include "map/map_projection.h"
#include "network/color.h"
#include "platform/canvas.h"

namespace velmar {

inline constexpr Color kAnswerColor = 0x0000C0;  // dark red: rings and bridges

struct AnswerMarks {
  enum class Groups { kNone, kComponents, kParts };

  std::vector<std::uint32_t> ringedCities;                          // by city id
  std::vector<std::pair<std::uint32_t, std::uint32_t>> thickRoads;  // each road's two cities, by id
  Groups groups = Groups::kNone;                                    // the cities' colours tell these apart

  bool Empty() const { return ringedCities.empty() && thickRoads.empty() && groups == Groups::kNone; }
};

// Draws the marks over a painted map; the network is the one the index was built for.
void DrawAnswer(const AnswerMarks& answer, const Network& network, const MapIndex& index,
                const MapProjection& projection, platform::Canvas& canvas);

}  // namespace velmar
