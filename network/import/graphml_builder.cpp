/*
 * Builds the imported graph from the start and end events of an XML parser. StartElement opens a
 * node, an edge or a data value; EndElement files the value through Keep and completes the node or
 * edge. Edges wait in batches whose ends are looked up on several cores, and those naming a node
 * not read yet wait for Finish. Events keep the first fault in fault_ and ignore what follows;
 * Finish throws it. Finish must come last and once, as it gives the graph away.
 */
#include "network/import/graphml_builder.h"

#include "network/import/great_circle.h"
#include "network/import/import_numbers.h"
#include "network/import/opposite_arcs.h"
#include "network/import/short_text.h"
#include "network/import/text_lines.h"
#include "network/parallel_for.h"

namespace velmar {
namespace {

// No value means the attribute is absent, which differs from one that is present and empty. The
// first of that name counts.
std::optional<std::string_view> Attribute(std::span<const XmlAttribute> attributes, std::string_view name) {
  for (const XmlAttribute& attribute : attributes) {
    if (SameText(attribute.name, name)) return attribute.value;
  }
  return std::nullopt;
}

enum class Element { kOther, kGraphMl, kKey, kGraph, kNode, kEdge, kData };

// Told apart by size and first letter before any compare: most elements of a large file are nodes, edges
// and data.
Element ElementOf(std::string_view element) {
  // A namespace prefix ("g:node") is no part of the name the reader looks for. (A loop: names are short.)
  for (std::size_t k = 0; k < element.size(); ++k) {
    if (element[k] == ':') {
      element.remove_prefix(k + 1);
      break;
    }
  }
  // Each case has checked the size before a letter is read, so an empty name, such as what "g:"
  // leaves, falls to the default.
  switch (element.size()) {
    case 3:
      return SameText(element, "key") ? Element::kKey : Element::kOther;
    case 4:
      if (element[0] == 'n') return SameText(element, "node") ? Element::kNode : Element::kOther;
      if (element[0] == 'e') return SameText(element, "edge") ? Element::kEdge : Element::kOther;
      if (element[0] == 'd') return SameText(element, "data") ? Element::kData : Element::kOther;
      return Element::kOther;
    case 5:
      return SameText(element, "graph") ? Element::kGraph : Element::kOther;
    case 7:
      return SameText(element, "graphml") ? Element::kGraphMl : Element::kOther;
    default:
      return Element::kOther;
  }
}

// The end is trimmed first, so that erasing at the front moves fewer characters. A text of blanks
// alone becomes empty.
void Trim(std::string& t) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && blank(t.back())) t.pop_back();
  std::size_t at = 0;
  while (at < t.size() && blank(t[at])) ++at;
  t.erase(0, at);
}

// Ids are added and edges looked up this many at a time: enough to be worth the cores and the fetching
// ahead, few enough to keep their ids small.
constexpr std::size_t kBatch = std::size_t{1} << 18;

}  // namespace

// The line function is called whenever an edge ends or the first fault is kept, so it must give
// the place the parser has reached at that moment.
GraphMlBuilder::GraphMlBuilder(const std::string& path, std::function<std::size_t()> line, IdChecks checks)
    : path_(path), line_(std::move(line)), checks_(checks) {}

// A key for "all" passes through each block in turn until its name matches. A name in the wrong
// domain, such as "weight" for "node", means nothing, and its data are dropped.
GraphMlBuilder::Meaning GraphMlBuilder::MeaningOf(std::string_view domain, std::string_view name) {
  if (domain == "node" || domain == "all") {
    if (name == "name") return Meaning::kName;
    if (name == "x") return Meaning::kX;
    if (name == "y") return Meaning::kY;
    if (name == "lon") return Meaning::kLon;
    if (name == "lat") return Meaning::kLat;
  }
  if (domain == "edge" || domain == "all") {
    if (name == "length") return Meaning::kLength;
    if (name == "weight") return Meaning::kWeight;
  }
  if (domain == "graph" || domain == "all") {
    if (name == "length_unit") return Meaning::kUnit;
    if (name == "names_and_edges_as_written") return Meaning::kAsWritten;
  }
  return Meaning::kNone;
}

