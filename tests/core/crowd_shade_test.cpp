// A big network's map where cities crowd more squares onto a pixel than a square has pixels: the counts
// against a plain count, the shading only there and darker where more crowd, and a walk's highlighted roads
// drawn by level instead of one black block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map/crowd_shade.h"
#include "map/map_index.h"
#include "map/map_painter.h"
#include "map/pixel_layer.h"
#include "network/network.h"
#include "tests/core/network_text.h"

namespace velmar {
namespace {

struct Point {
  int x = 0;
  int y = 0;
  std::int32_t level = -1;
};

std::uint32_t Green(std::uint32_t pixel) {
  return (pixel >> 8) & 0xFF;
}

TEST(CrowdShade, CountsTheSquaresOverEachPixelAndTheLowestLevelUnderThem) {
  constexpr int kWidth = 37;
  constexpr int kHeight = 23;
  std::mt19937 random(5);
  // Sparse (no pixel crowded) and dense; points beyond the edges too, whose squares reach in or do not.
  for (const int count : {40, 3000}) {
    std::uniform_int_distribution<int> x(-6, kWidth + 6);
    std::uniform_int_distribution<int> y(-6, kHeight + 6);
    std::uniform_int_distribution<int> level(-1, 30);
    std::vector<Point> points(static_cast<std::size_t>(count));
    for (Point& p : points) p = {x(random), y(random), level(random)};
    CrowdShade crowd;
    crowd.Reset(kWidth, kHeight);
    for (const Point& p : points) crowd.Add(p.x, p.y, p.level);
    std::uint32_t most = 0;
    const bool crowded = crowd.Finish();
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        // A square covers x - 2 .. x + 1 and y - 2 .. y + 1.
        std::uint32_t over = 0;
        std::int32_t lowest = -1;
        for (const Point& p : points) {
          if (px < p.x - 2 || px > p.x + 1 || py < p.y - 2 || py > p.y + 1) continue;
          ++over;
          if (p.level >= 0 && (lowest < 0 || p.level < lowest)) lowest = p.level;
        }
        most = std::max(most, over);
        ASSERT_EQ(crowd.SquaresOver(px, py), over) << count << " at " << px << "," << py;
        ASSERT_EQ(crowd.LowestLevelUnder(px, py), lowest) << count << " at " << px << "," << py;
      }
    }
    EXPECT_EQ(crowded, most > CrowdShade::kCrowded) << count;
    EXPECT_EQ(crowded, count == 3000);
  }
}

// Crowded pixels keep their hue, darker the more squares lie over them; the others stay as drawn. Marked
// pixels are black where nothing crowds, a grey rising with the level where cities crowd.
TEST(CrowdShade, ShadesOnlyCrowdedPixelsTheMoreTheDarker) {
  constexpr int kWidth = 60;
  constexpr int kHeight = 8;
  CrowdShade crowd;
  crowd.Reset(kWidth, kHeight);
  // Along the row the cities crowd more and more, each column's level its column; the left quarter sparse.
  for (int x = 0; x < kWidth; ++x) {
    const int count = x < kWidth / 4 ? (x % 5 == 0 ? 1 : 0) : x / 4;
    for (int k = 0; k < count; ++k) {
      for (int y = 0; y < kHeight; ++y) crowd.Add(x, y, x);
    }
  }
  ASSERT_TRUE(crowd.Finish());
  PixelLayer squares;
  squares.Reset(kWidth, kHeight);
  PixelLayer roads;
  roads.Reset(kWidth, kHeight);
  const std::uint32_t green = PixelLayer::Opaque(kGreen);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      if ((x + y) % 7 != 0) squares.Set(x, y, green);  // some pixels left empty
      if (y == 3) roads.Set(x, y, CrowdShade::kMarkedPixel);
    }
  }
  crowd.Shade(squares);
  crowd.Shade(roads);
  std::uint32_t lastGreen = 0xFF;
  std::uint32_t lastGrey = 0;
  std::set<std::uint32_t> shades;
  std::set<std::uint32_t> greys;
  // Up to where the last columns' squares still lie over the pixel.
  for (int x = 0; x + 2 < kWidth; ++x) {
    const int y = (x + 3) % 7 == 0 ? 4 : 3;  // a pixel that was drawn, four rows of squares over it
    const std::uint32_t pixel = squares.At(x, y);
    const bool crowded = crowd.SquaresOver(x, y) > CrowdShade::kCrowded;
    EXPECT_EQ(squares.At(x, (7 - x % 7) % 7), 0u) << x;  // empty stays empty
    if (!crowded) {
      EXPECT_EQ(pixel, green) << x;
      EXPECT_EQ(roads.At(x, 3), 0xFF000000u) << x;
      continue;
    }
    EXPECT_EQ(pixel & 0xFFFF00FFu, 0xFF000000u) << x;  // still green, only darker
    EXPECT_LE(Green(pixel), lastGreen) << x;
    EXPECT_GT(Green(pixel), 0xFFu / 5) << x;  // never as dark as the highlighted roads
    lastGreen = Green(pixel);
    shades.insert(pixel);
    const std::uint32_t grey = roads.At(x, 3);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF) << x;
    EXPECT_GE(grey & 0xFF, lastGrey) << x;
    lastGrey = grey & 0xFF;
    greys.insert(grey);
  }
  EXPECT_GE(shades.size(), 5u);
  EXPECT_GE(greys.size(), 5u);
  EXPECT_GE(lastGrey, 190u);  // near the highest level, the lightest grey
}

