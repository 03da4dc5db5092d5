// Paints a network onto a canvas: squares, names and levels, roads and their lengths, with labels that would
// overlap left out on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/label_space.h"
#include "map/map_index.h"
#include "map/map_projection.h"
#include "map/pixel_layer.h"
#include "network/network.h"
#include "platform/canvas.h"

namespace velmar {

// What one paint shows.
struct MapScene {
  const Network* network = nullptr;  // null: the empty frame
  const MapIndex* index = nullptr;   // built for the network
  MapProjection projection;
  // Leave out every name, level and length that would overlap a square or a label already placed.
  bool uncluttered = false;
  // Placed before every other label, in this order: the start city's, the current step's cities', then the
  // lengths of the highlighted roads. Either may be absent.
  const City* startCity = nullptr;
  std::vector<const City*> stepCities;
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
  enum LabelBits : std::uint8_t { kNameShown = 1, kLevelShown = 2 };

  void Project(const MapScene& scene);
  void CollectDetailed(const MapScene& scene);
  void CollectVisible(const MapScene& scene, const platform::Rect& area);
  void PlaceLabels(const MapScene& scene, platform::Canvas& canvas);
  void PlaceCityLabels(const MapScene& scene, std::uint32_t slot, platform::Canvas& canvas);
  void PlaceLength(const MapScene& scene, std::uint32_t road, platform::Canvas& canvas);
  void DrawDetailed(const MapScene& scene, platform::Canvas& canvas);
  void DrawLayered(const MapScene& scene, platform::Canvas& canvas);
  void DrawCityLabels(const City& city, std::uint32_t slot, platform::Canvas& canvas);
  void DrawLength(const MapIndex::RoadEnds& ends, std::uint32_t road, platform::Canvas& canvas);

  int NameWidth(std::uint32_t slot, const City& city, platform::Canvas& canvas);
  platform::Rect NameRect(std::uint32_t slot, int width, int height) const;

  std::vector<Point> points_;                 // by slot
  std::vector<std::uint32_t> cities_;         // the slots to draw, in drawing order
  std::vector<std::uint32_t> roads_;          // the road numbers to draw, in drawing order
  std::vector<std::uint8_t> cityLabels_;      // by slot: LabelBits
  std::vector<std::uint8_t> lengthShown_;     // by road number
  std::vector<std::int32_t> nameWidths_;      // by slot; -1 until measured in this paint
  std::vector<std::uint32_t> measuredSlots_;  // the slots whose width was measured, to forget them after
  LabelSpace space_;
  PixelLayer layer_;
  std::string text_;
  int textHeight_ = 0;
};

}  // namespace velmar
