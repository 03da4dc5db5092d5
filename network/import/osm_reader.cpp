#include "network/import/osm_reader.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include <osmium/io/any_input.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/way.hpp>
#include <protozero/exception.hpp>

#include "network/import/great_circle.h"
#include "platform/file_error.h"
#include "platform/text_file_reader.h"

namespace velmar {
namespace {

const char* FormatName(NetworkFormat format) {
  switch (format) {
    case NetworkFormat::kOsmPbf:
      return "pbf";
    case NetworkFormat::kOsmBzip2:
      return "osm.bz2";
    case NetworkFormat::kOsmGzip:
      return "osm.gz";
    default:
      return "osm";
  }
}

struct OsmNode {
  std::int64_t id;
  std::int32_t x;  // longitude, in ten-millionths of a degree
  std::int32_t y;
};

// The kept ways and the nodes, as the file gives them; then the graph made of them.
class OsmGraphBuilder {
 public:
  OsmGraphBuilder(RoadClasses classes, const std::string& path) : classes_(classes), path_(path) {}

  void Add(const osmium::memory::Buffer& buffer) {
    for (const osmium::OSMEntity& entity : buffer.select<osmium::OSMEntity>()) {
      if (entity.type() == osmium::item_type::node) {
        const auto& node = static_cast<const osmium::Node&>(entity);
        const osmium::Location location = node.location();
        if (!location.valid())
          throw platform::FileError(path_, "", "node " + std::to_string(node.id()) + " has no valid place");
        if (!nodes_.empty() && node.id() <= nodes_.back().id) nodesSorted_ = false;
        nodes_.push_back({node.id(), location.x(), location.y()});
      } else if (entity.type() == osmium::item_type::way) {
        AddWay(static_cast<const osmium::Way&>(entity));
      }
    }
  }

  ImportedGraph Build() {
    SortNodes();
    ResolveRefs();
    return MakeGraph();
  }

 private:
  void AddWay(const osmium::Way& way) {
    const char* highway = way.tags()["highway"];
    if (highway == nullptr || !KeepsHighway(highway, classes_)) return;
    const std::size_t begin = refs_.size();
    for (const osmium::NodeRef& ref : way.nodes()) {
      if (refs_.size() > begin && refs_.back() == ref.ref()) continue;  // a segment of no length
      refs_.push_back(ref.ref());
    }
    if (refs_.size() - begin < 2) {
      refs_.resize(begin);
      return;
    }
    Way kept;
    kept.id = way.id();
    kept.begin = begin;
    kept.end = refs_.size();
    const char* oneway = way.tags()["oneway"];
    kept.reversed = oneway != nullptr && std::string_view(oneway) == "-1";
    if (const char* name = way.tags()["name"]; name != nullptr && *name != '\0') {
      const auto [it, added] = streetOf_.try_emplace(name, static_cast<std::uint32_t>(streets_.size()));
      if (added) streets_.emplace_back(name);
      kept.street = static_cast<std::int64_t>(it->second);
    }
    ways_.push_back(kept);
  }

