// The map painter on a recording canvas, against plain rules: squares in the big networks' layer cover
// exactly the pixels some square covers, in the colour of a square there; uncluttered labels lie whole inside
// the area and overlap no square and no other label; without uncluttering every label is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "map/map_index.h"
#include "map/map_painter.h"
#include "map/pixel_layer.h"
#include "network/network.h"
#include "tests/core/network_text.h"

namespace velmar {
namespace {

using platform::Rect;

// Every glyph 6 pixels wide, every line 10 high; keeps what was drawn.
class RecordingCanvas : public platform::Canvas {
 public:
  struct Text {
    Rect rect;
    std::string text;
  };
  RecordingCanvas(int width, int height) : area_{0, 0, width, height} {}
  Rect ClientRect() const override { return area_; }
  void FramedWhiteRectangle(const Rect&) override {}
  void FillSolid(const Rect& rect, Color color) override { squares.push_back({rect, color}); }
  int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 6; }
  int TextHeight() const override { return 10; }
  void DrawText(int x, int y, std::string_view text, Color) override {
    texts.push_back({{x, y, x + TextWidth(text), y + 10}, std::string(text)});
  }
  void DrawLine(int, int, int, int, int, Color) override { ++lines; }
  void DrawPixels(const platform::PixelImage& image) override {
    layers.emplace_back(image.pixels, image.pixels + static_cast<std::ptrdiff_t>(image.width) * image.height);
  }

