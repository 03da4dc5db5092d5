// Colours of the map marks, as 0x00BBGGRR values.
#pragma once

#include <cstdint>

namespace velmar {

using Color = std::uint32_t;

inline constexpr Color kGreen = 0x00FF00;
inline constexpr Color kHighlight = 0;  // a road of the tree or path the last command built
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kBlack = 0;

}  // namespace velmar
