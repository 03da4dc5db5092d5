// The window's template in dialog units and the pixels they come to: the one place that says how big the map
// is, for the window's layout, the batch runner's pictures, the step pictures and the lessons alike.
#pragma once

#include <cstdint>

namespace velmar::window_template {

// A rectangle in dialog units or in pixels.
struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Box&, const Box&) = default;
};

// The dialog base units: horizontal, the average width of the letters A-Z a-z; vertical, the font's height.
// They are those of the window's shipped font (a test checks it), so the layout is the same on every machine.
struct BaseUnits {
  int x = 6;
  int y = 13;
};
inline constexpr BaseUnits kBaseUnits{};

// The client area and each control's rectangle.
inline constexpr int kClientWidth = 644;
inline constexpr int kClientHeight = 389;
inline constexpr Box kOkButton{587, 368, 50, 14};
inline constexpr Box kStartGroup{7, 7, 100, 106};
inline constexpr Box kStartPicker{7, 24, 98, 129};  // with its drop-down list
inline constexpr Box kResultList{7, 231, 191, 151};
inline constexpr Box kDestinationGroup{113, 8, 85, 105};
inline constexpr Box kDestinationPicker{113, 21, 83, 129};
inline constexpr Box kMapArea{200, 14, 437, 349};
inline constexpr Box kStatusField{7, 137, 190, 13};
inline constexpr Box kContinueButton{60, 165, 66, 17};

// a * b / c rounded to the nearest integer, halves away from zero.
constexpr int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t magnitude = (product < 0 ? -product : product) + (c < 0 ? -c : c) / 2;
  const std::int64_t rounded = magnitude / (c < 0 ? -c : c);
  return static_cast<int>((product < 0) != (c < 0) ? -rounded : rounded);
}

// x and widths scale by x/4, y and heights by y/8.
constexpr int XToPixels(int dialogUnits, BaseUnits units = kBaseUnits) {
  return MulDiv(dialogUnits, units.x, 4);
}
constexpr int YToPixels(int dialogUnits, BaseUnits units = kBaseUnits) {
  return MulDiv(dialogUnits, units.y, 8);
}
constexpr Box ToPixels(const Box& dialogUnits, BaseUnits units = kBaseUnits) {
  return {XToPixels(dialogUnits.x, units), YToPixels(dialogUnits.y, units),
          XToPixels(dialogUnits.width, units), YToPixels(dialogUnits.height, units)};
}

// The map's size in pixels at the window's default size: the frame every map picture is drawn in.
inline constexpr int kMapFrameWidth = ToPixels(kMapArea).width;
inline constexpr int kMapFrameHeight = ToPixels(kMapArea).height;
static_assert(kMapFrameWidth == 656 && kMapFrameHeight == 567);

}  // namespace velmar::window_template
