// Plain versions of what the commands compute, written straight from their rules with no fast structure, to
// check the commands against: remove-one-city articulation points, quadratic Dijkstra, Kahn's count of the
// cities a topological order can list, spanning-tree totals.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "network/network.h"

namespace velmar::fuzz {

// The cities reachable from the start over roads in either direction, optionally never entering `avoid`.
inline std::vector<const City*> Reachable(const Network& network, const City& start,
                                          const City* avoid = nullptr) {
  std::map<const City*, bool> seen;
  std::vector<const City*> order{&start};
  seen[&start] = true;
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (const Road* road : order[i]->roads) {
      const City* to = road->to;
      if (to == avoid || seen[to]) continue;
      seen[to] = true;
      order.push_back(to);
    }
  }
  (void)network;
  return order;
}

// The cities whose removal splits the part the start reaches, in list order.
inline std::vector<std::string> ArticulationPoints(const Network& network, const City& start) {
  const std::vector<const City*> part = Reachable(network, start);
  std::vector<std::string> points;
  for (const City* city : network.Cities()) {
    if (std::find(part.begin(), part.end(), city) == part.end()) continue;
    bool splits = false;
    if (city == &start) {
      // Without the start, its neighbours must all still reach one another.
      const City* first = nullptr;
      std::vector<const City*> fromFirst;
      for (const Road* road : city->roads) {
        if (road->to == city) continue;
        if (first == nullptr) {
          first = road->to;
          fromFirst = Reachable(network, *first, city);
        } else if (std::find(fromFirst.begin(), fromFirst.end(), road->to) == fromFirst.end()) {
          splits = true;
          break;
        }
      }
    } else {
      splits = Reachable(network, start, city).size() + 1 < part.size();
    }
    if (splits) points.push_back(city->name);
  }
  return points;
}

// The rows of Dijkstra to every city: the settling order scans the whole list for the smallest key (ties to
// the city nearer the head), a key is replaced only by a strictly smaller sum, and every settled city but the
// start gets a block, the latest on top, read from the start down.
inline std::vector<std::vector<std::string>> DijkstraRows(const Network& network, const City& start) {
  const std::vector<City*>& cities = network.Cities();
  std::map<const City*, Distance> key;
  std::map<const City*, const City*> parent;
  std::map<const City*, bool> settled;
  for (const City* city : cities) key[city] = kUnreached;
  const auto relax = [&](const City& city) {
    for (const Road* road : city.roads) {
      if (settled[road->to]) continue;
      const Distance through = key[&city] + road->length;
      if (through < key[road->to]) {
        key[road->to] = through;
        parent[road->to] = &city;
      }
    }
  };
  key[&start] = 0;
  settled[&start] = true;
  relax(start);
  std::vector<const City*> listed;
  for (;;) {
    const City* next = nullptr;
    for (const City* city : cities) {
      if (!settled[city] && key[city] != kUnreached && (next == nullptr || key[city] < key[next]))
        next = city;
    }
    if (next == nullptr) break;
    settled[next] = true;
    listed.push_back(next);
    relax(*next);
  }
  std::vector<std::vector<std::string>> rows;
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    std::vector<const City*> path;
    for (const City* x = *it; x != nullptr; x = parent.count(x) ? parent[x] : nullptr) path.push_back(x);
    for (auto x = path.rbegin(); x != path.rend(); ++x)
      rows.push_back({(*x)->name, std::to_string(key[*x]) + " miles"});
  }
  return rows;
}

// How many cities a topological order over the forward roads can list (all of them unless there is a cycle).
inline std::size_t ListableCourses(const Network& network) {
  std::map<const City*, int> inDegree;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads)
      if (road->forward) ++inDegree[road->to];
  std::vector<const City*> ready;
  for (const City* city : network.Cities())
    if (inDegree[city] == 0) ready.push_back(city);
  std::size_t listed = 0;
  while (!ready.empty()) {
    const City* city = ready.back();
    ready.pop_back();
    ++listed;
    for (const Road* road : city->roads)
      if (road->forward && --inDegree[road->to] == 0) ready.push_back(road->to);
  }
  return listed;
}

struct TreeTotal {
  std::size_t roads = 0;
  std::int64_t length = 0;
  bool operator==(const TreeTotal&) const = default;
};

// A minimum spanning forest by sorting the roads and joining distinct parts; with `within`, only the roads
// between cities of that set count.
inline TreeTotal SpanningForest(const Network& network, const std::vector<const City*>* within = nullptr) {
  std::vector<const Road*> roads;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      if (within && std::find(within->begin(), within->end(), road->From()) == within->end()) continue;
      roads.push_back(road);
    }
  std::stable_sort(roads.begin(), roads.end(),
                   [](const Road* a, const Road* b) { return a->length < b->length; });
  std::map<const City*, const City*> up;
  const auto root = [&](const City* city) {
    while (up.count(city) && up[city] != city) city = up[city];
    return city;
  };
  TreeTotal total;
  for (const Road* road : roads) {
    const City* a = root(road->From());
    const City* b = root(road->to);
    if (a == b) continue;
    up[a] = b;
    ++total.roads;
    total.length += road->length;
  }
  return total;
}

}  // namespace velmar::fuzz