// Each key goes into the map, and also into a short list that is quicker to scan while there are
// few. The map has to be complete from the start, because it takes over when the list is given up.
// A key declared again replaces its meaning in both.
void GraphMlBuilder::SetMeaning(std::string_view key, Meaning meaning) {
  meanings_[std::string(key)] = meaning;
  if (!fewMeanings_) return;
  for (auto& [known, its] : *fewMeanings_) {
    if (SameText(known, key)) {
      its = meaning;
      return;
    }
  }
  // The list is full and this key is new: it is dropped for good, since a list lacking a key would
  // wrongly report no meaning for it.
  if (fewMeanings_->size() == kFewKeys) {
    fewMeanings_.reset();
  } else {
    fewMeanings_->emplace_back(key, meaning);
  }
}

GraphMlBuilder::Meaning GraphMlBuilder::MeaningOfKey(std::string_view key) const {
  if (fewMeanings_) {
    for (const auto& [known, meaning] : *fewMeanings_) {
      if (SameText(known, key)) return meaning;
    }
    return Meaning::kNone;
  }
  const auto it = meanings_.find(key);
  return it == meanings_.end() ? Meaning::kNone : it->second;
}

void GraphMlBuilder::Fail(const std::string& why) {
  // Later faults are ignored, as they may only follow from the first.
  if (!fault_) fault_ = platform::FileError(path_, LinePlace(line_()), why);
}

void GraphMlBuilder::StartElement(std::string_view element, std::span<const XmlAttribute> attributes) {
  // After a fault nothing more is built, so the parser may run on without harm to the fault kept.
  if (fault_) return;
  const Element kind = ElementOf(element);
  if (kind == Element::kGraphMl) {
    sawGraphMl_ = true;
  } else if (kind == Element::kKey) {
    SetMeaning(Attribute(attributes, "id").value_or(""),
               MeaningOf(Attribute(attributes, "for").value_or(""),
                         Attribute(attributes, "attr.name").value_or("")));
  } else if (kind == Element::kGraph) {
    // Without an edgedefault the comparison is false, and the edges count as undirected.
    directedDefault_ = Attribute(attributes, "edgedefault") == "directed";
  } else if (kind == Element::kNode) {
    const std::optional<std::string_view> id = Attribute(attributes, "id");
    if (!id) return Fail("a node without an id");
    // A fresh value, so that a name or coordinate of the node before cannot carry over to one that
    // has none.
    node_ = OpenNode{};
    node_->id = *id;
  } else if (kind == Element::kEdge) {
    const std::optional<std::string_view> source = Attribute(attributes, "source");
    const std::optional<std::string_view> target = Attribute(attributes, "target");
    if (!source || !target) return Fail("an edge without a source or a target");
    edge_ = OpenEdge{};
    edge_->source = *source;
    edge_->target = *target;
    const std::optional<std::string_view> directed = Attribute(attributes, "directed");
    // The edge's own attribute goes before the graph's default: directed="false" makes an
    // undirected edge in a directed graph.
    edge_->directed = directed ? *directed == "true" : directedDefault_;
  } else if (kind == Element::kData) {
    // Looked up at once, so a key must be declared before the data that use it; data under an
    // unknown key get kNone and Keep drops them.
    data_ = MeaningOfKey(Attribute(attributes, "key").value_or(""));
    dataText_.clear();
  }
}

void GraphMlBuilder::EndElement(std::string_view element) {
  if (fault_) return;
  const Element kind = ElementOf(element);
  if (kind == Element::kData) {
    Keep();
    data_.reset();
  } else if (kind == Element::kNode && node_) {
    EndNode();
  } else if (kind == Element::kEdge && edge_) {
    EndEdge();
  }
}

