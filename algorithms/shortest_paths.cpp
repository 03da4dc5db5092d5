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
  network.Cities();  // brings every city's index up to date, which orders equal keys
  const std::size_t count = network.CityCount();
  // Each city's distance and parent by id, handed to the rows as they stand (never copied), and a settled
  // bit: a million-city search holds 12 bytes and a bit a city.
  std::vector<Distance> key(count, kUnreached);
  std::vector<std::uint32_t> parent(count, PathRows::kNoParent);
  settled_.assign(count, false);
  rows_.reset();
  struct Search {  // what the queue asks of a city
    const std::vector<Distance>& key;
    const std::vector<bool>& settled;
    bool Visited(const City& city) const { return settled[city.id]; }
    Distance Key(const City& city) const { return key[city.id]; }
  } search{key, settled_};
  NearestCityQueue nearest;
  // Only an unsettled city is keyed, and only by a strictly shorter sum: the shortest of parallel roads wins,
  // a road from a city to itself changes nothing, and a tie keeps the path found first.
  const auto relaxRoadsOf = [&](City& city) {
    const Distance from = key[city.id];
    for (Road* road : city.roads) {
      City& to = *road->to;
      if (settled_[to.id]) continue;
      const Distance through = from + road->length;
      if (through < key[to.id]) {
        key[to.id] = through;
        parent[to.id] = city.id;
        nearest.Offer(to, through);
      }
    }
  };
  key[start.id] = 0;
  settled_[start.id] = true;
  relaxRoadsOf(start);
  view_.ShowColumns({{"City", platform::Alignment::Left, 95}, {"Distance", platform::Alignment::Right, 70}});
  // Once the destination is settled the search stops: every city of its path is settled, and a settled
  // city's key and parent never change again, so the cities settled after it would change no row and no mark.
  std::vector<std::uint32_t>
      listed;  // the cities whose path is listed, by id, in the order they were settled
  while (City* city = nearest.TakeNearest(search)) {
    settled_[city->id] = true;
    if (city == destination) {
      listed.push_back(city->id);
      break;
    }
    if (destination == nullptr) listed.push_back(city->id);
    relaxRoadsOf(*city);
  }
  // Each block goes on top of the ones listed before it; the rows are derived from the parents and the
  // distances, so that listing every city's path (hundreds of millions of rows at a million cities) holds no
  // row's text.
  rows_ = std::make_shared<PathRows>(network, std::move(parent), std::move(key), listed, network.Unit());
  ShowDerivedRows(view_, rows_);
  // Paths share their beginnings: stop at the first city whose way up is highlighted already.
  std::vector<bool> highlighted(count, false);
  for (const std::uint32_t city : listed) {
    for (std::uint32_t x = city; rows_->ParentOf(x) != PathRows::kNoParent && !highlighted[x];
         x = rows_->ParentOf(x)) {
      highlighted[x] = true;
      view_.MarkRoad(*network.CityById(x), *network.CityById(rows_->ParentOf(x)));
    }
  }
  view_.RequestRepaint();
}

Distance DijkstraRun::DistanceTo(const City& city) const {
  return rows_ ? rows_->DistanceOf(city.id) : kUnreached;
}

}  // namespace velmar
