#include "algorithms/articulation_points.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmar {
namespace {

// printf's "%4d".
std::string RightAligned4(std::int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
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
  network->ClearVisited();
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
  std::vector<Visit> visits;
  int& counter = counter_;
  int& row = row_;

  const auto enter = [&](City& city, City& parent, std::int32_t depth) {
    if (depth == 0) {
      counter = 1;
    } else {
      ++counter;
    }
    view_.SetLevel(city, depth);
    city.order = counter;
    city.visited = 1;
    city.parent = &parent;
    view_.InsertRow(row++, std::to_string(counter) + ' ' + city.name);
    if (&city != &parent) view_.MarkRoad(city, parent);
    view_.RequestRepaint();
    visits.push_back({&city, 0});
  };

  enter(start, start, 0);
  while (!visits.empty()) {
    City& city = *visits.back().city;
    std::size_t& next = visits.back().nextRoad;
    if (next == city.roads.size()) {
      visits.pop_back();
      continue;
    }
    Road* road = city.roads[next++];
    if (!road->to->visited) enter(*road->to, city, city.level + 1);
  }
}

void ArticulationPointsRun::ComputeLow(City& start) {
  struct Visit {
    City* city;
    City* parent;
    std::size_t nextRoad;
  };
  std::vector<Visit> visits;
  int& row = row_;

  start.visited = 1;
  visits.push_back({&start, &start, 0});
  while (!visits.empty()) {
    City& city = *visits.back().city;
    std::size_t& next = visits.back().nextRoad;
    if (next < city.roads.size()) {
      City& to = *city.roads[next++]->to;
      if (!to.visited) {
        to.visited = 1;
        visits.push_back({&to, &city, 0});
      }
      continue;
    }
    const City& parent = *visits.back().parent;
    visits.pop_back();

    // Every neighbour numbered higher has finished already and holds its low value in level. Roads to the
    // parent are skipped, however many there are.
    std::int64_t low = city.order;
    for (const Road* road : city.roads) {
      const City& w = *road->to;
      if (w.order > city.order && w.level < low) {
        low = w.level;
      } else if (&w != &parent && w.order < low) {
        low = w.order;
      }
    }
    view_.SetLevel(city, static_cast<std::int32_t>(low));
    view_.InsertRow(row++, RightAligned4(city.order) + "  " + city.name + " ( " + parent.name + " ) " +
                               RightAligned4(low));
  }
}

void ArticulationPointsRun::ReportArticulationPoints(Network& network, const City& start) {
  int& row = row_;
  for (const City* city : network.Cities()) {
    bool splits = false;
    if (city == &start) {
      // Two children, not two road entries: parallel roads to one child, or a road from the start to itself,
      // leave nothing cut off.
      const City* firstChild = nullptr;
      for (const Road* road : city->roads) {
        const City* w = road->to;
        if (w == city || w->parent != city) continue;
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
        if (w.parent == city && w.level >= city->order) {
          splits = true;
          break;
        }
      }
    }
    if (splits) view_.InsertRow(row++, city->name);
  }
}

}  // namespace velmar