  void SortNodes() {
    if (!nodesSorted_) {
      std::stable_sort(nodes_.begin(), nodes_.end(),
                       [](const OsmNode& a, const OsmNode& b) { return a.id < b.id; });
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

  // Every way's node ids become the nodes' places in nodes_.
  void ResolveRefs() {
    constexpr std::uint32_t kMissing = UINT32_MAX;
    // Where the ids are dense, as in an extract numbered afresh, a table by id; else a binary search.
    std::vector<std::uint32_t> byId;
    const std::int64_t low = nodes_.empty() ? 0 : nodes_.front().id;
    const std::uint64_t span = nodes_.empty() ? 0 : static_cast<std::uint64_t>(nodes_.back().id - low) + 1;
    if (!nodes_.empty() && span <= 4 * nodes_.size() + 1024) {
      byId.assign(span, kMissing);
      for (std::size_t n = 0; n < nodes_.size(); ++n)
        byId[nodes_[n].id - low] = static_cast<std::uint32_t>(n);
    }
    const auto find = [&](std::int64_t id) -> std::uint32_t {
      if (!byId.empty()) {
        const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(low);
        return id < low || at >= span ? kMissing : byId[at];
      }
      const auto it =
          std::lower_bound(nodes_.begin(), nodes_.end(), id,
                           [](const OsmNode& node, std::int64_t wanted) { return node.id < wanted; });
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
    refs_ = std::vector<std::int64_t>();
  }

  ImportedGraph MakeGraph() {
    constexpr std::uint32_t kNone = UINT32_MAX;
    // How often the kept ways pass each node, a way's ends counting as meetings of their own.
    std::vector<std::uint8_t> uses(nodes_.size(), 0);
    for (const Way& way : ways_) {
      for (std::size_t r = way.begin; r < way.end; ++r) {
        std::uint8_t& use = uses[index_[r]];
        if (use < 2) ++use;
      }
      uses[index_[way.begin]] = 2;
      uses[index_[way.end - 1]] = 2;
    }
    ImportedGraph graph;
    std::vector<std::uint32_t> cityOf(nodes_.size(), kNone);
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

    // The roads, and each city's streets in the order of the ways.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> streetsOf;  // city, street
    for (const Way& way : ways_) {
      std::uint32_t from = cityOf[index_[way.begin]];
      double metres = 0.0;
      if (way.street >= 0) streetsOf.push_back({from, static_cast<std::uint32_t>(way.street)});
      for (std::size_t r = way.begin + 1; r < way.end; ++r) {
        const OsmNode& a = nodes_[index_[r - 1]];
        const OsmNode& b = nodes_[index_[r]];
        metres += GreatCircleMetres(a.y / 1e7, a.x / 1e7, b.y / 1e7, b.x / 1e7);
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
    std::stable_sort(streetsOf.begin(), streetsOf.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    graph.names.resize(cities);
    for (std::size_t k = 0; k < streetsOf.size();) {
      const std::uint32_t city = streetsOf[k].first;
      std::string& name = graph.names[city];
      std::vector<std::uint32_t> seen;
      for (; k < streetsOf.size() && streetsOf[k].first == city; ++k) {
        const std::uint32_t street = streetsOf[k].second;
        if (std::find(seen.begin(), seen.end(), street) != seen.end()) continue;
        seen.push_back(street);
        if (!name.empty()) name += '/';
        name += streets_[street];
      }
    }
    for (std::size_t c = 0; c < cities; ++c) {
      if (graph.names[c].empty()) graph.names[c] = std::to_string(graph.tags[c]);
    }
    return graph;
  }

  struct Way {
    std::int64_t id = 0;
    std::size_t begin = 0;  // its node ids in refs_
    std::size_t end = 0;
    std::int64_t street = -1;  // its name in streets_, if any
    bool reversed = false;
  };

  RoadClasses classes_;
  const std::string& path_;
  std::vector<OsmNode> nodes_;
  bool nodesSorted_ = true;
  std::vector<std::int64_t> refs_;
  std::vector<std::uint32_t> index_;
  std::vector<Way> ways_;
  std::vector<std::string> streets_;
  std::unordered_map<std::string, std::uint32_t> streetOf_;
};

// Reads the file's entities into the builder; false when cancelled. Turns the library's faults into
// messages naming the file and the place.
bool ReadInto(osmium::io::File file, OsmGraphBuilder& builder, const std::string& path,
              const std::function<bool(std::uint64_t)>& progress) {
  std::size_t blocks = 0;
  try {
    osmium::io::Reader reader(file, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way);
    while (osmium::memory::Buffer buffer = reader.read()) {
      ++blocks;
      builder.Add(buffer);
      if (progress && !progress(reader.offset())) {
        reader.close();
        return false;
      }
    }
    reader.close();
  } catch (const osmium::xml_error& error) {
    throw platform::FileError(path, error.line > 0 ? "line " + std::to_string(error.line) : "",
                              "malformed XML: " + error.error_string);
  } catch (const osmium::pbf_error& error) {
    throw platform::FileError(path, "block " + std::to_string(blocks + 1), error.what());
  } catch (const protozero::exception& error) {  // a block's bytes that are no protocol buffer
    throw platform::FileError(path, "block " + std::to_string(blocks + 1), error.what());
  } catch (const platform::FileError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    throw platform::FileError(path, "", error.what());
  }
  return true;
}

}  // namespace

bool KeepsHighway(std::string_view highway, RoadClasses classes) {
  if (classes == RoadClasses::kAll) return true;
  static constexpr std::array<std::string_view, 15> kDrivable = {
      "motorway",      "trunk",       "primary",      "secondary",      "tertiary",
      "unclassified",  "residential", "service",      "living_street",  "road",
      "motorway_link", "trunk_link",  "primary_link", "secondary_link", "tertiary_link"};
  return std::find(kDrivable.begin(), kDrivable.end(), highway) != kDrivable.end();
}

std::optional<ImportedGraph> ReadOsmFile(const std::string& path, NetworkFormat format, RoadClasses classes,
                                         const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  // Refuses what is no regular file, with the same messages as every other Open.
  const std::uint64_t size = platform::TextFileReader(path).Size();
  OsmGraphBuilder builder(classes, path);
  const auto told = [&](std::uint64_t bytes) { return !progress || progress(bytes, size); };
  if (!ReadInto(osmium::io::File(path, FormatName(format)), builder, path, told)) return std::nullopt;
  return builder.Build();
}

ImportedGraph ReadOsmBytes(const char* data, std::size_t size, NetworkFormat format, RoadClasses classes,
                           const std::string& path) {
  OsmGraphBuilder builder(classes, path);
  ReadInto(osmium::io::File(data, size, FormatName(format)), builder, path, {});
  return builder.Build();
}

}  // namespace velmar
