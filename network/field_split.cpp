#include "network/field_split.h"

namespace velmar {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimLeadingWhiteSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  return text.substr(i);
}

std::string_view TrimWhiteSpace(std::string_view text) {
  text = TrimLeadingWhiteSpace(text);
  std::size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

FieldSplit SplitAtBlank(std::string_view text) {
  // A plain scan: the library's find_first_of looks each character up in the set with a call of its own.
  std::size_t blank = 0;
  while (blank < text.size() && text[blank] != ' ' && text[blank] != '\t') ++blank;
  if (blank == text.size()) return {{}, text};
  return {text.substr(0, blank), text.substr(blank)};
}

}  // namespace velmar
