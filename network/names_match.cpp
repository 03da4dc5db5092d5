/*
 * Cuts a key before a space and tests whether what remains begins a name.
 */
#include "network/names_match.h"

namespace velmar {

std::string_view EffectiveKey(std::string_view key) {
  if (key.empty()) return key;
  // Searching from 1 keeps a leading space: " a b" gives " a".
  const std::size_t space = key.find(' ', 1);
  return space == std::string_view::npos ? key : key.substr(0, space);
}

bool NamesMatch(std::string_view key, std::string_view name) {
  if (key.empty()) return name.empty();
  const std::string_view effective = EffectiveKey(key);
  return name.substr(0, effective.size()) == effective;
}

}  // namespace velmar
