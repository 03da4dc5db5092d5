// The road network an OpenStreetMap extract's nodes and ways describe, built as a reader hands them on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/import/import_options.h"
#include "network/import/imported_graph.h"

namespace velmar {

// The tags of a way the network needs: the first of each key the way gives.
struct OsmWayTags {
  std::optional<std::string_view> highway;
  std::optional<std::string_view> oneway;
  std::optional<std::string_view> name;
};

// Takes the nodes and ways in the file's order, whoever reads them (the meaning is described at
// ReadOsmFile). Every reader hands on the same things for the same file, so the graph is the same byte for
// byte.
class OsmGraphBuilder {
 public:
  OsmGraphBuilder(RoadClasses classes, const std::string& path) : classes_(classes), path_(path) {}

  // `x` is the longitude, `y` the latitude, in ten-millionths of a degree, and valid.
  void AddNode(std::int64_t id, std::int32_t x, std::int32_t y) {
    if (!nodes_.empty() && id <= nodes_.back().id) nodesSorted_ = false;
    nodes_.push_back({id, x, y});
  }
  // A way is its node ids, each handed on with AddRef, then EndWay.
  void AddRef(std::int64_t ref) {
    if (refs_.size() > wayBegin_ && refs_.back() == ref) return;  // a segment of no length
    refs_.push_back(ref);
  }
  void EndWay(std::int64_t id, const OsmWayTags& tags);

  // Throws platform::FileError for a way naming a node the file lacks.
  ImportedGraph Build();

 private:
  struct Node {
    std::int64_t id;
    std::int32_t x;
    std::int32_t y;
  };
  struct Way {
    std::int64_t id = 0;
    std::size_t begin = 0;  // its node ids in refs_
    std::size_t end = 0;
    std::int64_t street = -1;  // its name in streets_, if any
    bool reversed = false;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  void SortNodes();
  // Every way's node ids become the nodes' places in nodes_.
  void ResolveRefs();
  ImportedGraph MakeGraph();

  RoadClasses classes_;
  const std::string& path_;
  std::vector<Node> nodes_;
  bool nodesSorted_ = true;
  std::vector<std::int64_t> refs_;
  std::size_t wayBegin_ = 0;  // where the way being handed on begins in refs_
  std::vector<std::uint32_t> index_;
  std::vector<Way> ways_;
  std::vector<std::string> streets_;
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> streetOf_;
};

// Whether ways of this highway class are kept for `classes`.
bool KeepsHighway(std::string_view highway, RoadClasses classes);

}  // namespace velmar
