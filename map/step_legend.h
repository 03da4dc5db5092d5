// The colours that mark the shown step on the map, and the small legend in the map's corner that explains
// them.
#pragma once

#include "network/color.h"
#include "platform/canvas.h"

namespace velmar {

// Orange: the city the step took and the road it came by; blue: a city queued but not yet visited.
inline constexpr Color kStepColor = 0x008CFF;
inline constexpr Color kQueuedColor = 0xFF0000;

// The legend's rows; the queued row only while some city is queued.
struct StepLegend {
  bool queuedRow = false;

  // Where the legend stands: the bottom-left corner of the area, a few pixels in.
  platform::Rect Place(const platform::Canvas& canvas, const platform::Rect& area) const;
  void Draw(platform::Canvas& canvas, const platform::Rect& area) const;
};

}  // namespace velmar
