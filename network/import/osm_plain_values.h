// The attribute values of OpenStreetMap XML in their plainest forms, read to the same values libosmium
// reads; anything else is nothing, left to libosmium.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmar {

// An object id: an optional minus and 1 to 18 digits.
std::optional<std::int64_t> PlainOsmId(std::string_view text);
// A coordinate in ten-millionths of a degree: an optional minus, 1 to 3 digits, and optionally a point and
// 1 to 20 digits, rounded half up at the eighth as libosmium does.
std::optional<std::int32_t> PlainOsmCoordinate(std::string_view text);
// A version, changeset or user id libosmium takes: 1 to 9 digits.
bool IsPlainOsmCount(std::string_view text);
// A time "yyyy-mm-ddThh:mm:ssZ" of a day libosmium takes.
bool IsPlainOsmTimestamp(std::string_view text);
// The longest key, value or user name libosmium takes, in bytes.
inline constexpr std::size_t kLongestOsmText = 1024;

}  // namespace velmar
