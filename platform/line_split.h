// The one way text is split into lines: a line ends at "\n", and a "\r" just before it goes with the line
// end; the last line needs no line end (and keeps all it holds).
#pragma once

#include <cstddef>
#include <string_view>

namespace velmar {

struct LineAt {
  std::string_view text;  // the line without its line end
  std::size_t next = 0;   // where the next line begins; the text's size after the last line
  bool ended = false;     // a "\n" ended it
};

// The line from `at` up to the "\n" at `newline`, without its line end.
inline std::string_view LineBefore(std::string_view text, std::size_t at, std::size_t newline) {
  std::size_t end = newline;
  if (end > at && text[end - 1] == '\r') --end;
  return text.substr(at, end - at);
}

// The line that begins at `at` (at < text.size()).
inline LineAt LineBeginningAt(std::string_view text, std::size_t at) {
  const std::size_t newline = text.find('\n', at);
  if (newline == std::string_view::npos) return {text.substr(at), text.size(), false};
  return {LineBefore(text, at, newline), newline + 1, true};
}

// Calls each(line) for every line of the text, in order.
template <typename Each>
void ForEachLine(std::string_view text, Each&& each) {
  for (std::size_t at = 0; at < text.size();) {
    const LineAt line = LineBeginningAt(text, at);
    each(line.text);
    at = line.next;
  }
}

}  // namespace velmar
