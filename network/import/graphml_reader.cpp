#include "network/import/graphml_reader.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "network/import/great_circle.h"
#include "network/import/import_numbers.h"
#include "network/import/opposite_arcs.h"
#include "network/import/text_lines.h"
#include "platform/file_error.h"

namespace velmar {
namespace {

// What a key's data means to the reader.
enum class Meaning { kNone, kName, kX, kY, kLon, kLat, kLength, kWeight, kUnit, kAsWritten };

Meaning MeaningOf(std::string_view domain, std::string_view name) {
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
  if ((domain == "graph" || domain == "all") && name == "length_unit") return Meaning::kUnit;
  if ((domain == "graph" || domain == "all") && name == "names_and_edges_as_written")
    return Meaning::kAsWritten;
  return Meaning::kNone;
}

struct Edge {
  std::string source;
  std::string target;
  std::optional<std::string> length;
  std::optional<std::string> weight;
  bool directed = false;
  std::size_t line = 0;
};

struct Node {
  std::optional<std::string> name, x, y, lon, lat;
  std::size_t line = 0;
};

class Reader {
 public:
  Reader(const std::string& path) : path_(path), parser_(XML_ParserCreate(nullptr)) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &Reader::Start, &Reader::End);
    XML_SetCharacterDataHandler(parser_.get(), &Reader::Text);
  }

  ImportedGraph Read(std::string_view text) {
    // In pieces an int can count.
    constexpr std::size_t kPiece = 1 << 24;
    std::size_t at = 0;
    do {
      const std::size_t size = std::min(kPiece, text.size() - at);
      const bool last = at + size == text.size();
      if (XML_Parse(parser_.get(), text.data() + at, static_cast<int>(size), last) != XML_STATUS_OK) {
        if (fault_) throw *fault_;
        throw platform::FileError(
            path_, LinePlace(XML_GetCurrentLineNumber(parser_.get())),
            std::string("malformed XML: ") + XML_ErrorString(XML_GetErrorCode(parser_.get())));
      }
      at += size;
    } while (at < text.size());
    if (!sawGraphMl_) throw platform::FileError(path_, "", "no <graphml> element");
    return Finish();
  }