// Files the collected text by what is open: a node first, then an edge, else the graph itself. The
// meaning alone is not enough, since a key for "all" may turn up in any of them.
void GraphMlBuilder::Keep() {
  std::string text = std::move(dataText_);
  dataText_.clear();
  Trim(text);
  if (node_) {
    switch (data_.value_or(Meaning::kNone)) {
      case Meaning::kName:
        node_->name = std::move(text);
        break;
      case Meaning::kX:
        node_->x = std::move(text);
        break;
      case Meaning::kY:
        node_->y = std::move(text);
        break;
      case Meaning::kLon:
        node_->lon = std::move(text);
        break;
      case Meaning::kLat:
        node_->lat = std::move(text);
        break;
      default:
        break;
    }
  } else if (edge_) {
    if (data_ == Meaning::kLength) edge_->length = std::move(text);
    if (data_ == Meaning::kWeight) edge_->weight = std::move(text);
  } else if (data_ == Meaning::kUnit) {
    // Any text but "miles" leaves the unit at metres.
    miles_ = text == "miles";
  } else if (data_ == Meaning::kAsWritten) {
    asWritten_ = text == "true";
  }
}

void GraphMlBuilder::EndNode() {
  OpenNode& node = *node_;
  // Numbered as the cities are.
  const auto city = static_cast<std::uint32_t>(graph_.names.size());
  // Either way the ids enter the table in the order of the nodes, so an id's number in the table
  // is its city's number. The edge lookups rest on this.
  if (checks_ == IdChecks::kAtOnce) {
    if (!ids_.Add(node.id)) return Fail("a second node with the id " + QuotedField(node.id));
  } else {
    pendingNodeIds_.append(node.id);
    pendingNodeEnds_.push_back(pendingNodeIds_.size());
    if (pendingNodeEnds_.size() == kBatch) AddPendingNodes();
  }
  // A node without a name takes its id as its name; one whose name is present but empty keeps the
  // empty one.
  graph_.AddCity(node.name ? std::move(*node.name) : node.id);
  // Each axis is chosen by itself, y before lat and x before lon. Being present decides and not
  // the content: an empty y is not replaced by lat. With either axis missing the city is not
  // placed.
  const std::optional<std::string>& latitude = node.y ? node.y : node.lat;
  const std::optional<std::string>& longitude = node.x ? node.x : node.lon;
  if (latitude && longitude) {
    const std::optional<double> y = ReadDecimal(*latitude);
    const std::optional<double> x = ReadDecimal(*longitude);
    if (!y || !x || *y < -90 || *y > 90 || *x < -180 || *x > 180)
      return Fail("the node's coordinates " + QuotedField(*latitude) + ", " + QuotedField(*longitude) +
                  " are not a latitude and a longitude in degrees");
    graph_.Place(city, *y, *x);
  }
  node_.reset();
}

void GraphMlBuilder::EndEdge() {
  OpenEdge& edge = *edge_;
  std::optional<std::int32_t> length;
  // A length goes before a weight. With neither, the edge is not measured and gets its length once
  // its ends are known.
  if (const std::optional<std::string>& text = edge.length ? edge.length : edge.weight) {
    const std::optional<double> value = ReadDecimal(*text);
    length = value ? WholeLength(*value) : std::nullopt;
    if (!length) return Fail("the length " + QuotedField(*text) + " is not a number from 0 to 2147483647");
  }
  // Its ends are found later, with many others at once: an edge may name a node not read yet, and the
  // city it is to have is the same either way.
  pending_.push_back({graph_.roads.size(), pendingIds_.size(), edge.source.size(), edge.target.size(),
                      length.has_value(), line_()});
  // The entry above took the sizes before these appends, so they are the place of this road and
  // the start of its ids. With 10 characters waiting, source "n1" and target "n22" lie at 10 to 11
  // and at 12 to 14.
  pendingIds_.append(edge.source);
  pendingIds_.append(edge.target);
  // The ends 0, 0 and the length 1 only hold the place until the lookup, which finds the road by
  // its index; roads must therefore not be moved or removed before Finish has resolved them all.
  graph_.roads.push_back({0, 0, length.value_or(1)});
  // One entry per road at the same index, which Finish uses to pick out the directed ones.
  directed_.push_back(edge.directed ? 1 : 0);
  edge_.reset();
  if (pending_.size() == kBatch) ResolvePending();
}

