#include "algorithms/articulation_points.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/decimal_text.h"
#include "algorithms/walk_stack.h"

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
  work_.ClearVisited();
  view_.InsertRow(row_++, "LOW NODE (NO TREE EDGES BACKWARD)");
  ComputeLow(*start);
  view_.InsertRow(row_++, "ARTICULATION POINTS");
  ReportArticulationPoints(*network, *start);
}

// The walks keep their own stack of cities being visited, each with the next road to look at, so a long chain
// of cities cannot exhaust the call stack; cities are entered and finished in the order recursion would give.

void ArticulationPointsRun::NumberDepthFirst(City& start) {
  struct Visit {
    City* city;
    std::size_t nextRoad;
  };
  work_.Reset(view_.LoadedNetwork());
  WalkStack<Visit> visits;
  int& counter = counter_;
  int& row = row_;

  std::string rowText;  // its room kept from row to row
  // entry: the first of the parent's entries to the city, by which the walk reached it (null for the start).
  const auto enter = [&](City& city, City& parent, std::int32_t depth, Road* entry) {
    // Every far city's record asked for at once, before the city's row: the walk then waits for one at a
    // time at most. So is each entry's twin, in the far city's list: the tree road's is marked when that
    // city is entered.
    for (const Road* road : city.roads) {
      __builtin_prefetch(&road->to->id);
      __builtin_prefetch(&road->Twin(), 1);
    }
    if (depth == 0) {
      counter = 1;
    } else {
      ++counter;
    }
    view_.SetLevel(city, depth);
    work_.Level(city) = depth;
    work_.Order(city) = counter;
    work_.Visit(city);
    work_.SetParent(city, parent);
    rowText.assign(DecimalText(counter).View()).append(1, ' ').append(city.name);
    view_.InsertRow(row++, rowText);
    if (entry != nullptr) view_.MarkRoadByEntry(city, parent, *entry);
    view_.RequestRepaint();
    visits.push_back({&city, 0});
  };

  enter(start, start, 0, nullptr);
  while (!visits.empty()) {
    City& city = *visits.back().city;
    std::size_t& next = visits.back().nextRoad;
    if (next == city.roads.size()) {
      visits.pop_back();
      continue;
    }
    Road* road = city.roads[next++];
    if (!work_.Visited(*road->to)) enter(*road->to, city, work_.Level(city) + 1, road);
  }
}

void ArticulationPointsRun::ComputeLow(City& start) {
  // A visit's parent is the city of the visit under it (the start's is the start itself).
  struct Visit {
    City* city;
    std::size_t nextRoad;
  };
  WalkStack<Visit> visits;
  int& row = row_;
  std::string rowText;  // its room kept from row to row

  work_.Visit(start);
  visits.push_back({&start, 0});
  while (!visits.empty()) {
    City& city = *visits.back().city;
    std::size_t& next = visits.back().nextRoad;
    if (next < city.roads.size()) {
      City& to = *city.roads[next++]->to;
      if (!work_.Visited(to)) {
        work_.Visit(to);
        visits.push_back({&to, 0});
        for (const Road* road : to.roads) __builtin_prefetch(&road->to->id);
      }
      continue;
    }
    const City& parent = visits.size() > 1 ? *visits.below().city : start;
    visits.pop_back();

    // Every neighbour numbered higher has finished already and holds its low value in level. Roads to the
    // parent are skipped, however many there are.
    const std::int32_t order = work_.Order(city);
    std::int64_t low = order;
    for (const Road* road : city.roads) work_.PrefetchValues(*road->to);
    for (const Road* road : city.roads) {
      const City& w = *road->to;
      if (work_.Order(w) > order && work_.Level(w) < low) {
        low = work_.Level(w);
      } else if (&w != &parent && work_.Order(w) < low) {
        low = work_.Order(w);
      }
    }
    view_.SetLevel(city, static_cast<std::int32_t>(low));
    work_.Level(city) = static_cast<std::int32_t>(low);
    rowText.clear();
    AppendRightAligned4(rowText, order);
    rowText.append("  ").append(city.name).append(" ( ").append(parent.name).append(" ) ");
    AppendRightAligned4(rowText, low);
    view_.InsertRow(row++, rowText);
  }
}

void ArticulationPointsRun::ReportArticulationPoints(Network& network, const City& start) {
  int& row = row_;
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t i = 0; i < cities.size(); ++i) {
    // What the test reads of each city goes from memory in stages, a few cities before the loop reaches it:
    // the city's record, its road entries, their far cities' records. (Written out here: a function of
    // nothing but prefetches would be taken for one without effects, and its call dropped.)
    constexpr std::size_t kStage = 4;
    if (i + 3 * kStage < cities.size()) __builtin_prefetch(&cities[i + 3 * kStage]->roads);
    if (i + 2 * kStage < cities.size() && !cities[i + 2 * kStage]->roads.empty())
      __builtin_prefetch(*cities[i + 2 * kStage]->roads.begin());
    if (i + kStage < cities.size()) {
      for (const Road* road : cities[i + kStage]->roads) __builtin_prefetch(&road->to->id);
    }
    const City* city = cities[i];
    bool splits = false;
    if (city == &start) {
      // Two children, not two road entries: parallel roads to one child, or a road from the start to itself,
      // leave nothing cut off.
      const City* firstChild = nullptr;
      for (const Road* road : city->roads) {
        const City* w = road->to;
        if (w == city || !work_.ParentIs(*w, *city)) continue;
        if (firstChild == nullptr) {
          firstChild = w;
        } else if (w != firstChild) {
          splits = true;
          break;
        }
      }
    } else {
      for (const Road* road : city->roads) {
        const City& w = *road->to;
        if (work_.ParentIs(w, *city) && work_.Level(w) >= work_.Order(*city)) {
          splits = true;
          break;
        }
      }
    }
    if (splits) view_.InsertRow(row++, city->name);
  }
}

}  // namespace velmar
