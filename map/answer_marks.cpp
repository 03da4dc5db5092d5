/*
 * Paints an answer's marks over a map that is already drawn. DrawAnswer looks up each city by id,
 * turns it into a pixel through the index and the projection, and skips what lies wholly outside
 * the area. Thick roads come first, rings over them and the legend last, so that it covers any
 * marks beneath it. The legend lists only the kinds of mark the answer holds.
 */
#include "map/answer_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "network/network.h"

namespace velmar {
namespace {

constexpr int kRingRadius = 7;
constexpr int kRingSegments = 16;
constexpr int kThickWidth = 5;
constexpr int kInset = 6;    // from the area's edges
constexpr int kPadding = 4;  // inside the legend's frame
constexpr int kSwatch = 14;
constexpr int kGap = 4;

struct Pixel {
  int x;
  int y;
};

// Whether the box from (left, top) to (right, bottom), both included, meets the area: what lies wholly off
// the map (perhaps at the edge of the 32-bit range when zoomed in) is not drawn.
bool Meets(const platform::Rect& area, int left, int top, int right, int bottom) {
  // The area's right and bottom edges are excluded while the box's are included, hence the mix of
  // < and <=. With an area from 0 to 100, a box starting at x = 100 misses it and one ending at x
  // = 0 meets it.
  return left < area.right && area.left <= right && top < area.bottom && area.top <= bottom;
}

// The position is read by the city's slot in the index, not by its id, so the index must be built
// for the same network.
Pixel PixelOf(const City& city, const MapIndex& index, const MapProjection& projection) {
  const std::uint32_t slot = index.SlotOf(city);
  return {projection.X(index.East(slot)), projection.Y(index.North(slot))};
}

// Approximates the circle with 16 short lines. Each end is computed as the next start is, so
// rounding leaves no gaps. With radius 7 the first line runs from (7, 0) to (6, 3) off the centre.
void DrawRing(platform::Canvas& canvas, Pixel centre, int radius) {
  constexpr double kTurn = 6.283185307179586;
  for (int i = 0; i < kRingSegments; ++i) {
    const double a = kTurn * i / kRingSegments;
    const double b = kTurn * (i + 1) / kRingSegments;
    canvas.DrawLine(centre.x + static_cast<int>(std::lround(radius * std::cos(a))),
                    centre.y + static_cast<int>(std::lround(radius * std::sin(a))),
                    centre.x + static_cast<int>(std::lround(radius * std::cos(b))),
                    centre.y + static_cast<int>(std::lround(radius * std::sin(b))), 2, kAnswerColor);
  }
}

enum class Row { kRing, kThick, kColours };

std::string_view RowText(Row row, AnswerMarks::Groups groups) {
  switch (row) {
    case Row::kRing:
      return "Articulation point";
    case Row::kThick:
      return "Bridge";
    case Row::kColours:
      break;
  }
  return groups == AnswerMarks::Groups::kParts ? "A colour a connected part" : "A colour a component";
}

void DrawLegend(const AnswerMarks& answer, platform::Canvas& canvas, const platform::Rect& area) {
  // Each kind of mark adds at most one row, so three places are enough.
  std::array<Row, 3> rows{};
  std::size_t count = 0;
  if (!answer.ringedCities.empty()) rows[count++] = Row::kRing;
  if (!answer.thickRoads.empty()) rows[count++] = Row::kThick;
  if (answer.groups != AnswerMarks::Groups::kNone) rows[count++] = Row::kColours;
  // Without this an answer with no marks would still get an empty frame.
  if (count == 0) return;
  int textWidth = 0;
  for (std::size_t r = 0; r < count; ++r)
    textWidth = std::max(textWidth, canvas.TextWidth(RowText(rows[r], answer.groups)));
  const int lineHeight = canvas.TextHeight();
  // The box is as wide as its longest text needs and is placed from the bottom-right corner. In an
  // area ending at (800, 600), one row with text 100 wide and 16 high makes a box of 126 by 24,
  // from (668, 570) to (794, 594).
  const int width = kPadding + kSwatch + kGap + textWidth + kPadding;
  const int height = kPadding + static_cast<int>(count) * lineHeight + kPadding;
  const platform::Rect box{area.right - kInset - width, area.bottom - kInset - height, area.right - kInset,
                           area.bottom - kInset};
  canvas.FramedWhiteRectangle(box);
  const int swatchX = box.left + kPadding;
  for (std::size_t r = 0; r < count; ++r) {
    const int top = box.top + kPadding + static_cast<int>(r) * lineHeight;
    const int middle = top + lineHeight / 2;
    switch (rows[r]) {
      case Row::kRing:
        // Radius 4 rather than the map's 7, to fit the swatch.
        DrawRing(canvas, {swatchX + kSwatch / 2, middle}, 4);
        break;
      case Row::kThick:
        canvas.DrawLine(swatchX, middle, swatchX + kSwatch, middle, kThickWidth, kAnswerColor);
        break;
      case Row::kColours:  // the first three group colours side by side
        for (int i = 0; i < 3; ++i) {
          // Squares 4 wide at steps of 5 cover 0 to 4, 5 to 9 and 10 to 14, exactly the swatch's
          // width.
          const int left = swatchX + i * 5;
          canvas.FillSolid({left, middle - 2, left + 4, middle + 2}, GroupColor(static_cast<std::size_t>(i)));
        }
        break;
    }
    canvas.DrawText(swatchX + kSwatch + kGap, top, RowText(rows[r], answer.groups), kBlack);
  }
}

}  // namespace

void DrawAnswer(const AnswerMarks& answer, const Network& network, const MapIndex& index,
                const MapProjection& projection, platform::Canvas& canvas) {
  for (const auto& [a, b] : answer.thickRoads) {
    const City* from = network.CityById(a);
    const City* to = network.CityById(b);
    // An id the network doesn't know skips its mark; the others are still drawn.
    if (from == nullptr || to == nullptr) continue;
    const Pixel p = PixelOf(*from, index, projection);
    const Pixel q = PixelOf(*to, index, projection);
    // Tests the box around the road, so a road with both ends outside is still drawn when it may
    // cross the area.
    if (!Meets(projection.area, std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
               std::max(p.y, q.y)))
      continue;
    canvas.DrawLine(p.x, p.y, q.x, q.y, kThickWidth, kAnswerColor);
  }
  for (const std::uint32_t id : answer.ringedCities) {
    const City* city = network.CityById(id);
    if (city == nullptr) continue;
    const Pixel p = PixelOf(*city, index, projection);
    if (Meets(projection.area, p.x - kRingRadius, p.y - kRingRadius, p.x + kRingRadius, p.y + kRingRadius))
      DrawRing(canvas, p, kRingRadius);
  }
  DrawLegend(answer, canvas, projection.area);
}

}  // namespace velmar