void GraphMlBuilder::AddPendingNodes() {
  const std::size_t count = pendingNodeEnds_.size();
  const auto id = [&](std::size_t n) {
    // The ids stand end to end with only their ends stored: "a" and "bc" are "abc" with ends 1 and
    // 3, so id 1 begins at 1 and is 2 long.
    const std::size_t begin = n == 0 ? 0 : pendingNodeEnds_[n - 1];
    return std::string_view(pendingNodeIds_).substr(begin, pendingNodeEnds_[n] - begin);
  };
  // The ids hashed on all cores, then added in order.
  std::vector<std::size_t> hashes(count);
  const std::size_t parts = PartCount(count, 4096);
  ParallelFor(parts, [&](std::size_t part) {
    const std::size_t end = PartBegin(count, parts, part + 1);
    for (std::size_t n = PartBegin(count, parts, part); n < end; ++n) hashes[n] = NodeIds::Hash(id(n));
  });
  constexpr std::size_t kAhead = 16;  // slots fetched ahead of the one added
  ids_.Reserve(count);
  // Adding stays on one thread, because the order gives the ids their numbers. It stops at the
  // first id met twice.
  for (std::size_t n = 0; n < count && !fault_; ++n) {
    if (n + kAhead < count) ids_.PrefetchHash(hashes[n + kAhead]);
    if (!ids_.Add(id(n), hashes[n])) Fail("a second node with the id " + QuotedField(id(n)));
  }
  pendingNodeIds_.clear();
  pendingNodeEnds_.clear();
}

void GraphMlBuilder::ResolvePending() {
  constexpr std::uint32_t kMissing = UINT32_MAX;
  // The nodes still waiting must be in the table first, or edges to them would be put off
  // needlessly.
  AddPendingNodes();
  // Edge e owns slots 2e and 2e + 1, and its own road below, so the parts never write to the same
  // place.
  std::vector<std::uint32_t> ends(2 * pending_.size());
  const std::size_t parts = PartCount(pending_.size(), 4096);
  ParallelFor(parts, [&](std::size_t part) {
    // Only reads: the id table and the places are not changed while the parts run.
    const std::size_t end = PartBegin(pending_.size(), parts, part + 1);
    const auto idsOf = [&](std::size_t e) {
      return std::string_view(pendingIds_.data() + pending_[e].source,
                              pending_[e].sourceSize + pending_[e].targetSize);
    };
    constexpr std::size_t kAhead = 8;  // edges whose slots are fetched ahead of the one looked up
    for (std::size_t e = PartBegin(pending_.size(), parts, part); e < end; ++e) {
      if (e + kAhead < end) {
        const std::string_view ahead = idsOf(e + kAhead);
        ids_.Prefetch(ahead.substr(0, pending_[e + kAhead].sourceSize));
        ids_.Prefetch(ahead.substr(pending_[e + kAhead].sourceSize));
      }
      const PendingEdge& edge = pending_[e];
      const std::string_view ids = idsOf(e);
      ends[2 * e] = ids_.Find(ids.substr(0, edge.sourceSize)).value_or(kMissing);
      ends[2 * e + 1] = ids_.Find(ids.substr(edge.sourceSize)).value_or(kMissing);
      // The road keeps its placeholder ends; the loop after the parallel part puts the edge aside.
      if (ends[2 * e] == kMissing || ends[2 * e + 1] == kMissing) continue;
      Network::RoadSpec& road = graph_.roads[edge.road];
      road.first = ends[2 * e];
      road.second = ends[2 * e + 1];
      // Needs the final ends. It can read the places here because a node's id enters the table
      // before this lookup only if the node has ended.
      if (!edge.measured) road.length = LengthBetween(road.first, road.second);
    }
  });
  // Done on one thread, since all edges append to the same list, which stays in file order. The
  // ids are copied out because the shared text is cleared below.
  for (std::size_t e = 0; e < pending_.size(); ++e) {
    if (ends[2 * e] != kMissing && ends[2 * e + 1] != kMissing) continue;
    const PendingEdge& edge = pending_[e];
    later_.push_back({edge.road, pendingIds_.substr(edge.source, edge.sourceSize),
                      pendingIds_.substr(edge.source + edge.sourceSize, edge.targetSize), edge.measured,
                      edge.line});
  }
  pending_.clear();
  pendingIds_.clear();
}