  Rect area_;
  std::vector<std::pair<Rect, Color>> squares;
  std::vector<Text> texts;
  std::vector<std::vector<std::uint32_t>> layers;
  int lines = 0;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct Drawn {
  Network network;
  MapIndex index;
  std::vector<City*> cities;
};

// Cities in clusters (so squares and labels crowd), some far out, colours from a few, levels on some.
void Fill(Drawn& drawn, std::mt19937& random, int count) {
  std::normal_distribution<double> around(0.0, 1.5);
  std::uniform_real_distribution<double> centre(0.0, 10.0);
  std::uniform_int_distribution<int> colour(0, 3);
  const Color colours[] = {kGreen, 0x0000FF, 0xFF0000, 0x808080};
  double cx = centre(random);
  double cy = centre(random);
  for (int i = 0; i < count; ++i) {
    if (i % 200 == 0) {
      cx = centre(random);
      cy = centre(random);
    }
    City* city = drawn.network.FindOrAddCity(testing::NumberedName('K', i));
    city->latitude = cy + around(random);
    city->longitude = cx + around(random);
    city->color = colours[colour(random)];
    city->level = i % 3 == 0 ? i % 50 : -1;
    drawn.cities.push_back(city);
  }
  std::uniform_int_distribution<int> pick(0, count - 1);
  for (int i = 0; i < count; ++i) {
    City& a = *drawn.cities[i];
    City& b = *drawn.cities[std::min(count - 1, i + 1 + pick(random) % 5)];
    drawn.network.AddRoad(a, b, 1 + pick(random) % 900, true);
    drawn.network.AddRoad(b, a, 1 + pick(random) % 900, false);
  }
  drawn.index.Build(drawn.network, true);
}

MapScene SceneOf(const Drawn& drawn, int width, int height, bool uncluttered) {
  MapScene scene;
  scene.network = &drawn.network;
  scene.index = &drawn.index;
  scene.projection.area = {0, 0, width, height};
  scene.projection.box = {0.0, 10.0, 0.0, 10.0};
  scene.uncluttered = uncluttered;
  return scene;
}

// The square a city's projected point is drawn as, cut to the area.
std::vector<std::pair<Rect, Color>> ExpectedSquares(const Drawn& drawn, const MapScene& scene) {
  std::vector<std::pair<Rect, Color>> squares;
  for (const City* city : drawn.cities) {
    const int x = scene.projection.X(city->longitude);
    const int y = scene.projection.Y(city->latitude);
    squares.push_back({{x - 2, y - 2, x + 2, y + 2}, city->color});
  }
  return squares;
}

TEST(MapPainter, TheLayerOfABigNetworkCoversWhatItsSquaresCover) {
  std::mt19937 random(3);
  for (const double zoom : {1.0, 3.0}) {
    Drawn drawn;
    Fill(drawn, random, static_cast<int>(MapPainter::kDetailedLimit) + 1500);
    MapScene scene = SceneOf(drawn, 300, 200, true);
    scene.projection.view.ZoomAbout(zoom, 120, 80, 300, 200);
    RecordingCanvas canvas(300, 200);
    MapPainter painter;
    painter.Paint(scene, canvas);
    ASSERT_EQ(canvas.layers.size(), 2u);  // squares, then roads
    EXPECT_TRUE(canvas.squares.empty());
    const std::vector<std::uint32_t>& layer = canvas.layers.front();
    // The plain rule: every square painted, each pixel noting the colours of the squares over it.
    std::vector<std::vector<std::uint32_t>> colours(300 * 200);
    for (const auto& [square, colour] : ExpectedSquares(drawn, scene)) {
      for (int y = std::max(square.top, 0); y < std::min(square.bottom, 200); ++y) {
        for (int x = std::max(square.left, 0); x < std::min(square.right, 300); ++x) {
          colours[static_cast<std::size_t>(y) * 300 + x].push_back(PixelLayer::Opaque(colour));
        }
      }
    }
    for (std::size_t at = 0; at < layer.size(); ++at) {
      const std::vector<std::uint32_t>& there = colours[at];
      ASSERT_EQ(layer[at] != 0, !there.empty()) << "zoom " << zoom << " at " << at % 300 << "," << at / 300;
      if (!there.empty()) {
        ASSERT_NE(std::find(there.begin(), there.end(), layer[at]), there.end())
            << "zoom " << zoom << " at " << at % 300 << "," << at / 300;
      }
    }
  }
}

// When every road is in view and all but the highlighted ones share a colour, the order the roads are drawn
// in cannot show, and a big network's roads are taken in the order of the map instead of their own. The
// picture must be the one drawn in their own order, which a single road of another colour brings back:
// the same labels, the same squares, and the same road pixels but that road's.
TEST(MapPainter, RoadsInMapOrderDrawWhatRoadsInTheirOwnOrderDraw) {
  std::mt19937 random(4);
  Drawn drawn;
  Fill(drawn, random, static_cast<int>(MapPainter::kDetailedLimit) + 1200);
  double minEast = INFINITY;
  double maxEast = -INFINITY;
  double minNorth = INFINITY;
  double maxNorth = -INFINITY;
  for (const City* city : drawn.cities) {
    minEast = std::min(minEast, city->longitude);
    maxEast = std::max(maxEast, city->longitude);
    minNorth = std::min(minNorth, city->latitude);
    maxNorth = std::max(maxNorth, city->latitude);
  }
  std::vector<Road*> forward;
  for (City* city : drawn.cities) {
    for (Road* road : city->roads) {
      if (road->forward) forward.push_back(road);
    }
  }
  const auto colourRoad = [](Road* road, Color colour) {
    road->color = colour;
    road->Twin().color = colour;
  };
  // A few plain roads, spread over the list, get colours of their own for the paint in the roads' order.
  std::vector<bool> odd(forward.size(), false);
  for (std::size_t at = 1; at < forward.size(); at += forward.size() / 40) odd[at] = true;
  constexpr Color kOdd[] = {0x00FE00, 0x00FD00};
  for (const int highlightedEvery : {0, 3, 1}) {
    for (const bool uncluttered : {true, false}) {
      for (std::size_t at = 0; at < forward.size(); ++at) {
        const bool highlighted = highlightedEvery != 0 && at % highlightedEvery == 0 && !odd[at];
        colourRoad(forward[at], highlighted ? kHighlight : kGreen);
      }
      MapScene scene = SceneOf(drawn, 400, 300, uncluttered);
      scene.projection.box = {minEast, maxEast, minNorth, maxNorth};
      scene.startCity = drawn.cities[7];
      RecordingCanvas inMapOrder(400, 300);
      MapPainter painter;
      painter.Paint(scene, inMapOrder);

      std::size_t oddCount = 0;
      for (std::size_t at = 0; at < forward.size(); ++at) {
        if (odd[at]) colourRoad(forward[at], kOdd[oddCount++ % 2]);
      }
      RecordingCanvas inOwnOrder(400, 300);
      painter.Paint(scene, inOwnOrder);

      const std::string what =
          "highlighted every " + std::to_string(highlightedEvery) + (uncluttered ? ", uncluttered" : "");
      ASSERT_EQ(inMapOrder.layers.size(), 2u) << what;
      ASSERT_EQ(inOwnOrder.layers.size(), 2u) << what;
      EXPECT_EQ(inMapOrder.layers[0], inOwnOrder.layers[0]) << what;
      const std::vector<std::uint32_t>& mapRoads = inMapOrder.layers[1];
      const std::vector<std::uint32_t>& ownRoads = inOwnOrder.layers[1];
      ASSERT_EQ(mapRoads.size(), ownRoads.size()) << what;
      std::size_t oddPixels = 0;
      for (std::size_t at = 0; at < mapRoads.size(); ++at) {
        if (ownRoads[at] == PixelLayer::Opaque(kOdd[0]) || ownRoads[at] == PixelLayer::Opaque(kOdd[1])) {
          ++oddPixels;
          ASSERT_EQ(mapRoads[at], PixelLayer::Opaque(kGreen))
              << what << " at " << at % 400 << "," << at / 400;
        } else {
          ASSERT_EQ(mapRoads[at], ownRoads[at]) << what << " at " << at % 400 << "," << at / 400;
        }
      }
      EXPECT_GT(oddPixels, 0u) << what;
      ASSERT_EQ(inMapOrder.texts.size(), inOwnOrder.texts.size()) << what;
      for (std::size_t at = 0; at < inMapOrder.texts.size(); ++at) {
        EXPECT_EQ(inMapOrder.texts[at].text, inOwnOrder.texts[at].text) << what << ", label " << at;
        EXPECT_EQ(inMapOrder.texts[at].rect.left, inOwnOrder.texts[at].rect.left) << what << ", label " << at;
        EXPECT_EQ(inMapOrder.texts[at].rect.top, inOwnOrder.texts[at].rect.top) << what << ", label " << at;
      }
      if (uncluttered) {
        // Some lengths fit, so the ones left out early are not all there are.
        EXPECT_LT(inMapOrder.texts.size(), drawn.cities.size()) << what;
      }
    }
  }
}

// Uncluttered labels lie whole inside the area and overlap no other label; they overlap no square either, but
// for the start city's and the step's cities', which are named first, over squares if need be, whenever
// their names fit inside the area.
TEST(MapPainter, UnclutteredLabelsAreWholeAndOverlapNothing) {
  std::mt19937 random(8);
  // One network drawn city by city, one in layers; at the fitted view and zoomed in.
  for (const int count : {600, static_cast<int>(MapPainter::kDetailedLimit) + 800}) {
    for (const double zoom : {1.0, 2.5}) {
      Drawn drawn;
      Fill(drawn, random, count);
      MapScene scene = SceneOf(drawn, 400, 300, true);
      scene.projection.view.ZoomAbout(zoom, 200, 150, 400, 300);
      scene.startCity = drawn.cities[count / 2];
      scene.stepCities = {drawn.cities[count / 3], drawn.cities[count / 3 + 1]};
      RecordingCanvas canvas(400, 300);
      MapPainter painter;
      painter.Paint(scene, canvas);
      ASSERT_FALSE(canvas.texts.empty()) << count << " cities, zoom " << zoom;
      // Where the named-first cities' name and level go.
      std::vector<std::pair<const City*, Rect>> firstNames;
      std::vector<Rect> firstLabels;
      for (const City* city : {scene.startCity, scene.stepCities[0], scene.stepCities[1]}) {
        const int x = scene.projection.X(city->longitude);
        const int y = scene.projection.Y(city->latitude);
        const int width = static_cast<int>(city->name.size()) * 6;
        const Rect name{x - width / 2, y - 18, x - width / 2 + width, y - 8};
        firstNames.emplace_back(city, name);
        firstLabels.push_back(name);
        const int levelWidth = static_cast<int>(std::to_string(city->level).size()) * 6;
        firstLabels.push_back({x + 3, y - 5, x + 3 + levelWidth, y + 5});
      }
      // A first city's name may stand beside its square where the place above it is taken.
      const auto isFirst = [&](const RecordingCanvas::Text& t) {
        return std::any_of(firstNames.begin(), firstNames.end(),
                           [&](const auto& first) { return first.first->name == t.text; }) ||
               std::any_of(firstLabels.begin(), firstLabels.end(), [&](const Rect& f) {
                 return f.left == t.rect.left && f.top == t.rect.top && f.right == t.rect.right &&
                        f.bottom == t.rect.bottom;
               });
      };
      const auto squares = ExpectedSquares(drawn, scene);
      for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
        const Rect& label = canvas.texts[i].rect;
        ASSERT_TRUE(label.left >= 0 && label.top >= 0 && label.right <= 400 && label.bottom <= 300)
            << canvas.texts[i].text;
        for (std::size_t j = 0; j < i; ++j) {
          ASSERT_FALSE(Overlap(label, canvas.texts[j].rect))
              << canvas.texts[i].text << " over " << canvas.texts[j].text << "; " << count << " cities";
        }
        if (isFirst(canvas.texts[i])) continue;
        for (const auto& [square, colour] : squares) {
          ASSERT_FALSE(Overlap(label, square)) << canvas.texts[i].text << "; " << count << " cities";
        }
      }
      // The start city's name is shown when it fits inside the area, whatever squares lie under it: it is
      // placed before any other label. The step's cities' names come next, before every other.
      for (std::size_t k = 0; k < firstNames.size(); ++k) {
        const auto& [city, name] = firstNames[k];
        const bool inside = name.left >= 0 && name.top >= 0 && name.right <= 400 && name.bottom <= 300;
        const bool underAnEarlierOne =
            std::any_of(firstNames.begin(), firstNames.begin() + k,
                        [&](const auto& earlier) { return Overlap(name, earlier.second); });
        if (!inside || underAnEarlierOne) continue;
        EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                                [&](const RecordingCanvas::Text& t) { return t.text == city->name; }))
            << city->name << "; " << count << " cities, zoom " << zoom;
      }
    }
  }
}

