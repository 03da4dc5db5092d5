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

void ArticulationPoints(CommandHost& host) {
  host.ReadControls();
  Network* network = host.LoadedNetwork();
  if (network != nullptr) network->ResetMarks();
  City* start = network != nullptr ? network->FindCity(host.StartCityText()) : nullptr;
  if (start == nullptr) {
    host.ShowWarning(kNoSuchCity);
    return;
  }

  host.ClearResultList();
  host.InsertResultColumn(0, "", platform::Alignment::Left, 250);
  int& row = host.RowCounter();
  row = 1;
  host.InsertResultRow(0, "PREORDER DEPTH-FIRST TRAVERSAL");
  NumberDepthFirst(host, *start);
  network->ClearVisited();
  host.InsertResultRow(row++, "LOW NODE (NO TREE EDGES BACKWARD)");
  ComputeLow(host, *start);
  host.InsertResultRow(row++, "ARTICULATION POINTS");
  ReportArticulationPoints(host, *network, *start);
}

// The walks keep their own stack of cities being visited, each with the next road to look at, so a long chain
// of cities cannot exhaust the call stack; cities are entered and finished in the order recursion would give.

void NumberDepthFirst(CommandHost& host, City& start) {
  struct Visit {
    City* city;
    std::size_t nextRoad;
  };
  std::vector<Visit> visits;
  int& counter = host.VisitCounter();
  int& row = host.RowCounter();

  const auto enter = [&](City& city, City& parent, std::int32_t depth) {
    if (depth == 0) {
      counter = 1;
    } else {
      ++counter;
    }
    city.level = depth;
    city.order = counter;
    city.visited = 1;
    city.parent = &parent;
    host.InsertResultRow(row++, std::to_string(counter) + ' ' + city.name);
    if (&city != &parent) Network::MarkTreeRoad(city, parent);
    host.InvalidateMap();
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

void ComputeLow(CommandHost& host, City& start) {
  struct Visit {
    City* city;
    City* parent;
    std::size_t nextRoad;
  };
  std::vector<Visit> visits;
  int& row = host.RowCounter();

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
    city.level = static_cast<std::int32_t>(low);
    host.InsertResultRow(row++, RightAligned4(city.order) + "  " + city.name + " ( " + parent.name + " ) " +
                                    RightAligned4(low));
  }
}

void ReportArticulationPoints(CommandHost& host, Network& network, const City& start) {
  int& row = host.RowCounter();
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
    if (splits) host.InsertResultRow(row++, city->name);
  }
}

}  // namespace velmar