 private:
  struct FreeParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
  };

  static std::string_view Attribute(const XML_Char** attributes, std::string_view name) {
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
      if (name == a[0]) return a[1];
    }
    return {};
  }
  static bool HasAttribute(const XML_Char** attributes, std::string_view name) {
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
      if (name == a[0]) return true;
    }
    return false;
  }
  std::size_t Line() const { return XML_GetCurrentLineNumber(parser_.get()); }

  // Ends the parse with a fault of the file's meaning; the handlers cannot throw through the parser.
  void Fail(const std::string& why) {
    if (!fault_) fault_ = platform::FileError(path_, LinePlace(Line()), why);
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  static void Start(void* self, const XML_Char* element, const XML_Char** attributes) {
    static_cast<Reader*>(self)->OnStart(element, attributes);
  }
  static void End(void* self, const XML_Char* element) { static_cast<Reader*>(self)->OnEnd(element); }
  static void Text(void* self, const XML_Char* text, int length) {
    Reader& reader = *static_cast<Reader*>(self);
    if (reader.data_) reader.dataText_.append(text, static_cast<std::size_t>(length));
  }

  void OnStart(std::string_view element, const XML_Char** attributes) {
    // A namespace prefix ("g:node") is no part of the name the reader looks for.
    if (const std::size_t colon = element.find(':'); colon != std::string_view::npos)
      element.remove_prefix(colon + 1);
    if (element == "graphml") {
      sawGraphMl_ = true;
    } else if (element == "key") {
      meanings_[std::string(Attribute(attributes, "id"))] =
          MeaningOf(Attribute(attributes, "for"), Attribute(attributes, "attr.name"));
    } else if (element == "graph") {
      directedDefault_ = Attribute(attributes, "edgedefault") == "directed";
    } else if (element == "node") {
      if (!HasAttribute(attributes, "id")) return Fail("a node without an id");
      node_ = Node{};
      node_->line = Line();
      nodeId_ = Attribute(attributes, "id");
    } else if (element == "edge") {
      if (!HasAttribute(attributes, "source") || !HasAttribute(attributes, "target"))
        return Fail("an edge without a source or a target");
      edge_ = Edge{};
      edge_->source = Attribute(attributes, "source");
      edge_->target = Attribute(attributes, "target");
      edge_->line = Line();
      const std::string_view directed = Attribute(attributes, "directed");
      edge_->directed = directed.empty() ? directedDefault_ : directed == "true";
    } else if (element == "data") {
      const auto it = meanings_.find(std::string(Attribute(attributes, "key")));
      data_ = it == meanings_.end() ? Meaning::kNone : it->second;
      dataText_.clear();
    }
  }

  void OnEnd(std::string_view element) {
    if (const std::size_t colon = element.find(':'); colon != std::string_view::npos)
      element.remove_prefix(colon + 1);
    if (element == "data") {
      Keep();
      data_.reset();
    } else if (element == "node" && node_) {
      if (!nodeOf_.try_emplace(nodeId_, static_cast<std::uint32_t>(nodes_.size())).second)
        return Fail("a second node with the id " + QuotedField(nodeId_));
      nodes_.push_back(std::move(*node_));
      ids_.push_back(std::move(nodeId_));
      node_.reset();
    } else if (element == "edge" && edge_) {
      edges_.push_back(std::move(*edge_));
      edge_.reset();
    }
  }

  void Keep() {
    std::string text = dataText_;
    const auto trim = [](std::string& t) {
      const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
      while (!t.empty() && blank(t.back())) t.pop_back();
      std::size_t at = 0;
      while (at < t.size() && blank(t[at])) ++at;
      t.erase(0, at);
    };
    trim(text);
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
      miles_ = text == "miles";
    } else if (data_ == Meaning::kAsWritten) {
      asWritten_ = text == "true";
    }
  }

  ImportedGraph Finish() {
    ImportedGraph graph;
    graph.unit = miles_ ? LengthUnit::kMiles : LengthUnit::kMetres;
    graph.namesAsWritten = asWritten_;
    graph.names.reserve(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      Node& node = nodes_[i];
      graph.AddCity(node.name ? std::move(*node.name) : std::move(ids_[i]));
      const std::optional<std::string>& latitude = node.y ? node.y : node.lat;
      const std::optional<std::string>& longitude = node.x ? node.x : node.lon;
      if (!latitude || !longitude) continue;
      const std::optional<double> y = ReadDecimal(*latitude);
      const std::optional<double> x = ReadDecimal(*longitude);
      if (!y || !x || *y < -90 || *y > 90 || *x < -180 || *x > 180)
        throw platform::FileError(path_, LinePlace(node.line),
                                  "the node's coordinates " + QuotedField(*latitude) + ", " +
                                      QuotedField(*longitude) +
                                      " are not a latitude and a longitude in degrees");
      graph.Place(static_cast<std::uint32_t>(i), *y, *x);
    }
    if (!graph.placed.empty()) {
      graph.placed.resize(nodes_.size(), 0);
      graph.latitudes.resize(nodes_.size(), 0.0);
      graph.longitudes.resize(nodes_.size(), 0.0);
    }
    std::vector<Network::RoadSpec> directed;
    std::vector<std::size_t> directedAt;  // their places among all roads
    std::vector<Network::RoadSpec> roads;
    for (const Edge& edge : edges_) {
      const auto end = [&](const std::string& id) {
        const auto it = nodeOf_.find(id);
        if (it == nodeOf_.end())
          throw platform::FileError(path_, LinePlace(edge.line),
                                    "the edge names the node " + QuotedField(id) + ", which the file lacks");
        return it->second;
      };
      const std::uint32_t from = end(edge.source);
      const std::uint32_t to = end(edge.target);
      std::optional<std::int32_t> length;
      if (const std::optional<std::string>& text = edge.length ? edge.length : edge.weight) {
        const std::optional<double> value = ReadDecimal(*text);
        length = value ? WholeLength(*value) : std::nullopt;
        if (!length)
          throw platform::FileError(
              path_, LinePlace(edge.line),
              "the length " + QuotedField(*text) + " is not a number from 0 to 2147483647");
      } else if (!graph.placed.empty() && graph.placed[from] && graph.placed[to]) {
        length = WholeLength(GreatCircleMetres(graph.latitudes[from], graph.longitudes[from],
                                               graph.latitudes[to], graph.longitudes[to]));
      }
      roads.push_back({from, to, length.value_or(1)});
      if (edge.directed) {
        directed.push_back(roads.back());
        directedAt.push_back(roads.size() - 1);
      }
    }
    // The directed edges paired where one goes back along another; the undirected ones stay as they are.
    if (!directed.empty() && !asWritten_) {
      const std::vector<std::uint8_t> dropped = DroppedOppositeArcs(directed);
      std::vector<std::uint8_t> kept(roads.size(), 1);
      for (std::size_t d = 0; d < directed.size(); ++d) {
        if (dropped[d]) kept[directedAt[d]] = 0;
      }
      std::size_t w = 0;
      for (std::size_t r = 0; r < roads.size(); ++r) {
        if (kept[r]) roads[w++] = roads[r];
      }
      roads.resize(w);
    }
    graph.roads = std::move(roads);
    return graph;
  }

  const std::string& path_;
  std::unique_ptr<XML_ParserStruct, FreeParser> parser_;
  std::optional<platform::FileError> fault_;
  bool sawGraphMl_ = false;
  bool directedDefault_ = false;
  bool miles_ = false;
  bool asWritten_ = false;  // written by Save Network As: no names changed, no edges paired
  std::unordered_map<std::string, Meaning> meanings_;
  std::optional<Node> node_;
  std::string nodeId_;
  std::optional<Edge> edge_;
  std::optional<Meaning> data_;
  std::string dataText_;
  std::vector<Node> nodes_;
  std::vector<std::string> ids_;
  std::unordered_map<std::string, std::uint32_t> nodeOf_;
  std::vector<Edge> edges_;
};

}  // namespace

ImportedGraph ReadGraphMl(std::string_view text, const std::string& path) {
  return Reader(path).Read(text);
}

}  // namespace velmar
