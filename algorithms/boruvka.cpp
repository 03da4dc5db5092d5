#include "algorithms/boruvka.h"

#include <numeric>
#include <string>
#include <utility>

#include "algorithms/length_text.h"

namespace velmar {
namespace {

using platform::Alignment;

// The order roads are chosen in: by length, then by their place in the file. A strict order over all roads,
// so two trees each taking their cheapest road can never close a ring between them.
bool Cheaper(const Road& a, const Road& b) {
  if (a.length != b.length) return a.length < b.length;
  return Network::RoadId(a) < Network::RoadId(b);
}

}  // namespace

void BoruvkaRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network != nullptr) view_.ResetMarks();
  BuildForest(network);
}

std::uint32_t BoruvkaRun::Root(std::uint32_t city) {
  while (up_[city] != city) {
    up_[city] = up_[up_[city]];  // halves the path on the way
    city = up_[city];
  }
  return city;
}

void BoruvkaRun::BuildForest(Network* network) {
  view_.ShowColumns({{"Round", Alignment::Left, 45},
                     {"From", Alignment::Left, 90},
                     {"To", Alignment::Left, 95},
                     {"Length", Alignment::Right, 60}});
  total_ = 0;
  rounds_ = 0;
  chosen_.clear();
  if (network == nullptr) return;
  const std::size_t cities = network->CityCount();
  up_.resize(cities);
  std::iota(up_.begin(), up_.end(), 0U);
  size_.assign(cities, 1);
  cheapest_.assign(cities, nullptr);
  const LengthUnit unit = network->Unit();

  // Every road once, by its forward entry, less the roads from a city to itself; each round drops the roads
  // that now lie within one tree, so later rounds look at fewer.
  roads_.clear();
  roads_.reserve(network->RoadCount());
  for (std::size_t id = 0; id < cities; ++id) {
    const City& city = *network->CityById(id);
    for (const Road* road : city.roads) {
      if (!road->forward || road->to == &city) continue;
      roads_.push_back(
          {static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(Network::CityId(*road->to)), road});
    }
  }

  for (int row = 0;;) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < roads_.size(); ++at) {
      const Candidate candidate = roads_[at];
      const std::uint32_t from = Root(candidate.from);
      const std::uint32_t to = Root(candidate.to);
      if (from == to) continue;
      roads_[kept++] = candidate;
      for (const std::uint32_t tree : {from, to}) {
        if (cheapest_[tree] == nullptr || Cheaper(*candidate.road, *cheapest_[tree]))
          cheapest_[tree] = candidate.road;
      }
    }
    roads_.resize(kept);
    // Tree by tree, in the order of their roots' numbers.
    chosen_.clear();
    for (std::size_t id = 0; id < cities; ++id) {
      if (cheapest_[id] == nullptr) continue;
      chosen_.push_back(cheapest_[id]);
      cheapest_[id] = nullptr;
    }
    if (chosen_.empty()) break;

    ++rounds_;
    const std::string round = std::to_string(rounds_);
    std::int64_t added = 0;
    std::size_t roads = 0;
    for (const Road* road : chosen_) {
      // Two trees that chose the same road join once.
      std::uint32_t a = Root(static_cast<std::uint32_t>(Network::CityId(*road->From())));
      std::uint32_t b = Root(static_cast<std::uint32_t>(Network::CityId(*road->to)));
      if (a == b) continue;
      if (size_[a] < size_[b]) std::swap(a, b);
      up_[b] = a;
      size_[a] += size_[b];
      view_.InsertRow(row, round);
      view_.SetCell(row, 1, road->From()->name);
      view_.SetCell(row, 2, road->to->name);
      view_.SetCell(row, 3, LengthText(road->length, unit));
      view_.MarkRoad(*road->From(), *road->to);
      view_.TakeCity(*road->to, road->From());
      ++row;
      ++roads;
      added += road->length;
    }
    chosen_.clear();
    total_ += added;
    view_.RequestRepaint();
    view_.RepaintNow();  // the round's roads show before the pause begins
    const std::string message = "Round " + round + ": adding " + std::to_string(roads) +
                                (roads == 1 ? " road" : " roads") + " -- " + LengthText(added, unit);
    if (!view_.Pause(message)) return;
  }
  view_.RequestRepaint();
}

}  // namespace velmar
