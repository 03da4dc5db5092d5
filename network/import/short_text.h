// Comparing the short texts of markup (element and attribute names, keys) without a library call each.
#pragma once

#include <string_view>

namespace velmar {

// Whether a and b are the same bytes. A loop, not memcmp: for names of a few bytes compared tens of millions
// of times while a large file is read, the call costs more than the compare.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

}  // namespace velmar
