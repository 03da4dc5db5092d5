// Paints a network onto a canvas: squares, names and levels, roads and their lengths, with labels that would
// overlap left out on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/crowd_shade.h"
#include "map/label_space.h"
#include "map/map_index.h"
#include "map/map_projection.h"
#include "map/pixel_layer.h"
#include "map/step_focus.h"
#include "map/step_legend.h"
#include "network/network.h"
#include "platform/canvas.h"

namespace velmar {

// What one paint shows.
struct MapScene {
  const Network* network = nullptr;  // null: the empty frame
  const MapIndex* index = nullptr;   // built for the network
  MapProjection projection;
  // Leave out every name, level and length that would overlap a square or a label already placed, or that
  // would not show whole.
  bool uncluttered = false;
  // Placed before every other label, in this order: the start city's, the current step's cities', then the
  // lengths of the highlighted roads. Either may be absent.
  const City* startCity = nullptr;
  std::vector<const City*> stepCities;
  // The shown step marked over everything (see step_legend.h), with the legend in a corner: its city, the
  // road it came by and that road's other end (null: no road), and the queue whose cities are drawn as
  // queued. Off: the picture is the one the map always drew.
  bool showStep = false;
  const City* stepCity = nullptr;
  const Road* stepRoad = nullptr;  // its entry at the step's city
  const City* stepRoadEnd = nullptr;
  const StepFocus* stepQueue = nullptr;
};

// Keeps its working memory from one paint to the next, so painting a big network allocates nothing.
class MapPainter {
 public:
  // Up to this many cities every square, label and road is drawn through the canvas on its own, in the city
  // list's order (the picture the map has always drawn). Above it squares and roads are drawn into pixel
  // layers, the highlighted roads over the others, and only what can show is looked at.
  static constexpr std::size_t kDetailedLimit = 2000;

  void Paint(const MapScene& scene, platform::Canvas& canvas);

 private:
  struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  enum LabelBits : std::uint8_t { kNameShown = 1, kLevelShown = 2, kPlaced = 4 };
  enum LengthState : std::uint8_t { kUnplaced = 0, kLengthShown = 1, kLengthLeftOut = 2 };

  void Project(const MapScene& scene, bool exact);
  void CollectDetailed(const MapScene& scene);
  void CollectVisible(const MapScene& scene, const platform::Rect& area);
  // The marks the paint uses, read in one pass: the cities' colours (when each city is drawn on its own) and
  // the roads' colours.
  void ReadMarks(const MapScene& scene, bool cities);
  // Draws the squares into the layer and takes their pixels in the label space; counts how many cities crowd
  // onto each pixel, for shading the layers where the squares alone would paint a solid block.
  void StampSquares(const MapScene& scene);
  // Draws the roads into their layer; when every road is drawn and the order they are drawn in cannot show,
  // in grid order, leaving out there the lengths whose place is taken by a square already.
  void StampRoads(const MapScene& scene);
  void PlaceLabels(const MapScene& scene, platform::Canvas& canvas, bool takeSquares);
  // The labels of the start city and the step's cities (firstSlots_), which may cover squares (never another
  // label or the legend).
  void PlaceFirstLabels(const MapScene& scene, platform::Canvas& canvas);
  void PlaceCityLabels(const MapScene& scene, std::uint32_t slot, platform::Canvas& canvas);
  void PlaceLength(const MapScene& scene, std::uint32_t road, platform::Canvas& canvas);
  // Whether a label that covers the column at x from top down `height` pixels may be free: the column lies in
  // the area and nothing there is taken. The quick looks before a label is measured.
  bool MayPlace(int x, int top, int height) const;
  // The width of a level or length, measured once a paint for the small numbers most of them are.
  int NumberWidth(std::int64_t number, platform::Canvas& canvas);
  void DrawDetailed(const MapScene& scene, platform::Canvas& canvas);
  void DrawLayered(const MapScene& scene, platform::Canvas& canvas);
  void DrawCityLabels(const MapScene& scene, std::uint32_t slot, platform::Canvas& canvas);
  void DrawLength(const MapIndex::RoadEnds& ends, std::uint32_t road, platform::Canvas& canvas);
  // The colour a city's square is drawn in: queued cities stand out while the step is shown.
  Color SquareColor(const City& city) const {
    return queuedShown_ && queue_->IsQueued(Network::CityId(city)) ? kQueuedColor : city.color;
  }
  void TakeStepSpace(const MapScene& scene, platform::Canvas& canvas);
  void DrawStep(const MapScene& scene, platform::Canvas& canvas);

