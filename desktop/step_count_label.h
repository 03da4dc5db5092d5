// The small label below Continue: which step of how many the screen shows.
#pragma once

#include <cstddef>
#include <string>

namespace velmar::desktop {

// "Step 12 of 128"; empty when no step is shown.
inline std::string StepCountText(std::size_t shown, std::size_t total) {
  if (shown == 0 || total == 0) return {};
  return "Step " + std::to_string(shown) + " of " + std::to_string(total);
}

}  // namespace velmar::desktop
