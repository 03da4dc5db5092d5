#include "algorithms/traversals.h"

#include <cstddef>
#include <string>
#include <vector>

#include "algorithms/city_queue.h"

namespace velmar {
namespace {

using platform::Alignment;

// The data exchange, the reset, the lookup and the message box that every walk starts with; null when the
// walk must not run.
City* StartWalk(CommandHost& host) {
  host.ReadControls();
  Network* network = host.LoadedNetwork();
  if (network) network->ResetMarks();
  City* start = network ? network->FindCity(host.StartCityText()) : nullptr;
  if (start == nullptr) host.ShowWarning(kNoSuchCity);
  return start;
}

void DepthFirstColumns(CommandHost& host) {
  host.ClearResultList();
  host.InsertResultColumn(0, "Count", Alignment::Right, 40);
  host.InsertResultColumn(1, "City", Alignment::Left, 90);
  host.InsertResultColumn(2, "From", Alignment::Left, 95);
  host.InsertResultColumn(3, "Level", Alignment::Right, 40);
}

// After the row: the tree road, the repaint request and the pause. False when the walk must stop.
[[nodiscard]] bool ShowReported(CommandHost& host, const City& city) {
  const City& parent = *city.parent;
  if (&parent != &city) Network::MarkTreeRoad(city, parent);
  host.InvalidateMap();
  return host.WaitForContinue("Visited " + city.name + " from " + parent.name);
}

// The depth-first row: in row order - 1, the count, the city, where it came from, its depth.
[[nodiscard]] bool ReportDepthFirst(CommandHost& host, const City& city) {
  const int row = static_cast<int>(city.order - 1);
  host.InsertResultRow(row, std::to_string(city.order));
  host.SetResultCell(row, 1, city.name);
  host.SetResultCell(row, 2, city.parent->name);
  host.SetResultCell(row, 3, std::to_string(city.level));
  return ShowReported(host, city);
}

void BeginVisit(City& city, City& parent, std::int32_t depth) {
  city.level = depth;
  city.visited = 1;
  city.parent = &parent;
}

// A visit in progress: the city and the next entry of its road list to look at. The vector of these stands
// for the recursion's call stack; the loop looks at one road per turn, exactly where the recursive walk
// would.
struct Visit {
  City* city;
  std::size_t nextRoad;
};

// The next city to visit from the innermost visit, or null when that visit's roads are used up. A road's city
// is taken only if it is not visited when the walk reaches that road.
City* NextUnvisited(Visit& visit) {
  const std::vector<Road*>& roads = visit.city->roads;
  while (visit.nextRoad < roads.size()) {
    City* to = roads[visit.nextRoad++]->to;
    if (!to->visited) return to;
  }
  return nullptr;
}

}  // namespace

void VisitPreorder(CommandHost& host, City& start) {
  int& counter = host.VisitCounter();
  auto begin = [&](City& city, City& parent, std::int32_t depth) {
    counter = depth == 0 ? 1 : counter + 1;
    BeginVisit(city, parent, depth);
    city.order = counter;
    return ReportDepthFirst(host, city);
  };
  if (!begin(start, start, 0)) return;
  std::vector<Visit> visits{{&start, 0}};
  while (!visits.empty()) {
    City* parent = visits.back().city;
    City* next = NextUnvisited(visits.back());
    if (next == nullptr) {
      visits.pop_back();
      continue;
    }
    if (!begin(*next, *parent, parent->level + 1)) return;
    visits.push_back({next, 0});
  }
}

void VisitPostorder(CommandHost& host, City& start) {
  int& counter = host.VisitCounter();
  counter = 1;
  BeginVisit(start, start, 0);
  std::vector<Visit> visits{{&start, 0}};
  while (!visits.empty()) {
    City* parent = visits.back().city;
    if (City* next = NextUnvisited(visits.back())) {
      BeginVisit(*next, *parent, parent->level + 1);
      visits.push_back({next, 0});
      continue;
    }
    // Every city reached through this one has been reported: its visit ends.
    parent->order = counter++;
    visits.pop_back();
    if (!ReportDepthFirst(host, *parent)) return;
  }
}

void TraverseBreadthFirst(CommandHost& host, City& start) {
  CityQueue& queue = host.Queue();
  BeginVisit(start, start, 0);
  queue.Enqueue(&start);
  for (int row = 0; !queue.Empty(); ++row) {
    City& city = *queue.Dequeue();
    host.InsertResultRow(row, city.name);
    host.SetResultCell(row, 1, city.parent->name);
    host.SetResultCell(row, 2, std::to_string(city.level));
    if (!ShowReported(host, city)) {
      queue.Clear();
      return;
    }
    // Marked when queued, so that each city is queued once.
    for (Road* road : city.roads) {
      City& to = *road->to;
      if (to.visited) continue;
      BeginVisit(to, city, city.level + 1);
      queue.Enqueue(&to);
    }
  }
}

void DepthFirstPreorder(CommandHost& host) {
  City* start = StartWalk(host);
  if (start == nullptr) return;
  DepthFirstColumns(host);
  VisitPreorder(host, *start);
}

void DepthFirstPostorder(CommandHost& host) {
  City* start = StartWalk(host);
  if (start == nullptr) return;
  DepthFirstColumns(host);
  VisitPostorder(host, *start);
}

void BreadthFirst(CommandHost& host) {
  City* start = StartWalk(host);
  if (start == nullptr) return;
  host.ClearResultList();
  host.InsertResultColumn(0, "City", Alignment::Left, 110);
  host.InsertResultColumn(1, "From", Alignment::Left, 110);
  host.InsertResultColumn(2, "Level", Alignment::Right, 40);
  TraverseBreadthFirst(host, *start);
}

}  // namespace velmar