// Two patches of a big network, one twice as crowded as the other, seen whole in a small area; each city
// joined to the next of its patch.
struct Patches {
  std::unique_ptr<Network> network;
  MapIndex index;

  Patches() {
    std::mt19937 random(9);
    std::uniform_real_distribution<double> across(0.0, 4.0);
    std::vector<std::string> names;
    std::vector<std::pair<double, double>> places;
    std::vector<Network::RoadSpec> roads;
    for (const auto& [west, count] : {std::pair{0.0, 3000}, std::pair{6.0, 6000}}) {
      for (int i = 0; i < count; ++i) {
        if (i > 0) {
          const auto n = static_cast<std::uint32_t>(names.size());
          roads.push_back({n - 1, n, 1});
        }
        names.push_back(testing::NumberedName('P', static_cast<int>(names.size())));
        places.push_back({west + across(random), across(random)});
      }
    }
    std::vector<std::uint32_t> listOrder(names.size());
    for (std::size_t i = 0; i < listOrder.size(); ++i) listOrder[i] = static_cast<std::uint32_t>(i);
    network = Network::FromRoads(std::move(names), listOrder, std::move(roads), false);
    for (std::size_t i = 0; i < places.size(); ++i) {
      City* city = network->CityById(i);
      city->longitude = places[i].first;
      city->latitude = places[i].second;
    }
    network->ResetMarks();
    index.Build(*network, true);
  }

  // What a walk from the west leaves: the levels rising eastwards, every road highlighted.
  void MarkWalk() {
    for (City* city : network->Cities()) {
      city->level = static_cast<std::int32_t>(city->longitude * 10);
      for (Road* road : city->roads) road->color = kHighlight;
    }
  }
};

class Canvas : public platform::Canvas {
 public:
  platform::Rect ClientRect() const override { return {0, 0, 100, 50}; }
  void FramedWhiteRectangle(const platform::Rect&) override {}
  void FillSolid(const platform::Rect&, Color) override {}
  int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 6; }
  int TextHeight() const override { return 10; }
  void DrawText(int, int, std::string_view, Color) override {}
  void DrawLine(int, int, int, int, int, Color) override {}
  void DrawPixels(const platform::PixelImage& image) override {
    layers.emplace_back(image.pixels, image.pixels + static_cast<std::ptrdiff_t>(image.width) * image.height);
  }
  std::vector<std::vector<std::uint32_t>> layers;
};

std::vector<std::vector<std::uint32_t>> Paint(const Patches& patches) {
  MapScene scene;
  scene.network = patches.network.get();
  scene.index = &patches.index;
  scene.projection.area = {0, 0, 100, 50};
  scene.projection.box = {0.0, 10.0, 0.0, 4.0};
  scene.uncluttered = true;
  Canvas canvas;
  MapPainter painter;
  painter.Paint(scene, canvas);
  return canvas.layers;
}

// The mean of a channel over a band of columns, at mid height, and how many values it took there.
std::pair<double, std::size_t> Band(const std::vector<std::uint32_t>& layer, int from, int to, int shift) {
  double sum = 0;
  std::set<std::uint32_t> values;
  int pixels = 0;
  for (int y = 15; y < 35; ++y) {
    for (int x = from; x < to; ++x) {
      const std::uint32_t value = (layer[static_cast<std::size_t>(y) * 100 + x] >> shift) & 0xFF;
      sum += value;
      values.insert(value);
      ++pixels;
    }
  }
  return {sum / pixels, values.size()};
}

TEST(CrowdedMap, ShowsWhereCitiesCrowdAndTheWalkByItsLevels) {
  Patches patches;
  std::vector<std::vector<std::uint32_t>> layers = Paint(patches);
  ASSERT_EQ(layers.size(), 2u);
  // The west patch stands about x 10..42, the east one 57..89: the denser one is the darker green.
  const auto west = Band(layers[0], 14, 38, 8);
  const auto east = Band(layers[0], 61, 85, 8);
  EXPECT_GT(west.first, east.first + 20);
  EXPECT_GT(west.second, 3u);  // shaded, not one solid colour

  patches.MarkWalk();
  layers = Paint(patches);
  ASSERT_EQ(layers.size(), 2u);
  // The roads' layer: greys rising with the level eastwards, not one black block.
  const auto near = Band(layers[1], 61, 70, 0);
  const auto far = Band(layers[1], 76, 85, 0);
  EXPECT_GT(far.first, near.first + 10);
  EXPECT_GT(near.second + far.second, 6u);
}

}  // namespace
}  // namespace velmar
