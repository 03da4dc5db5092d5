// The road network: the city list in its load order, each city's sorted road list, and the operations on
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/chunked_array.h"
#include "network/city.h"
#include "network/length_unit.h"
#include "network/name_index.h"
#include "network/name_table.h"
#include "network/road.h"
#include "network/sorted_names.h"

namespace velmar {

// Owns every City and Road; destroying it releases the whole network at once.
//
// Cities are kept in creation order (a city's id), their road entries in one array, each city's run sorted.
// The city list order (most recently named first) is a separate list. Names are found through an exact-name
// hash; where some name begins with another, through the names sorted (or, built by hand, a prefix index),
// which give exactly what walking the list would.
class Network {
 public:
  Network();
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // One road line of a mileage file, by the ids of its two cities.
  struct RoadSpec {
    std::uint32_t first;
    std::uint32_t second;
    std::int32_t length;
  };
  // The network that creating the cities and adding the roads one by one would give, built in one go: `names`
  // in creation order, `listOrder` the ids from the head of the city list on, `roads` in file order (a
  // forward entry in the first city's list, a backward one in the second's). `prefixFree`: no name is a
  // proper prefix of another, so an exact match is the only match.
  static std::unique_ptr<Network> FromRoads(std::vector<std::string> names,
                                            const std::vector<std::uint32_t>& listOrder,
                                            std::vector<RoadSpec> roads, bool prefixFree);
  // The same in two steps, so that the names' source can go before the roads are placed: the cities (nameOf
  // gives the name of each creation number, called from several threads), then every road at once, which
  // also makes the city list and the name lookups (none are asked for in between). When
  // not prefix-free, `beginsAnother` may tell by creation number the cities whose names may begin another
  // name (nonzero); an exact match of any other city's name is then the only match.
  static std::unique_ptr<Network> WithCities(std::size_t count,
                                             const std::function<std::string_view(std::uint32_t)>& nameOf,
                                             std::span<const std::uint32_t> listOrder, bool prefixFree,
                                             std::vector<std::uint8_t> beginsAnother = {});
  void PlaceRoads(std::vector<RoadSpec> roads);

  // Whole miles for a mileage file (the default), whole metres for an imported network.
  LengthUnit Unit() const { return unit_; }
  void SetUnit(LengthUnit unit) { unit_ = unit; }

  // The cities in list order, the head first.
  const std::vector<City*>& Cities() const;
  City* Head() const { return Cities().empty() ? nullptr : Cities().front(); }
  std::size_t CityCount() const { return cities_.size(); }
  // Road entries, two per road of the mileage file.
  std::size_t RoadEntryCount() const { return realEntries_; }
  std::size_t RoadCount() const { return roadCount_; }

  // Cities by their number in creation order, roads by their number in file order (see City::id, Road::id),
  // so that a record of marks can name them without pointers. Null where there is no such city or entry.
  static std::size_t CityId(const City& city) { return city.id; }
  static std::size_t RoadId(const Road& road) { return road.id; }
  City* CityById(std::size_t id) { return id < cities_.size() ? &cities_[id] : nullptr; }
  const City* CityById(std::size_t id) const { return id < cities_.size() ? &cities_[id] : nullptr; }
  // The road's two entries, the one added first (the forward one, as loading adds them) first.
  std::pair<Road*, Road*> RoadEntries(std::size_t id);

  // The first city in list order whose name the key matches (NamesMatch); null if none. The list is
  // unchanged. Safe from several threads at once while no city or road is added.
  City* FindCity(std::string_view key) const;
  // The city of exactly this name, when that is the only city the name as a key can match (the names are
  // prefix-free); otherwise, or when there is none, null and `sure` false. Safe from several threads at once.
  City* FindExactOnly(std::string_view name, bool& sure) const;
  // The same lookup in stages, so that the lookups of several names wait for memory together: Start asks
  // for the name's slot, Continue for the city it most likely names, FindExactOnly then answers.
  struct ExactLookup {
    std::string_view name;  // the name as the key gives it
    std::uint64_t hash = 0;
  };
  ExactLookup StartExact(std::string_view key) const;
  void ContinueExact(const ExactLookup& lookup) const;
  City* FindExactOnly(const ExactLookup& lookup, bool& sure) const;
  // The city FindCity would give, else a new city named by the key; either way it becomes the head of the
  // list.
  City* FindOrAddCity(std::string_view key);
  // Links a new entry into from's road list, before the first entry that is not shorter. An entry added right
  // after the opposite entry of the same road is that entry's twin.
  void AddRoad(City& from, City& to, std::int32_t length, bool forward);

  // Every city: level -1, green; then every road green.
  void ResetMarks();
  void ResetRoadColors();

  // The first entry of a's road list that leads to b; with parallel roads the shortest of them.
  static Road* FindRoad(const City& a, const City& b);
  // The entry FindRoad(a, b) gives, searched through the shorter of the two lists: where every entry is
  // paired (in every loaded network) the first of b's entries to a is the twin of the first of a's to b, as
  // parallel roads stand in the same order in both lists. A hub's long list is then never searched for its
  // leaves.
  Road* FirstRoadBetween(const City& a, const City& b) const;
  // Whether every entry stands in its city's list with its twin in the far city's: true of every loaded
  // network, where FirstRoadBetween(b, a) is then the twin of FirstRoadBetween(a, b).
  bool EntriesPaired() const { return entries_.size() == realEntries_; }
  // Highlights both entries of the road between a and b.
  static void MarkTreeRoad(const City& a, const City& b);
  // Highlights an entry and its twin: MarkTreeRoad(from, to) for the entry that FindRoad(from, to) gives.
  static void MarkTreeRoad(Road& entry);

 private:
  struct Added {  // one AddRoad call, kept while the network is built one road at a time
    std::uint32_t from;
    std::uint32_t to;
    std::int32_t length;
    bool forward;
  };
  City* NewestMatch(std::string_view key) const;
  // Whether the exact-name table settles some lookups: always when no name begins another, else for the
  // names known to begin none.
  bool ExactLookups() const { return prefixFree_ || !beginsAnother_.empty(); }
  void BuildPrefixIndex() const;
  void BecomeIncremental();
  void RebuildFromAdded();
  // Once the roads are placed: the city list by the cities' places in it, and the exact-name table.
  void ListAndNameCities();

  ChunkedArray<City> cities_;  // creation order
  RoadEntryArray entries_;     // each city's run in creation order, then twins of lone entries
  std::size_t realEntries_ = 0;
  std::size_t roadCount_ = 0;
  NameTable byName_;
  bool prefixFree_ = true;
  LengthUnit unit_ = LengthUnit::kMiles;
  std::vector<std::uint8_t> beginsAnother_;  // by creation number, when not prefix-free; empty: unknown

  // Built one road at a time (FindOrAddCity, AddRoad): the calls, and when loading last named each city.
  bool incremental_ = false;
  std::vector<Added> added_;
  std::vector<std::uint32_t> entryOfCall_;  // by call: where its entry stands in entries_
  std::vector<std::uint64_t> recency_;
  std::uint64_t nextRecency_ = 1;

  std::vector<std::uint32_t> firstEntryOfRoad_;  // made when RoadEntries is first asked

  mutable std::mutex lazyLookups_;                    // guards making the two below
  mutable std::unique_ptr<NameIndex> prefixIndex_;    // built by hand: follows the list
  mutable std::unique_ptr<SortedNames> sortedNames_;  // loaded: the list as loading left it
  mutable std::vector<City*> listOrder_;
  mutable bool listOrderStale_ = false;
};

}  // namespace velmar
