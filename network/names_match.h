// The rule by which a key text (a picker's text, a file's name field) names a city.
#pragma once

#include <string_view>

namespace velmar {

// The key up to its first space after the first character must be a prefix of the name; an empty key
// matches only an empty name. Bytes are compared exactly.
bool NamesMatch(std::string_view key, std::string_view name);

// The part of the key that NamesMatch compares: everything before its first space after the first character.
std::string_view EffectiveKey(std::string_view key);

}  // namespace velmar
