// The parts the map view paints with: the zoom and pan, the space labels take, the pixel layer and the
// index of positions, each checked against the plain rule it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "map/label_space.h"
#include "map/map_index.h"
#include "map/pixel_layer.h"
#include "map/view_transform.h"
#include "network/network.h"
#include "tests/core/network_text.h"

namespace velmar {
namespace {

using platform::Rect;

// ---- ViewTransform ----

TEST(ViewTransform, ZoomKeepsThePointUnderTheCursorAndFitRestoresThePicture) {
  ViewTransform view;
  EXPECT_TRUE(view.IsFit());
  view.ZoomAbout(4.0, 150.0, 40.0, 400, 300);
  EXPECT_EQ(view.Zoom(), 4.0);
  // The fitted point that was under the cursor is under it still.
  EXPECT_DOUBLE_EQ(view.ToScreenX(150.0), 150.0);
  EXPECT_DOUBLE_EQ(view.ToScreenY(40.0), 40.0);
  // Positions scale about it.
  EXPECT_DOUBLE_EQ(view.ToScreenX(160.0), 190.0);
  EXPECT_DOUBLE_EQ(view.ToFittedX(view.ToScreenX(123.5)), 123.5);
  view.ZoomAbout(0.5, 10.0, 10.0, 400, 300);
  EXPECT_EQ(view.Zoom(), 2.0);
  view.Fit();
  EXPECT_TRUE(view.IsFit());
  EXPECT_EQ(view.ToScreenX(77.25), 77.25);
}

TEST(ViewTransform, ZoomStaysWithinItsLimitsAndZoomingOutEndsAtFit) {
  ViewTransform view;
  view.ZoomAbout(0.25, 100.0, 100.0, 400, 300);
  EXPECT_TRUE(view.IsFit());  // never smaller than the whole network
  view.ZoomAbout(3.0, 390.0, 290.0, 400, 300);
  view.ZoomAbout(0.1, 5.0, 5.0, 400, 300);
  EXPECT_TRUE(view.IsFit()) << "zooming out to 1 gives the fitted picture, not a shifted one";
  for (int i = 0; i < 40; ++i) view.ZoomAbout(2.0, 200.0, 150.0, 400, 300);
  EXPECT_EQ(view.Zoom(), ViewTransform::kMaxZoom);
  // Nonsense from a device changes nothing.
  const double offset = view.OffsetX();
  view.ZoomAbout(NAN, 1.0, 1.0, 400, 300);
  view.ZoomAbout(2.0, INFINITY, 1.0, 400, 300);
  view.ZoomAbout(-2.0, 1.0, 1.0, 400, 300);
  view.Pan(NAN, 3.0, 400, 300);
  EXPECT_EQ(view.Zoom(), ViewTransform::kMaxZoom);
  EXPECT_EQ(view.OffsetX(), offset);
}

TEST(ViewTransform, PanningKeepsTheCentreOverThePicture) {
  ViewTransform view;
  view.ZoomAbout(2.0, 200.0, 150.0, 400, 300);
  view.Pan(30.0, -20.0, 400, 300);
  EXPECT_DOUBLE_EQ(view.ToScreenX(200.0), 230.0);
  EXPECT_DOUBLE_EQ(view.ToScreenY(150.0), 130.0);
  view.Pan(1e9, -1e9, 400, 300);
  // The centre of the area shows the picture's western and southern edge at most.
  EXPECT_DOUBLE_EQ(view.ToFittedX(200.0), 0.0);
  EXPECT_DOUBLE_EQ(view.ToFittedY(150.0), 300.0);
}

// ---- LabelSpace ----

bool Overlap(const Rect& a, const Rect& b) {
  if (a.Width() <= 0 || a.Height() <= 0 || b.Width() <= 0 || b.Height() <= 0) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LabelSpace, AgreesWithTestingEveryTakenRectangleOnRandomLabels) {
  std::mt19937 random(11);
  for (const auto& [width, height] :
       {std::pair{130, 70}, std::pair{64, 64}, std::pair{1, 300}, std::pair{257, 3}}) {
    LabelSpace space;
    space.Reset(width, height);
    std::vector<Rect> taken;
    const Rect area{0, 0, width, height};
    std::uniform_int_distribution<int> x(-40, width + 10);
    std::uniform_int_distribution<int> y(-20, height + 5);
    std::uniform_int_distribution<int> size(0, 70);
    for (int i = 0; i < 3000; ++i) {
      const int left = x(random);
      const int top = y(random);
      const Rect rect{left, top, left + size(random), top + size(random) / 4};
      // Only the visible part of a rectangle counts.
      const Rect inside{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                        std::min(rect.bottom, height)};
      const bool expectedFree =
          std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return Overlap(inside, t); });
      ASSERT_EQ(space.TakeIfFree(rect), expectedFree) << width << "x" << height << " #" << i;
      if (expectedFree && Overlap(inside, area)) taken.push_back(inside);
    }
  }
}

