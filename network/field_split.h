// The blank-separated fields shared by the mileage and coordinates lines.
#pragma once

#include <string_view>

namespace velmar {

// Space, tab, carriage return, line feed, vertical tab and form feed.
bool IsWhiteSpace(char c);
std::string_view TrimLeadingWhiteSpace(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);

struct FieldSplit {
  std::string_view field;  // the text before the first space or tab; empty when there is none
  std::string_view rest;   // the text from that space or tab on; the whole text when there is none
};

FieldSplit SplitAtBlank(std::string_view text);

}  // namespace velmar
