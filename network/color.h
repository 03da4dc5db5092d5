// Colours of the map marks, as 0x00BBGGRR values.
#pragma once

#include <cstdint>

namespace velmar {

using Color = std::uint32_t;

inline constexpr Color kGreen = 0x00FF00;
inline constexpr Color kHighlight = 0;  // a road of the tree or path the last command built
inline constexpr Color RED = 0x0000FF;
inline constexpr Color BLACK = 0;

}  // namespace velmar