TEST(LabelSpace, EdgesAreHalfOpenAndResetFreesEverything) {
  LabelSpace space;
  space.Reset(200, 50);
  space.Take({60, 10, 130, 20});  // spans two 64-pixel words
  EXPECT_TRUE(space.IsFree({130, 10, 140, 20}));
  EXPECT_TRUE(space.IsFree({50, 20, 140, 30}));
  EXPECT_TRUE(space.IsFree({0, 0, 60, 50}));
  EXPECT_FALSE(space.IsFree({129, 19, 130, 20}));
  EXPECT_FALSE(space.IsFree({0, 15, 200, 16}));
  EXPECT_TRUE(space.IsFree({70, 12, 70, 18})) << "an empty rectangle overlaps nothing";
  EXPECT_TRUE(space.IsFree({-50, -50, -1, 80})) << "outside the area nothing is taken";
  space.Reset(200, 50);
  EXPECT_TRUE(space.IsFree({0, 0, 200, 50}));
}

// ---- PixelLayer ----

TEST(PixelLayer, SquaresAndLinesLandOnTheirPixels) {
  PixelLayer layer;
  layer.Reset(20, 10);
  EXPECT_TRUE(layer.IsEmpty());
  layer.FillRect({-3, 8, 2, 14}, 0x0000FF);  // cut at the left and bottom edges
  EXPECT_FALSE(layer.IsEmpty());
  EXPECT_EQ(layer.At(0, 8), 0xFFFF0000u);
  EXPECT_EQ(layer.At(1, 9), 0xFFFF0000u);
  EXPECT_EQ(layer.At(2, 9), 0u);
  EXPECT_EQ(layer.At(0, 7), 0u);

  // One pixel wide: the last pixel is left out.
  layer.DrawLine(3, 2, 8, 2, 1, kGreen);
  for (int x = 3; x < 8; ++x) EXPECT_EQ(layer.At(x, 2), 0xFF00FF00u) << x;
  EXPECT_EQ(layer.At(8, 2), 0u);
  // Diagonal: one pixel a step.
  layer.DrawLine(10, 0, 14, 4, 1, 0xFF0000);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(layer.At(10 + i, i), 0xFF0000FFu) << i;
  // Two wide: a band across the line, ends included.
  layer.DrawLine(3, 6, 6, 6, 2, kBlack);
  for (int x = 3; x <= 6; ++x) {
    EXPECT_EQ(layer.At(x, 5), 0xFF000000u) << x;
    EXPECT_EQ(layer.At(x, 6), 0xFF000000u) << x;
    EXPECT_EQ(layer.At(x, 7), 0u) << x;
  }
}

TEST(PixelLayer, FarOffEndsAreCutWithoutLosingTheDirection) {
  PixelLayer layer;
  layer.Reset(100, 100);
  // From far to the upper left through the diagonal of the area; the walk must not take 2e9 steps.
  layer.DrawLine(-2000000000, -2000000000, 50, 50, 1, kGreen);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(layer.At(i, i), 0xFF00FF00u) << i;
  EXPECT_EQ(layer.At(50, 50), 0u);
  // Wholly outside: nothing.
  PixelLayer other;
  other.Reset(100, 100);
  other.DrawLine(-2000000000, 5, -10, 5, 2, kGreen);
  other.DrawLine(200, -2000000000, 200, 2000000000, 1, kGreen);
  EXPECT_TRUE(other.IsEmpty());
  // A line through the whole area from far off on both sides keeps every pixel across.
  other.DrawLine(-2000000000, 40, 2000000000, 40, 1, kGreen);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(other.At(x, 40), 0xFF00FF00u) << x;
}