// At a small zoom the start city, the step's city and the road's other end often stand a pixel or two apart:
// with uncluttered labels all three are still named, none over another's label or level, whether the network
// is drawn city by city or in layers, and the start city's name stays where every name goes.
TEST(MapPainter, TheStartAndTheStepAreNamedWhenTheyStandTogether) {
  for (const std::size_t others : {std::size_t{40}, MapPainter::kDetailedLimit + 200}) {
    Drawn drawn;
    // A block of other cities around them, so that squares lie under every place a label could go.
    for (std::size_t i = 0; i < others; ++i) {
      City* city = drawn.network.FindOrAddCity(testing::NumberedName('K', static_cast<int>(i)));
      city->latitude = 4.0 + 2.0 * static_cast<double>(i % 45) / 45.0;
      city->longitude = 4.0 + 2.0 * static_cast<double>(i / 45) / (static_cast<double>(others) / 45.0);
      city->level = 2;
      drawn.cities.push_back(city);
    }
    City* start = drawn.network.FindOrAddCity("Start");
    City* step = drawn.network.FindOrAddCity("Step");
    City* from = drawn.network.FindOrAddCity("From");
    start->latitude = 5.0;
    start->longitude = 5.0;
    step->latitude = 5.0;
    step->longitude = 5.05;  // about 2 pixels east
    from->latitude = 4.97;   // about a pixel south
    from->longitude = 5.0;
    start->level = 0;
    step->level = 1;
    from->level = 1;
    drawn.network.AddRoad(*start, *step, 7, true);
    drawn.network.AddRoad(*step, *start, 7, false);
    drawn.network.AddRoad(*start, *from, 9, true);
    drawn.network.AddRoad(*from, *start, 9, false);
    drawn.index.Build(drawn.network, true);

    MapScene scene = SceneOf(drawn, 400, 300, true);
    scene.startCity = start;
    scene.stepCities = {step, from};
    RecordingCanvas canvas(400, 300);
    MapPainter painter;
    painter.Paint(scene, canvas);
    const std::string what = std::to_string(others) + " other cities";
    for (const char* name : {"Start", "Step", "From"}) {
      EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                              [&](const RecordingCanvas::Text& t) { return t.text == name; }))
          << name << "; " << what;
    }
    for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        ASSERT_FALSE(Overlap(canvas.texts[i].rect, canvas.texts[j].rect))
            << canvas.texts[i].text << " over " << canvas.texts[j].text << "; " << what;
      }
    }
    const int x = scene.projection.X(start->longitude);
    const int y = scene.projection.Y(start->latitude);
    const auto startName = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                        [](const RecordingCanvas::Text& t) { return t.text == "Start"; });
    ASSERT_NE(startName, canvas.texts.end());
    EXPECT_EQ(startName->rect.left, x - 15) << what;
    EXPECT_EQ(startName->rect.top, y - 18) << what;
  }
}

TEST(MapPainter, WithoutUncluttingEveryLabelIsDrawn) {
  std::mt19937 random(2);
  Drawn drawn;
  Fill(drawn, random, 300);
  MapScene scene = SceneOf(drawn, 400, 300, false);
  RecordingCanvas canvas(400, 300);
  MapPainter painter;
  painter.Paint(scene, canvas);
  std::size_t levels = 0;
  for (const City* city : drawn.cities) levels += city->level >= 0 ? 1 : 0;
  // A name a city, a level where there is one, a length a road; a square a city and a line a road.
  EXPECT_EQ(canvas.texts.size(), drawn.cities.size() + levels + drawn.index.Roads().size());
  EXPECT_EQ(canvas.squares.size() + 0, static_cast<std::size_t>(std::count_if(
                                           drawn.cities.begin(), drawn.cities.end(), [&](const City* city) {
                                             const int x = scene.projection.X(city->longitude);
                                             const int y = scene.projection.Y(city->latitude);
                                             return x > -2 && y > -2 && x < 402 && y < 302;
                                           })));
}

}  // namespace
}  // namespace velmar
