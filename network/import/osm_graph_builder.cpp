/*
 * Turns nodes and ways into a graph whose cities are the nodes where a kept way ends or that kept
 * ways pass more than once, and whose roads are the stretches of way between them. EndWay keeps or
 * discards the references gathered since the way before. Build then sorts the nodes, replaces each
 * reference by its node's position and cuts the ways into roads, so a way may arrive before its
 * nodes. The references of all kept ways lie end to end in one array, and each way holds only its
 * range in it.
 */
#include "network/import/osm_graph_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "network/import/great_circle.h"
#include "network/parallel_for.h"
#include "platform/file_error.h"

namespace velmar {

void OsmGraphBuilder::EndWay(std::int64_t id, const OsmWayTags& tags) {
  const std::size_t begin = wayBegin_;
  // A way left with fewer than two references, say one whose nodes were all the same and fell
  // together in AddRef, has no segment to make a road of.
  if (!tags.highway || !KeepsHighway(*tags.highway, classes_) || refs_.size() - begin < 2) {
    // wayBegin_ stays where it is, so the next way's references take the place of the ones cut off
    // here.
    refs_.resize(begin);
    return;
  }
  wayBegin_ = refs_.size();
  Way kept;
  kept.id = id;
  kept.begin = begin;
  kept.end = refs_.size();
  // Only "-1" turns the roads round; with any other value, or none, they run in the order of the
  // way's nodes.
  kept.reversed = tags.oneway == "-1";
  if (tags.name && !tags.name->empty()) {
    auto it = streetOf_.find(*tags.name);
    if (it == streetOf_.end()) {
      // The number is the place the name takes in streets_ just below, so the two must grow
      // together.
      it = streetOf_.emplace(std::string(*tags.name), static_cast<std::uint32_t>(streets_.size())).first;
      streets_.emplace_back(*tags.name);
    }
    kept.street = static_cast<std::int64_t>(it->second);
  }
  ways_.push_back(kept);
}

// Call it once: ResolveRefs gives up refs_, while the ways' ranges still count on its length.
ImportedGraph OsmGraphBuilder::Build() {
  SortNodes();
  ResolveRefs();
  return MakeGraph();
}

void OsmGraphBuilder::SortNodes() {
  if (!nodesSorted_) {
    // The sort must be stable, or the last of two equal ids here would not be the last one given.
    // With ids 5, 3, 5 the order becomes 3, 5, 5, and the second 5 overwrites the first.
    std::stable_sort(nodes_.begin(), nodes_.end(), [](const Node& a, const Node& b) { return a.id < b.id; });
  }
  // A node given twice keeps its last place, as a later version replaces an earlier one.
  std::size_t w = 0;
  for (std::size_t r = 0; r < nodes_.size(); ++r) {
    if (w > 0 && nodes_[w - 1].id == nodes_[r].id) {
      nodes_[w - 1] = nodes_[r];
    } else {
      nodes_[w++] = nodes_[r];
    }
  }
  nodes_.resize(w);
}

void OsmGraphBuilder::ResolveRefs() {
  constexpr std::uint32_t kMissing = UINT32_MAX;
  // Where the ids are dense, as in an extract numbered afresh, a table by id; else a binary search.
  std::vector<std::uint32_t> byId;
  const std::int64_t low = nodes_.empty() ? 0 : nodes_.front().id;
  const std::uint64_t span = nodes_.empty() ? 0 : static_cast<std::uint64_t>(nodes_.back().id - low) + 1;
  // With 1,000 nodes the table is used up to a span of 5,024 ids, so it takes at most 16 bytes a
  // node plus 4 KB.
  if (!nodes_.empty() && span <= 4 * nodes_.size() + 1024) {
    byId.assign(span, kMissing);
    for (std::size_t n = 0; n < nodes_.size(); ++n) byId[nodes_[n].id - low] = static_cast<std::uint32_t>(n);
  }
  const auto find = [&](std::int64_t id) -> std::uint32_t {
    if (!byId.empty()) {
      // Unsigned, so that an id far from low wraps instead of overflowing; ids below low are
      // refused by the comparison that follows.
      const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(low);
      return id < low || at >= span ? kMissing : byId[at];
    }
    const auto it = std::lower_bound(nodes_.begin(), nodes_.end(), id,
                                     [](const Node& node, std::int64_t wanted) { return node.id < wanted; });
    return it == nodes_.end() || it->id != id ? kMissing : static_cast<std::uint32_t>(it - nodes_.begin());
  };
  index_.resize(refs_.size());
  for (const Way& way : ways_) {
    for (std::size_t r = way.begin; r < way.end; ++r) {
      index_[r] = find(refs_[r]);
      if (index_[r] == kMissing)
        throw platform::FileError(
            path_, "way " + std::to_string(way.id),
            "the way names node " + std::to_string(refs_[r]) + ", which the file lacks");
    }
  }
  // Assigning an empty vector hands the memory back, which clear() would not. The ways' ranges
  // hold for index_ from here on.
  refs_ = std::vector<std::int64_t>();
}

ImportedGraph OsmGraphBuilder::MakeGraph() {
  constexpr std::uint32_t kNone = UINT32_MAX;
  // How often the kept ways pass each node, a way's ends counting as meetings of their own.
  std::vector<std::uint8_t> uses(nodes_.size(), 0);
  for (const Way& way : ways_) {
    for (std::size_t r = way.begin; r < way.end; ++r) {
      std::uint8_t& use = uses[index_[r]];
      // Stops at 2, since more meetings change nothing and a byte counting on would be back at 0
      // after 256 of them.
      if (use < 2) ++use;
    }
    // Both ends become cities even where no other way touches them. The road loop below relies on
    // it: it starts from a city, and no metres are left over at the end of a way.
    uses[index_[way.begin]] = 2;
    uses[index_[way.end - 1]] = 2;
  }
  ImportedGraph graph;
  std::vector<std::uint32_t> cityOf(nodes_.size(), kNone);
  // Cities are numbered by rising node id, because nodes_ is sorted by now.
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (uses[n] < 2) continue;
    cityOf[n] = static_cast<std::uint32_t>(graph.tags.size());
    graph.tags.push_back(nodes_[n].id);
  }
  uses = std::vector<std::uint8_t>();
  const std::size_t cities = graph.tags.size();
  graph.latitudes.resize(cities);
  graph.longitudes.resize(cities);
  graph.placed.assign(cities, 1);
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    if (cityOf[n] == kNone) continue;
    graph.latitudes[cityOf[n]] = nodes_[n].y / 1e7;
    graph.longitudes[cityOf[n]] = nodes_[n].x / 1e7;
  }

  // Each segment's great circle, on all cores: segment r runs from the way's node r - 1 to its node r.
  std::vector<double> segments(index_.size());
  const std::size_t parts = PartCount(index_.size(), std::size_t{1} << 14);
  ParallelFor(parts, [&](std::size_t part) {
    const std::size_t end = PartBegin(index_.size(), parts, part + 1);
    // Begins at 1, as node 0 has none before it. Where r is the first node of a way, the value
    // spans two ways and is never read, since the roads start at way.begin + 1.
    for (std::size_t r = std::max<std::size_t>(PartBegin(index_.size(), parts, part), 1); r < end; ++r) {
      const Node& a = nodes_[index_[r - 1]];
      const Node& b = nodes_[index_[r]];
      segments[r] = GreatCircleMetres(a.y / 1e7, a.x / 1e7, b.y / 1e7, b.x / 1e7);
    }
  });

  // The roads, and each city's streets in the order of the ways.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> streetsOf;  // city, street
  for (const Way& way : ways_) {
    std::uint32_t from = cityOf[index_[way.begin]];
    double metres = 0.0;
    if (way.street >= 0) streetsOf.push_back({from, static_cast<std::uint32_t>(way.street)});
    for (std::size_t r = way.begin + 1; r < way.end; ++r) {
      // Metres add up unrounded over the nodes that are no cities, and only the road's sum is
      // rounded: 120.3 and 80.4 make 201, where rounding each would make 200.
      metres += segments[r];
      const std::uint32_t to = cityOf[index_[r]];
      if (to == kNone) continue;
      // The longest great circle on earth is about 20,000 km: a road of 2^31 m is never reached.
      const auto length = static_cast<std::int32_t>(std::min(std::round(metres), 2147483647.0));
      graph.roads.push_back(way.reversed ? Network::RoadSpec{to, from, length}
                                         : Network::RoadSpec{from, to, length});
      if (way.street >= 0) streetsOf.push_back({to, static_cast<std::uint32_t>(way.street)});
      from = to;
      metres = 0.0;
    }
  }
  segments = std::vector<double>();
  // Each city's streets together, in the order of the ways (a counting sort keeps it).
  std::vector<std::uint32_t> firstStreet(cities + 1, 0);
  // Counted one place further on, so that the sums give where each city begins: 2, 0 and 1 entries
  // become 0, 2, 2, 3, and the middle city has an empty range.
  for (const auto& [city, street] : streetsOf) ++firstStreet[city + 1];
  for (std::size_t c = 0; c < cities; ++c) firstStreet[c + 1] += firstStreet[c];
  std::vector<std::uint32_t> streetsByCity(streetsOf.size());
  {
    // A copy, because it moves on with each entry placed while firstStreet must still bound the
    // cities below.
    std::vector<std::uint32_t> next(firstStreet.begin(), firstStreet.end() - 1);
    for (const auto& [city, street] : streetsOf) streetsByCity[next[city]++] = street;
  }
  streetsOf = decltype(streetsOf)();  // "= {}" would keep its memory
  graph.names.resize(cities);
  std::vector<std::uint32_t> seen;
  for (std::size_t city = 0; city < cities; ++city) {
    std::string& name = graph.names[city];
    seen.clear();
    for (std::size_t k = firstStreet[city]; k < firstStreet[city + 1]; ++k) {
      const std::uint32_t street = streetsByCity[k];
      // A street is entered once for each time it meets the city, so a closed way enters its own
      // twice. Main, Oak, Main gives "Main/Oak".
      if (std::find(seen.begin(), seen.end(), street) != seen.end()) continue;
      seen.push_back(street);
      if (!name.empty()) name += '/';
      name += streets_[street];
    }
  }
  // A city no named way meets is called by its node id.
  for (std::size_t c = 0; c < cities; ++c) {
    if (graph.names[c].empty()) graph.names[c] = std::to_string(graph.tags[c]);
  }
  return graph;
}

bool KeepsHighway(std::string_view highway, RoadClasses classes) {
  if (classes == RoadClasses::kAll) return true;
  static constexpr std::array<std::string_view, 15> kDrivable = {
      "motorway",      "trunk",       "primary",      "secondary",      "tertiary",
      "unclassified",  "residential", "service",      "living_street",  "road",
      "motorway_link", "trunk_link",  "primary_link", "secondary_link", "tertiary_link"};
  // The match is exact, letter case included: "footway" and "Primary" are both dropped here.
  return std::find(kDrivable.begin(), kDrivable.end(), highway) != kDrivable.end();
}

}  // namespace velmar
