// The lines of an imported text file with their numbers, for the readers' messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmar {

// Calls each(line, number) for every line of `text`, numbered from 1, without its "\n" or "\r\n".
template <typename Each>
void ForEachNumberedLine(std::string_view text, Each&& each) {
  std::size_t at = 0;
  std::size_t number = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > at && text[end - 1] == '\r') --end;
    each(text.substr(at, end - at), ++number);
    at = next;
  }
}

inline std::string LinePlace(std::size_t number) {
  return "line " + std::to_string(number);
}

}  // namespace velmar