ImportedGraph GraphMlBuilder::Finish() {
  if (!sawGraphMl_) throw platform::FileError(path_, "", "no <graphml> element");
  // This last batch can itself find an id used twice, so the fault is tested after it.
  ResolvePending();
  if (fault_) throw *fault_;
  // Every node is in the table now, so an id still not found is a fault of the file. The line is
  // the edge's own, kept since it was read.
  for (const LaterEdge& later : later_) {
    Network::RoadSpec& road = graph_.roads[later.road];
    road.first = Resolve(later.source, later.line);
    road.second = Resolve(later.target, later.line);
    if (!later.measured) road.length = LengthBetween(road.first, road.second);
  }
  later_ = std::vector<LaterEdge>();  // "= {}" would keep its memory
  ids_ = NodeIds();  // no more lookups: its memory is better used by the pairing
  if (!graph_.placed.empty()) {
    graph_.placed.resize(graph_.names.size(), 0);
    graph_.latitudes.resize(graph_.names.size(), 0.0);
    graph_.longitudes.resize(graph_.names.size(), 0.0);
  }
  graph_.unit = miles_ ? LengthUnit::kMiles : LengthUnit::kMetres;
  graph_.namesAsWritten = asWritten_;
  // The directed edges paired where one goes back along another; the undirected ones stay as they are.
  if (!asWritten_) {
    std::vector<Network::RoadSpec> directed;
    std::vector<std::size_t> directedAt;  // their places among all roads
    for (std::size_t r = 0; r < graph_.roads.size(); ++r) {
      if (!directed_[r]) continue;
      directed.push_back(graph_.roads[r]);
      directedAt.push_back(r);
    }
    const std::vector<std::uint8_t> dropped = DroppedOppositeArcs(directed);
    std::vector<std::uint8_t> kept(graph_.roads.size(), 1);
    for (std::size_t d = 0; d < directed.size(); ++d) {
      // Leads from the place among the directed edges back to the place among all. With roads 0
      // and 2 directed, directedAt is {0, 2}, and dropping directed edge 1 removes road 2.
      if (dropped[d]) kept[directedAt[d]] = 0;
    }
    std::size_t w = 0;
    for (std::size_t r = 0; r < graph_.roads.size(); ++r) {
      // Moved down in place, in the same order: w never passes r, so no road is overwritten before
      // it is read.
      if (kept[r]) graph_.roads[w++] = graph_.roads[r];
    }
    graph_.roads.resize(w);
  }
  return std::move(graph_);
}

// Throws directly where the events would call Fail: it runs only from Finish, and the parser's
// current line would be the wrong one to name.
std::uint32_t GraphMlBuilder::Resolve(const std::string& id, std::size_t line) const {
  const std::optional<std::uint32_t> city = ids_.Find(id);
  if (!city)
    throw platform::FileError(path_, LinePlace(line),
                              "the edge names the node " + QuotedField(id) + ", which the file lacks");
  return *city;
}

std::int32_t GraphMlBuilder::LengthBetween(std::uint32_t a, std::uint32_t b) const {
  // An edge without a length: the great circle between its placed ends, else 1.
  const auto placed = [this](std::uint32_t c) { return c < graph_.placed.size() && graph_.placed[c]; };
  if (!placed(a) || !placed(b)) return 1;
  return WholeLength(GreatCircleMetres(graph_.latitudes[a], graph_.longitudes[a], graph_.latitudes[b],
                                       graph_.longitudes[b]))
      .value_or(1);
}

}  // namespace velmar
