#include "map/map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "network/number_text.h"

namespace velmar {
namespace {

// How far from a city's square a pointer still names it, in pixels.
constexpr int kPickReach = 3;

}  // namespace

void MapView::SetNetwork(const Network* network) {
  shownNetwork_ = network;
  indexStale_ = true;
  transform_.Fit();
}

void MapView::SetBoundingBox(const BoundingBox& box, bool anyCityPlaced) {
  minLatitude = box.minLatitude;
  maxLatitude = box.maxLatitude;
  minLongitude = box.minLongitude;
  maxLongitude = box.maxLongitude;
  citiesPlaced_ = anyCityPlaced;
  indexStale_ = true;
}

const MapIndex& MapView::Index() {
  if (indexStale_) {
    if (shownNetwork_ != nullptr) {
      index_.Build(*shownNetwork_, citiesPlaced_);
    } else {
      index_.Clear();
    }
    indexStale_ = false;
  }
  return index_;
}

MapProjection MapView::Projection() const {
  MapProjection projection;
  projection.area = clientRect;
  projection.view = transform_;
  if (citiesPlaced_) {
    projection.box = {minLongitude, maxLongitude, minLatitude, maxLatitude};
  } else {
    // No city has a position: the cities stand evenly on a circle, the head at the top and the others
    // clockwise in list order; a lone city stands in the centre. The circle is projected like real
    // coordinates, with the same margins, from a box that is as much wider than high as the area is, so the
    // circle stays round.
    const double width = clientRect.Width();
    const double height = clientRect.Height();
    const double halfWidth = width > height && height > 0 ? width / height : 1.0;
    const double halfHeight = height > width && width > 0 ? height / width : 1.0;
    projection.box = {-halfWidth, halfWidth, -halfHeight, halfHeight};
  }
  return projection;
}

std::int32_t MapView::ProjectX(double longitude) const {
  MapProjection projection{clientRect, {minLongitude, maxLongitude, minLatitude, maxLatitude}, transform_};
  return projection.X(longitude);
}

std::int32_t MapView::ProjectY(double latitude) const {
  MapProjection projection{clientRect, {minLongitude, maxLongitude, minLatitude, maxLatitude}, transform_};
  return projection.Y(latitude);
}

void MapView::Paint(platform::Canvas& canvas) {
  clientRect = canvas.ClientRect();
  MapScene scene;
  scene.network = shownNetwork_;
  scene.index = &Index();
  scene.projection = Projection();
  scene.uncluttered = UnclutteredLabels();
  if (shownNetwork_ != nullptr && startCitySource_) {
    const std::string start = startCitySource_();
    if (!start.empty()) scene.startCity = shownNetwork_->FindCity(start);
  }
  if (shownNetwork_ != nullptr && stepFocus_ != nullptr) {
    const City* city =
        stepFocus_->city != StepFocus::kNoFocus ? shownNetwork_->CityById(stepFocus_->city) : nullptr;
    if (city != nullptr) {
      scene.stepCity = city;
      scene.stepCities.push_back(city);
      // The road is one of the city's: its entry there leads to the other end.
      for (const Road* road : city->roads) {
        if (Network::RoadId(*road) != stepFocus_->road) continue;
        scene.stepRoad = road;
        scene.stepRoadEnd = road->to;
        if (road->to != city) scene.stepCities.push_back(road->to);
        break;
      }
    }
  }
  scene.showStep = showCurrentStep_;
  scene.stepQueue = stepFocus_;
  painter_.Paint(scene, canvas);
  if (showAnswer_ && answerSource_ && shownNetwork_ != nullptr) {
    if (const AnswerMarks* answer = answerSource_())
      DrawAnswer(*answer, *shownNetwork_, *scene.index, scene.projection, canvas);
  }
}

void MapView::ZoomAbout(double factor, double x, double y) {
  transform_.ZoomAbout(factor, x, y, clientRect.Width(), clientRect.Height());
}

void MapView::ZoomBy(double factor) {
  ZoomAbout(factor, clientRect.Width() / 2.0, clientRect.Height() / 2.0);
}

void MapView::Pan(double dx, double dy) {
  transform_.Pan(dx, dy, clientRect.Width(), clientRect.Height());
}

void MapView::Fit() {
  transform_.Fit();
}

bool MapView::UnclutteredLabels() const {
  if (unclutteredChoice_) return *unclutteredChoice_;
  return shownNetwork_ != nullptr && shownNetwork_->CityCount() > MapPainter::kDetailedLimit;
}

const City* MapView::CityAt(int x, int y) {
  if (shownNetwork_ == nullptr) return nullptr;
  const MapIndex& index = Index();
  const MapProjection projection = Projection();
  // The squares that could hold the point: their centres within reach, in map coordinates.
  const double reach = kPickReach + 3;
  const double east1 = projection.EastAt(x - reach);
  const double east2 = projection.EastAt(x + reach);
  const double north1 = projection.NorthAt(y - reach);
  const double north2 = projection.NorthAt(y + reach);
  MapBox box{std::min(east1, east2), std::max(east1, east2), std::min(north1, north2),
             std::max(north1, north2)};
  if (!std::isfinite(box.minEast) || !std::isfinite(box.maxEast) || !std::isfinite(box.minNorth) ||
      !std::isfinite(box.maxNorth)) {
    box = {-INFINITY, INFINITY, -INFINITY, INFINITY};
  }
  std::vector<std::uint32_t> candidates;
  index.CitiesIn(box, candidates);

  const City* best = nullptr;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  std::size_t bestPlace = 0;
  for (std::uint32_t slot : candidates) {
    const std::int64_t cx = projection.X(index.East(slot));
    const std::int64_t cy = projection.Y(index.North(slot));
    // The square covers cx - 2 .. cx + 1; the distance is to the square, then to its centre for ties.
    const std::int64_t outsideX = std::max<std::int64_t>({cx - 2 - x, x - (cx + 1), 0});
    const std::int64_t outsideY = std::max<std::int64_t>({cy - 2 - y, y - (cy + 1), 0});
    if (outsideX > kPickReach || outsideY > kPickReach) continue;
    const std::int64_t dx = 2 * (x - cx) + 1;  // from the square's centre at cx - 0.5, doubled
    const std::int64_t dy = 2 * (y - cy) + 1;
    const std::int64_t distance = dx * dx + dy * dy;
    const City& city = index.CityAt(slot);
    // Later in the list is drawn later, so it lies on top.
    if (distance < bestDistance || (distance == bestDistance && city.index > bestPlace)) {
      best = &city;
      bestDistance = distance;
      bestPlace = city.index;
    }
  }
  return best;
}

std::string MapView::DescribeCity(const City& city) {
  std::string text = city.name;
  text += "\nLatitude " + FormatFixed2(city.latitude) + ", longitude " + FormatFixed2(city.longitude);
  const std::size_t roads = city.roads.size();
  text += '\n';
  text += std::to_string(roads);
  text += roads == 1 ? " road" : " roads";
  if (city.level >= 0) {
    text += "\nLevel ";
    text += std::to_string(city.level);
  } else {
    text += "\nNo level";
  }
  return text;
}

}  // namespace velmar
