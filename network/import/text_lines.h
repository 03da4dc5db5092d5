// The lines of an imported text file with their numbers, for the readers' messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/line_split.h"

namespace velmar {

// Calls each(line, number) for every line of `text`, numbered from 1, without its line end; a "\r" that
// ends the text goes with the last line's end as well.
template <typename Each>
void ForEachNumberedLine(std::string_view text, Each&& each) {
  std::size_t number = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (!line.empty() && line.data() + line.size() == text.data() + text.size() && line.back() == '\r')
      line.remove_suffix(1);
    each(line, ++number);
  });
}

inline std::string LinePlace(std::size_t number) {
  return "line " + std::to_string(number);
}

}  // namespace velmar