  int NameWidth(std::uint32_t slot, const City& city, platform::Canvas& canvas);

  // The folded projection of a big network's paint: x = east * scaleX + shiftX, y likewise.
  struct Fold {
    double scaleX = 1.0;
    double shiftX = 0.0;
    double scaleY = 1.0;
    double shiftY = 0.0;
  };

  platform::Rect area_;
  Fold fold_;
  bool everyRoad_ = false;     // roads_ holds every road, in number order
  bool plainRoads_ = false;    // every road of roads_ not highlighted has one colour
  Color plainColor_ = kGreen;  // that colour, when plainRoads_
  int textHeight_ = 0;
  bool queuedShown_ = false;
  const StepFocus* queue_ = nullptr;
  StepLegend legend_;
  std::vector<Point> points_;              // by slot
  std::vector<Point> orderedPoints_;       // by place in the index's grid order (many cities only)
  std::vector<std::uint32_t> cities_;      // the slots to draw, in drawing order
  std::vector<std::uint32_t> cityPlaces_;  // their places in grid order, when only part of the map shows
  std::vector<std::uint32_t> roads_;       // the road numbers to draw, in drawing order
  std::vector<std::uint32_t> roadPlaces_;  // their places in grid order, when only part of the map shows
  std::vector<Color> colors_;              // by slot, for the cities to draw one by one
  struct SquareMarks {
    Color color = kGreen;
    std::int32_t level = -1;  // -1 also where levels are not counted
  };
  std::vector<SquareMarks> squareMarks_;   // by place in cities_, for the squares stamped into the layer
  std::vector<Color> roadColors_;          // by road number, for the roads to draw
  std::vector<std::uint8_t> cityLabels_;   // by slot: LabelBits
  std::vector<std::uint32_t> firstSlots_;  // the start city's and the step's cities' slots, in that order
  // The names of those placed elsewhere than above their square, where.
  struct FirstName {
    std::uint32_t slot = 0;
    int left = 0;
    int top = 0;
  };
  std::vector<FirstName> firstNames_;
  std::vector<std::uint8_t> lengths_;  // by road number: LengthState
  // Bits by road number, small enough to stay in the cache when read in grid order: the highlighted roads,
  // and (after StampRoads in grid order) the roads whose length's first pixel no square takes.
  std::vector<std::uint64_t> highlighted_;
  std::vector<std::uint64_t> inView_;  // bits by road number: the roads of roads_
  bool anyHighlighted_ = false;
  std::vector<std::uint64_t> lengthMayFit_;
  bool lengthsChecked_ = false;
  std::vector<std::int32_t> nameWidths_;      // by slot; -1 until measured in this paint
  std::vector<std::uint32_t> measuredSlots_;  // the slots whose width was measured, to forget them after
  static constexpr std::size_t kMeasuredNumbers = 4096;
  std::vector<std::int32_t> numberWidths_;  // by number below kMeasuredNumbers; -1 until measured
  LabelSpace space_;
  LabelSpace labels_;  // what the labels placed over squares may not cover: the legend and those labels
  PixelLayer layer_;   // the squares
  PixelLayer roadLayer_;
  CrowdShade crowd_;
  std::string text_;
};

}  // namespace velmar
