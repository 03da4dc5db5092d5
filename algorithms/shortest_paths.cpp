#include "algorithms/shortest_paths.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "algorithms/derived_rows.h"
#include "algorithms/nearest_city_queue.h"
#include "algorithms/path_rows.h"

namespace velmar {
namespace {

constexpr std::string_view kEveryCity = "all cities";

}  // namespace

void DijkstraRun::Run() {
  Network* loaded = view_.LoadedNetwork();
  if (loaded) view_.ResetMarks();
  const PickerTexts& texts = view_.ReadPickers();
  City* start = loaded ? loaded->FindCity(texts.start) : nullptr;
  if (start == nullptr) {
    view_.Warn(kNoSuchCity);
    return;
  }
  Network& network = *loaded;
  City* destination = texts.destination == kEveryCity ? nullptr : network.FindCity(texts.destination);
  FindPaths(network, *start, destination);
}

void DijkstraRun::FindPaths(Network& network, City& start, City* destination) {
  const std::vector<City*>& cities = network.Cities();  // also brings every city's index up to date
  NearestCityQueue nearest;
  work_.Reset(&network);
  CityWork& work = work_;

  // Only an unsettled city is keyed, and only by a strictly shorter sum: the shortest of parallel roads wins,
  // a road from a city to itself changes nothing, and a tie keeps the path found first.
  const auto relaxRoadsOf = [&](City& city) {
    for (Road* road : city.roads) {
      City& to = *road->to;
      if (work.Visited(to)) continue;
      const Distance through = work.Key(city) + road->length;
      if (through < work.Key(to)) {
        work.Key(to) = through;
        work.Parent(to) = &city;
        nearest.Offer(to, through);
      }
    }
  };

  work.Key(start) = 0;
  work.Visit(start);
  relaxRoadsOf(start);

  view_.ShowColumns({{"City", platform::Alignment::Left, 95}, {"Distance", platform::Alignment::Right, 70}});

  // Once the destination is settled the search stops: every city of its path is settled, and a settled
  // city's key and parent never change again, so the cities settled after it would change no row and no mark.
  std::vector<City*> listed;  // the cities whose path is listed, in the order they were settled
  while (City* city = nearest.TakeNearest(work)) {
    work.Visit(*city);
    if (city == destination) {
      listed.push_back(city);
      break;
    }
    if (destination == nullptr) listed.push_back(city);
    relaxRoadsOf(*city);
  }

  // Each block goes on top of the ones listed before it; the rows are derived from the parents and the
  // distances, so that listing every city's path (hundreds of millions of rows at a million cities) holds no
  // row's text.
  {
    std::vector<std::uint32_t> parent(cities.size(), PathRows::kNoParent);
    std::vector<Distance> distance(cities.size(), kUnreached);
    std::vector<std::uint32_t> listedIds;
    listedIds.reserve(listed.size());
    for (const City* city : cities) {
      const std::size_t id = Network::CityId(*city);
      if (const City* up = work.Parent(*city)) parent[id] = static_cast<std::uint32_t>(Network::CityId(*up));
      distance[id] = work.Key(*city);
    }
    for (const City* city : listed) listedIds.push_back(static_cast<std::uint32_t>(Network::CityId(*city)));
    ShowDerivedRows(view_, std::make_shared<PathRows>(network, std::move(parent), std::move(distance),
                                                      listedIds, network.Unit()));
  }

  // Paths share their beginnings: stop at the first city whose way up is highlighted already.
  std::vector<bool> highlighted(cities.size(), false);
  for (const City* city : listed) {
    for (const City* x = city; work.Parent(*x) != nullptr && !highlighted[x->id]; x = work.Parent(*x)) {
      highlighted[x->id] = true;
      view_.MarkRoad(*x, *work.Parent(*x));
    }
  }

  view_.RequestRepaint();
}

}  // namespace velmar
