// Colours of the map marks, as 0x00BBGGRR values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmar {

using Color = std::uint32_t;

inline constexpr Color kGreen = 0x00FF00;
inline constexpr Color kHighlight = 0;  // a road of the tree or path the last command built
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kBlack = 0;
// The shortest-path searches: the cities settled and those reached but not yet settled, from the start (A*
// and the bidirectional search's forward half) and from the destination (its backward half). Bellman–Ford
// shows the cities a pass lowered in the frontier colour and those reached before in the settled one.
inline constexpr Color kSettledColor = 0xB000B0;           // purple
inline constexpr Color kFrontierColor = 0xD0D000;          // teal
inline constexpr Color kBackwardSettledColor = 0x004080;   // brown
inline constexpr Color kBackwardFrontierColor = 0x00C0E0;  // amber

// The colours that tell groups of cities apart (components, parts), taken in turn; none is the plain green.
inline constexpr Color kGroupColors[] = {
    0x0000FF,  // red
    0xFF0000,  // blue
    0x00A5FF,  // orange
    0x800080,  // purple
    0xD0D000,  // teal
    0x2A2AA5,  // brown
    0xFF00FF,  // magenta
    0x008080,  // olive
};
inline constexpr Color GroupColor(std::size_t group) {
  return kGroupColors[group % (sizeof(kGroupColors) / sizeof(kGroupColors[0]))];
}

}  // namespace velmar