// ---- MapIndex ----

struct IndexedNetwork {
  Network network;
  MapIndex index;
};

// Random cities and roads, some cities far off and some with positions that are not numbers.
void FillRandom(Network& network, std::mt19937& random, int cities, int roads) {
  std::uniform_real_distribution<double> lat(30.0, 50.0);
  std::uniform_real_distribution<double> lon(-120.0, -70.0);
  std::vector<City*> made;
  for (int i = 0; i < cities; ++i) {
    City* city = network.FindOrAddCity(testing::NumberedName('C', i));
    city->latitude = lat(random);
    city->longitude = lon(random);
    if (i % 97 == 5) city->latitude = NAN;
    if (i % 89 == 7) city->longitude = 400.0;
    made.push_back(city);
  }
  std::uniform_int_distribution<int> pick(0, cities - 1);
  std::uniform_int_distribution<int> near(-3, 3);
  for (int i = 0; i < roads; ++i) {
    const int a = pick(random);
    // Mostly short roads, as in a road network, and some across the map.
    const int b = i % 10 == 0 ? pick(random) : std::clamp(a + near(random), 0, cities - 1);
    network.AddRoad(*made[a], *made[b], 10, true);
    network.AddRoad(*made[b], *made[a], 10, false);
  }
}

TEST(MapIndex, FindsWhatAScanOfEveryCityAndRoadFinds) {
  std::mt19937 random(5);
  for (const int cities : {1, 2, 40, 3000}) {
    Network network;
    FillRandom(network, random, cities, cities * 2);
    MapIndex index;
    index.Build(network, true);
    ASSERT_EQ(index.CityCount(), static_cast<std::size_t>(cities));
    // Every city has a slot of its own, and its coordinates.
    std::vector<bool> seen(cities, false);
    for (const City* city : network.Cities()) {
      const std::uint32_t slot = index.SlotOf(*city);
      ASSERT_EQ(&index.CityAt(slot), city);
      ASSERT_FALSE(seen[slot]);
      seen[slot] = true;
    }
    ASSERT_EQ(index.Roads().size(), network.RoadEntryCount() / 2);

    // The grid order holds every city's position once and every road once, its ends at their positions.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    const std::vector<double>& east = index.EastInGridOrder();
    const std::vector<double>& north = index.NorthInGridOrder();
    ASSERT_EQ(east.size(), index.CityCount());
    ASSERT_EQ(north.size(), index.CityCount());
    std::vector<std::pair<double, double>> positions;
    std::vector<std::pair<double, double>> orderedPositions;
    for (std::uint32_t slot = 0; slot < index.CityCount(); ++slot) {
      positions.emplace_back(index.East(slot), index.North(slot));
      orderedPositions.emplace_back(east[slot], north[slot]);
    }
    const auto byBits = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
      return std::pair{std::bit_cast<std::uint64_t>(a.first), std::bit_cast<std::uint64_t>(a.second)} <
             std::pair{std::bit_cast<std::uint64_t>(b.first), std::bit_cast<std::uint64_t>(b.second)};
    };
    std::sort(positions.begin(), positions.end(), byBits);
    std::sort(orderedPositions.begin(), orderedPositions.end(), byBits);
    for (std::size_t at = 0; at < positions.size(); ++at) {
      ASSERT_TRUE(same(positions[at].first, orderedPositions[at].first) &&
                  same(positions[at].second, orderedPositions[at].second))
          << cities << " cities, position " << at;
    }
    ASSERT_EQ(index.RoadsInGridOrder().size(), index.Roads().size());
    std::vector<bool> roadSeen(index.Roads().size(), false);
    for (const MapIndex::PlacedRoad& placed : index.RoadsInGridOrder()) {
      ASSERT_LT(placed.number, roadSeen.size());
      ASSERT_FALSE(roadSeen[placed.number]);
      roadSeen[placed.number] = true;
      const MapIndex::RoadEnds& ends = index.Roads()[placed.number];
      ASSERT_TRUE(same(east[placed.from], index.East(ends.from)) &&
                  same(north[placed.from], index.North(ends.from)))
          << cities << " cities, road " << placed.number;
      ASSERT_TRUE(same(east[placed.to], index.East(ends.to)) && same(north[placed.to], index.North(ends.to)))
          << cities << " cities, road " << placed.number;
    }

    std::uniform_real_distribution<double> lat(25.0, 55.0);
    std::uniform_real_distribution<double> lon(-125.0, -65.0);
    for (int query = 0; query < 60; ++query) {
      double east1 = lon(random);
      double east2 = lon(random);
      double north1 = lat(random);
      double north2 = lat(random);
      if (query % 7 == 0) east2 = east1;  // a box of no width
      const MapBox box{std::min(east1, east2), std::max(east1, east2), std::min(north1, north2),
                       std::max(north1, north2)};
      const auto inBox = [&](double e, double n) {
        return !std::isfinite(e) || !std::isfinite(n) ||
               (e >= box.minEast && e <= box.maxEast && n >= box.minNorth && n <= box.maxNorth);
      };

      std::vector<std::uint32_t> found;
      index.CitiesIn(box, found);
      std::sort(found.begin(), found.end());
      std::vector<std::uint32_t> expected;
      for (std::uint32_t slot = 0; slot < index.CityCount(); ++slot) {
        if (inBox(index.CityAt(slot).longitude, index.CityAt(slot).latitude)) expected.push_back(slot);
      }
      ASSERT_EQ(found, expected) << cities << " cities, query " << query;

      std::vector<std::uint32_t> roads;
      index.RoadsMeeting(box, roads);
      std::sort(roads.begin(), roads.end());
      std::vector<std::uint32_t> expectedRoads;
      for (std::uint32_t number = 0; number < index.Roads().size(); ++number) {
        const City& a = *index.Roads()[number].road->From();
        const City& b = *index.Roads()[number].road->to;
        const bool stray = !std::isfinite(a.latitude) || !std::isfinite(b.latitude);
        if (stray || (std::max(a.longitude, b.longitude) >= box.minEast &&
                      std::min(a.longitude, b.longitude) <= box.maxEast &&
                      std::max(a.latitude, b.latitude) >= box.minNorth &&
                      std::min(a.latitude, b.latitude) <= box.maxNorth)) {
          expectedRoads.push_back(number);
        }
      }
      ASSERT_EQ(roads, expectedRoads) << cities << " cities, query " << query;
    }
  }
}

