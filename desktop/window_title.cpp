/*
 * Joins up to three parts with dashes, leaving out a part together with its dash.
 */
#include "desktop/window_title.h"

namespace velmar::desktop {

std::string WindowTitle(std::string_view filePath, std::optional<std::size_t> shownStep) {
  constexpr std::string_view kDash = " \u2014 ";
  std::string title;
  const std::size_t slash = filePath.find_last_of('/');
  const std::string_view fileName = slash == std::string_view::npos ? filePath : filePath.substr(slash + 1);
  // Empty also for a path ending in "/".
  if (!fileName.empty()) {
    title += fileName;
    title += kDash;
  }
  title += "Velmar";
  // Tests presence, not value: step 0 is shown too.
  if (shownStep) {
    title += kDash;
    title += "step " + std::to_string(*shownStep);
  }
  return title;
}

}  // namespace velmar::desktop
