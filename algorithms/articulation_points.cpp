#include "algorithms/articulation_points.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "algorithms/city_ids_by_address.h"
#include "algorithms/decimal_text.h"

namespace velmar {
namespace {

// printf's "%4d", after the text.
void AppendRightAligned4(std::string& text, std::int64_t value) {
  const DecimalText digits(value);
  if (digits.View().size() < 4) text.append(4 - digits.View().size(), ' ');
  text.append(digits.View());
}

}  // namespace

void ArticulationPointsRun::Run() {
  const PickerTexts& texts = view_.ReadPickers();
  Network* network = view_.LoadedNetwork();
  if (network != nullptr) view_.ResetMarks();
  City* start = network != nullptr ? network->FindCity(texts.start) : nullptr;
  if (start == nullptr) {
    view_.Warn(kNoSuchCity);
    return;
  }

  view_.ShowColumns({{"", platform::Alignment::Left, 250}});
  row_ = 1;
  view_.InsertRow(0, "PREORDER DEPTH-FIRST TRAVERSAL");
  NumberDepthFirst(*start);
  view_.InsertRow(row_++, "LOW NODE (NO TREE EDGES BACKWARD)");
  ComputeLow(*start);
  view_.InsertRow(row_++, "ARTICULATION POINTS");
  ReportArticulationPoints(*network, *start);
}

// The walk keeps its own stack of cities being visited, so a long chain of cities cannot exhaust the call
// stack; cities are entered and finished in the order recursion would give.
//
// The numbering walk does the work of the low pass and the test too: every neighbour of a city is numbered
// by the time the city finishes, the ones numbered higher have finished and hold their low values, and a
// child's low value settles whether its parent splits the part. The low pass's rows then follow the order
// the visits ended in, which the walk keeps, and the test's rows the cities the walk marked.
//
// The stack of open visits and the order of ended ones share one array with a place for each city: no city
// is in both, so the stack grows down from the top while the ended visits fill it from the bottom. While a
// visit is open its city's parent field holds the next road to look at (its parent is the visit under it),
// and its level the least number its roads have given so far.

void ArticulationPointsRun::NumberDepthFirst(City& start) {
  Network& network = *view_.LoadedNetwork();
  network.Cities();  // brings every city's index, by which the test marks the cities, up to date
  const std::size_t count = network.CityCount();
  work_.Reset(&network);
  order_ = std::make_unique_for_overwrite<std::uint32_t[]>(count);
  finishedCount_ = 0;
  splits_.assign((count + 63) / 64, 0);
  const CityIdsByAddress ids(network);
  std::uint32_t* const finished = order_.get();
  std::uint32_t* const stackEnd = order_.get() + count;
  std::uint32_t* top = stackEnd;  // the innermost open visit; the stack runs from it to stackEnd
  int& counter = counter_;
  int& row = row_;
  int startChildren = 0;

  std::string rowText;  // its room kept from row to row
  // entry: the first of the parent's entries to the city, by which the walk reached it (null for the start).
  const auto enter = [&](City& city, std::size_t cityId, City& parent, std::int32_t depth, Road* entry) {
    // Asked for at once, so that the walk then waits for one at a time at most: each far city's values,
    // which tell whether it is numbered and what it gives the low value, and its record, which the walk
    // reads when the city is numbered next; so is each entry's twin, in the far city's list, as the tree
    // road's is marked when that city is numbered.
    for (const Road* road : city.roads) {
      work_.PrefetchAt(ids.IdOf(*road->to));
      __builtin_prefetch(&road->to->roads);
      __builtin_prefetch(&road->to->level);
      __builtin_prefetch(&road->Twin(), 1);
    }
    if (depth == 0) {
      counter = 1;
    } else {
      ++counter;
    }
    view_.SetLevel(city, depth);
    work_.OrderAt(cityId) = counter;
    work_.LevelAt(cityId) = counter;
    work_.ParentIdAt(cityId) = 0;  // the next road
    rowText.assign(DecimalText(counter).View()).append(1, ' ').append(city.name);
    view_.InsertRow(row++, rowText);
    if (entry != nullptr) view_.MarkRoadByEntry(city, parent, *entry);
    view_.RequestRepaint();
    *--top = static_cast<std::uint32_t>(cityId);
  };

  enter(start, ids.IdOf(start), start, 0, nullptr);
  while (top != stackEnd) {
    const std::uint32_t cityId = *top;
    City& city = *network.CityById(cityId);
    const RoadList& roads = city.roads;
    std::uint32_t& next = work_.ParentIdAt(cityId);
    const std::uint32_t parentId = top + 1 != stackEnd ? top[1] : cityId;  // the start is its own parent
    if (next < roads.size()) {
      Road* road = roads[next++];
      City& w = *road->to;
      const std::size_t to = ids.IdOf(w);
      // Roads to the parent are skipped, however many there are.
      if (to == parentId) continue;
      if (!work_.NumberedAt(to)) {
        if (top + 1 == stackEnd) ++startChildren;
        enter(w, to, city, static_cast<std::int32_t>(stackEnd - top), road);
        continue;
      }
      // A neighbour numbered higher has finished and holds its low value in level.
      const std::int32_t number = work_.OrderAt(to);
      std::int32_t& low = work_.LevelAt(cityId);
      low = std::min(low, number > work_.OrderAt(cityId) ? work_.LevelAt(to) : number);
      continue;
    }
    next = parentId;
    ++top;
    finished[finishedCount_++] = cityId;
    if (top == stackEnd) break;
    // The parent takes the child's low value as the low pass would; a child whose low value does not
    // reach above its parent is cut off by the parent's removal (the start's own rule is below).
    const std::int32_t low = work_.LevelAt(cityId);
    std::int32_t& parentLow = work_.LevelAt(parentId);
    parentLow = std::min(parentLow, low);
    if (top + 1 != stackEnd && low >= work_.OrderAt(parentId)) MarkSplits(network.CityById(parentId)->index);
  }
  // Two children, not two road entries: parallel roads to one child, or a road from the start to itself,
  // leave nothing cut off.
  if (startChildren >= 2) MarkSplits(start.index);
}

void ArticulationPointsRun::ComputeLow(City& /*start*/) {
  Network& network = *view_.LoadedNetwork();
  int& row = row_;
  const std::uint32_t* const finished = order_.get();
  // What each row reads goes from memory in stages, a few rows before the loop reaches it: the city's
  // values, then its record and its parent's.
  constexpr std::size_t kStage = 8;
  std::string rowText;  // its room kept from row to row
  for (std::size_t i = 0; i < finishedCount_; ++i) {
    if (i + 2 * kStage < finishedCount_) work_.PrefetchAt(finished[i + 2 * kStage]);
    if (i + kStage < finishedCount_) {
      const std::size_t ahead = finished[i + kStage];
      const City& city = *network.CityById(ahead);
      __builtin_prefetch(&city.name);
      __builtin_prefetch(&city.level);
      __builtin_prefetch(&network.CityById(work_.ParentIdAt(ahead))->name);
    }
    const std::size_t cityId = finished[i];
    City& city = *network.CityById(cityId);
    const City& parent = *network.CityById(work_.ParentIdAt(cityId));
    const std::int32_t order = work_.OrderAt(cityId);
    const std::int64_t low = work_.LevelAt(cityId);
    view_.SetLevel(city, static_cast<std::int32_t>(low));
    rowText.clear();
    AppendRightAligned4(rowText, order);
    rowText.append("  ").append(city.name).append(" ( ").append(parent.name).append(" ) ");
    AppendRightAligned4(rowText, low);
    view_.InsertRow(row++, rowText);
  }
  order_.reset();
}

void ArticulationPointsRun::ReportArticulationPoints(Network& network, const City& /*start*/) {
  int& row = row_;
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t word = 0; word < splits_.size(); ++word) {
    for (std::uint64_t bits = splits_[word]; bits != 0; bits &= bits - 1)
      view_.InsertRow(row++, cities[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))]->name);
  }
}

}  // namespace velmar