TEST(MapIndex, RoadEndsAreTheForwardEntriesCities) {
  Network network;
  City& a = *network.FindOrAddCity("A");
  City& b = *network.FindOrAddCity("B");
  network.AddRoad(b, a, 4, true);  // the file wrote "B A 4"
  network.AddRoad(a, b, 4, false);
  network.AddRoad(a, a, 2, true);  // a road from a city to itself
  network.AddRoad(a, a, 2, false);
  MapIndex index;
  index.Build(network, false);
  ASSERT_EQ(index.Roads().size(), 2u);
  int toA = 0;
  for (const MapIndex::RoadEnds& ends : index.Roads()) {
    EXPECT_TRUE(ends.road->forward);
    EXPECT_EQ(&index.CityAt(ends.from), ends.road->From());
    EXPECT_EQ(&index.CityAt(ends.to), ends.road->to);
    toA += &index.CityAt(ends.to) == &a ? 1 : 0;
  }
  EXPECT_EQ(toA, 2);
  // Without coordinates the cities stand on the circle: the head of the list at the top.
  const std::uint32_t head = index.SlotOf(*network.Head());
  EXPECT_EQ(index.East(head), 0.0);
  EXPECT_EQ(index.North(head), 1.0);
}

TEST(MapIndex, AnEmptyNetworkFindsNothing) {
  Network network;
  MapIndex index;
  index.Build(network, true);
  std::vector<std::uint32_t> found;
  index.CitiesIn({-1e9, 1e9, -1e9, 1e9}, found);
  index.RoadsMeeting({-1e9, 1e9, -1e9, 1e9}, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace velmar
