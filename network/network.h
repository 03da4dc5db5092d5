// The road network: the city list in its load order, each city's sorted road list, and the operations on
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/city.h"
#include "network/name_index.h"
#include "network/road.h"

namespace velmar {

// Owns every City and Road; destroying it releases the whole network at once.
//
// The city list is the order in which loading last named the cities, the most recent first. It is kept as a
// recency stamp per city plus a name index, so that a lookup costs time linear in the key instead of a walk
// of the list, with exactly the result the walk would give.
class Network {
 public:
  Network() = default;
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // The cities in list order, the head first.
  const std::vector<City*>& Cities() const;
  City* Head() const { return Cities().empty() ? nullptr : Cities().front(); }
  std::size_t CityCount() const { return cities_.size(); }
  // Road entries, two per road of the mileage file.
  std::size_t RoadEntryCount() const { return roads_.size(); }

  // Cities by their number in creation order, roads by their number in file order (see City::id, Road::id),
  // so that a record of marks can name them without pointers. Null where there is no such city or entry.
  static std::size_t CityId(const City& city) { return city.id; }
  static std::size_t RoadId(const Road& road) { return road.id; }
  City* CityById(std::size_t id) { return id < cities_.size() ? &cities_[id] : nullptr; }
  // The road's two entries, the one added first (the forward one, as loading adds them) first.
  std::pair<Road*, Road*> RoadEntries(std::size_t id);

  // The first city in list order whose name the key matches (NamesMatch); null if none. The list is
  // unchanged.
  City* FindCity(std::string_view key) const;
  // The city FindCity would give, else a new city named by the key; either way it becomes the head of the
  // list.
  City* FindOrAddCity(std::string_view key);
  // Links a new entry into from's road list, before the first entry that is not shorter. A forward entry
  // raises the to city's order (its in-degree over forward roads). Entries are numbered as roads in pairs:
  // loading adds each road's forward entry, then its backward one.
  void AddRoad(City& from, City& to, std::int32_t length, bool forward);

  // Every city: no parent, not visited, level -1, key kUnreached, order 1, green; then every road green.
  void ResetMarks();
  void ResetRoadColors();
  void ClearVisited();

  // The first entry of a's road list that leads to b; with parallel roads the shortest of them.
  static Road* FindRoad(const City& a, const City& b);
  // Highlights both entries of the road between a and b.
  static void MarkTreeRoad(const City& a, const City& b);

 private:
  City* NewestMatch(std::string_view key) const;

  std::deque<City> cities_;  // creation order; a deque keeps every City at its address
  std::deque<Road> roads_;
  NameIndex byName_;
  std::uint64_t nextRecency_ = 1;
  mutable std::vector<City*> listOrder_;
  mutable bool listOrderStale_ = false;
};

}  // namespace velmar
