#include "algorithms/kruskal.h"

#include <string>
#include <vector>

#include "algorithms/far_end_reader.h"
#include "algorithms/length_text.h"

namespace velmar {
namespace {

using platform::Alignment;

}  // namespace

void KruskalRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network) view_.ResetMarks();
  BuildTree(network);
}

void KruskalRun::BuildTree(Network* network) {
  heap_.Clear();
  ends_.clear();
  trees_.Reset(network ? network->CityCount() : 0);
  if (network) {
    // Every forward entry, in list order and then road-list order, as RoadHeap::CollectForwardRoads takes
    // them: the heap numbers them in that order.
    ends_.reserve(network->RoadCount());
    FarEndReader reader([&](std::size_t k, std::uint32_t to) { ends_[k].to = to; });
    const std::vector<City*>& cities = network->Cities();
    for (std::size_t i = 0; i < cities.size(); ++i) {
      // The records and road lists of the cities a few ahead in the list, which is in no order of memory.
      if (i + 8 < cities.size()) __builtin_prefetch(cities[i + 8]);
      if (i + 4 < cities.size()) __builtin_prefetch(cities[i + 4]->roads.front());
      City* city = cities[i];
      for (Road* road : city->roads) {
        if (!road->forward) continue;
        heap_.InsertRoad(*road);
        ends_.push_back({city->id, 0, road->length});
        reader.Add(*road);
      }
    }
    reader.Finish();
  }

  view_.ShowColumns(
      {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}});

  const LengthUnit unit = network ? network->Unit() : LengthUnit::kMiles;
  // The roads in the order the heap gives them, known before the first is joined: the ends and trees of the
  // roads a few ahead are fetched while this one is joined. The trees grow the same whatever the steps show,
  // so the roads that join two trees are all found first, and then listed with their cities' records
  // fetched a few roads ahead.
  const std::size_t total = heap_.TakeAll();
  remaining_ = total;
  constexpr std::size_t kAhead = 16;
  std::vector<std::uint32_t> joining;  // the places in the heap's order of the roads that join two trees
  for (std::size_t k = 0; k < total; ++k) {
    if (k + kAhead < total) __builtin_prefetch(&ends_[heap_.TakenNumber(k + kAhead)]);
    if (k + kAhead / 2 < total) {
      const RoadEnds& ahead = ends_[heap_.TakenNumber(k + kAhead / 2)];
      trees_.Prefetch(ahead.from);
      trees_.Prefetch(ahead.to);
    }
    const std::uint32_t number = heap_.TakenNumber(k);
    if (trees_.Join(ends_[number].from, ends_[number].to)) joining.push_back(static_cast<std::uint32_t>(k));
  }

  std::string message;
  for (std::size_t row = 0; row < joining.size(); ++row) {
    if (row + kAhead < joining.size()) {
      const RoadEnds& ahead = ends_[heap_.TakenNumber(joining[row + kAhead])];
      __builtin_prefetch(network->CityById(ahead.from));
      __builtin_prefetch(network->CityById(ahead.to));
    }
    if (row + kAhead / 2 < joining.size()) {
      // The road lists the highlight searches for the road's entries.
      const RoadEnds& ahead = ends_[heap_.TakenNumber(joining[row + kAhead / 2])];
      __builtin_prefetch(network->CityById(ahead.from)->roads.front());
      __builtin_prefetch(network->CityById(ahead.to)->roads.front());
    }
    const RoadEnds ends = ends_[heap_.TakenNumber(joining[row])];
    City& from = *network->CityById(ends.from);
    City& to = *network->CityById(ends.to);
    const std::string length = LengthText(ends.length, unit);
    const int at = static_cast<int>(row);
    view_.InsertRow(at, from.name);
    view_.SetCell(at, 1, to.name);
    view_.SetCell(at, 2, length);
    message.clear();
    message.append("Adding ").append(from.name).append(" to ").append(to.name).append(" -- ").append(length);
    view_.MarkRoad(from, to);
    view_.RequestRepaint();
    view_.RepaintNow();  // the new road shows before the pause begins
    view_.TakeCity(to, &from);
    remaining_ = total - joining[row] - 1;  // the roads the heap would still hold
    if (!view_.Pause(message)) {
      remaining_ = 0;
      heap_.Clear();
      return;
    }
  }
  remaining_ = 0;
  view_.RequestRepaint();
}

}  // namespace velmar
