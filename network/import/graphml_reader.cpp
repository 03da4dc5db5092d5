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
#include "network/import/node_ids.h"
#include "network/import/opposite_arcs.h"
#include "network/import/text_lines.h"
#include "platform/file_error.h"
#include "platform/text_file_reader.h"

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
  if (domain == "graph" || domain == "all") {
    if (name == "length_unit") return Meaning::kUnit;
    if (name == "names_and_edges_as_written") return Meaning::kAsWritten;
  }
  return Meaning::kNone;
}

void Trim(std::string& t) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && blank(t.back())) t.pop_back();
  std::size_t at = 0;
  while (at < t.size() && blank(t[at])) ++at;
  t.erase(0, at);
}

// The element open now, while its data are read.
struct OpenNode {
  std::string id;
  std::optional<std::string> name, x, y, lon, lat;
};
struct OpenEdge {
  std::string source;
  std::string target;
  std::optional<std::string> length;
  std::optional<std::string> weight;
  bool directed = false;
};
// An edge naming a node not seen yet: resolved once the whole file is read.
struct LaterEdge {
  std::size_t road;  // its place among the roads
  std::string source;
  std::string target;
  bool measured;  // its length was given
  std::size_t line;
};

// Reads GraphML as it is given, piece by piece, keeping only the graph: the names, places and roads.
class GraphMlParser {
 public:
  explicit GraphMlParser(const std::string& path) : path_(path), parser_(XML_ParserCreate(nullptr)) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &GraphMlParser::Start, &GraphMlParser::End);
    XML_SetCharacterDataHandler(parser_.get(), &GraphMlParser::Text);
  }

  void Feed(std::string_view text, bool last) {
    constexpr std::size_t kPiece = 1 << 24;  // pieces an int can count
    std::size_t at = 0;
    do {
      const std::size_t size = std::min(kPiece, text.size() - at);
      const bool end = last && at + size == text.size();
      if (XML_Parse(parser_.get(), text.data() + at, static_cast<int>(size), end) != XML_STATUS_OK) {
        if (fault_) throw *fault_;
        throw platform::FileError(
            path_, LinePlace(XML_GetCurrentLineNumber(parser_.get())),
            std::string("malformed XML: ") + XML_ErrorString(XML_GetErrorCode(parser_.get())));
      }
      at += size;
    } while (at < text.size());
  }

  ImportedGraph Finish() {
    if (!sawGraphMl_) throw platform::FileError(path_, "", "no <graphml> element");
    for (const LaterEdge& later : later_) {
      Network::RoadSpec& road = graph_.roads[later.road];
      road.first = Resolve(later.source, later.line);
      road.second = Resolve(later.target, later.line);
      if (!later.measured) road.length = LengthBetween(road.first, road.second);
    }
    later_ = {};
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
        if (dropped[d]) kept[directedAt[d]] = 0;
      }
      std::size_t w = 0;
      for (std::size_t r = 0; r < graph_.roads.size(); ++r) {
        if (kept[r]) graph_.roads[w++] = graph_.roads[r];
      }
      graph_.roads.resize(w);
    }
    return std::move(graph_);
  }

 private:
  struct FreeParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
  };

  static std::optional<std::string_view> Attribute(const XML_Char** attributes, std::string_view name) {
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
      if (name == a[0]) return std::string_view(a[1]);
    }
    return std::nullopt;
  }
  std::size_t Line() const { return XML_GetCurrentLineNumber(parser_.get()); }

  // Ends the parse with a fault of the file's meaning; the handlers cannot throw through the parser.
  void Fail(const std::string& why) {
    if (!fault_) fault_ = platform::FileError(path_, LinePlace(Line()), why);
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  static void Start(void* self, const XML_Char* element, const XML_Char** attributes) {
    static_cast<GraphMlParser*>(self)->OnStart(element, attributes);
  }
  static void End(void* self, const XML_Char* element) { static_cast<GraphMlParser*>(self)->OnEnd(element); }
  static void Text(void* self, const XML_Char* text, int length) {
    GraphMlParser& parser = *static_cast<GraphMlParser*>(self);
    if (parser.data_) parser.dataText_.append(text, static_cast<std::size_t>(length));
  }

  static std::string_view LocalName(std::string_view element) {
    // A namespace prefix ("g:node") is no part of the name the reader looks for.
    if (const std::size_t colon = element.find(':'); colon != std::string_view::npos)
      element.remove_prefix(colon + 1);
    return element;
  }

  void OnStart(std::string_view element, const XML_Char** attributes) {
    if (fault_) return;
    element = LocalName(element);
    if (element == "graphml") {
      sawGraphMl_ = true;
    } else if (element == "key") {
      meanings_[std::string(Attribute(attributes, "id").value_or(""))] = MeaningOf(
          Attribute(attributes, "for").value_or(""), Attribute(attributes, "attr.name").value_or(""));
    } else if (element == "graph") {
      directedDefault_ = Attribute(attributes, "edgedefault") == "directed";
    } else if (element == "node") {
      const std::optional<std::string_view> id = Attribute(attributes, "id");
      if (!id) return Fail("a node without an id");
      node_ = OpenNode{};
      node_->id = *id;
    } else if (element == "edge") {
      const std::optional<std::string_view> source = Attribute(attributes, "source");
      const std::optional<std::string_view> target = Attribute(attributes, "target");
      if (!source || !target) return Fail("an edge without a source or a target");
      edge_ = OpenEdge{};
      edge_->source = *source;
      edge_->target = *target;
      const std::optional<std::string_view> directed = Attribute(attributes, "directed");
      edge_->directed = directed ? *directed == "true" : directedDefault_;
    } else if (element == "data") {
      const auto it = meanings_.find(std::string(Attribute(attributes, "key").value_or("")));
      data_ = it == meanings_.end() ? Meaning::kNone : it->second;
      dataText_.clear();
    }
  }

  void OnEnd(std::string_view element) {
    if (fault_) return;
    element = LocalName(element);
    if (element == "data") {
      Keep();
      data_.reset();
    } else if (element == "node" && node_) {
      EndNode();
    } else if (element == "edge" && edge_) {
      EndEdge();
    }
  }

  void Keep() {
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
      miles_ = text == "miles";
    } else if (data_ == Meaning::kAsWritten) {
      asWritten_ = text == "true";
    }
  }

  void EndNode() {
    OpenNode& node = *node_;
    const std::optional<std::uint32_t> added = ids_.Add(node.id);  // numbered as the cities are
    if (!added) return Fail("a second node with the id " + QuotedField(node.id));
    const std::uint32_t city = *added;
    graph_.AddCity(node.name ? std::move(*node.name) : node.id);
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

  void EndEdge() {
    OpenEdge& edge = *edge_;
    std::optional<std::int32_t> length;
    if (const std::optional<std::string>& text = edge.length ? edge.length : edge.weight) {
      const std::optional<double> value = ReadDecimal(*text);
      length = value ? WholeLength(*value) : std::nullopt;
      if (!length) return Fail("the length " + QuotedField(*text) + " is not a number from 0 to 2147483647");
    }
    const std::optional<std::uint32_t> from = ids_.Find(edge.source);
    const std::optional<std::uint32_t> to = ids_.Find(edge.target);
    if (from && to) {
      graph_.roads.push_back({*from, *to, length ? *length : LengthBetween(*from, *to)});
    } else {
      later_.push_back(
          {graph_.roads.size(), std::move(edge.source), std::move(edge.target), length.has_value(), Line()});
      graph_.roads.push_back({0, 0, length.value_or(1)});
    }
    directed_.push_back(edge.directed ? 1 : 0);
    edge_.reset();
  }

  std::uint32_t Resolve(const std::string& id, std::size_t line) const {
    const std::optional<std::uint32_t> city = ids_.Find(id);
    if (!city)
      throw platform::FileError(path_, LinePlace(line),
                                "the edge names the node " + QuotedField(id) + ", which the file lacks");
    return *city;
  }

  // An edge without a length: the great circle between its placed ends, else 1.
  std::int32_t LengthBetween(std::uint32_t a, std::uint32_t b) const {
    const auto placed = [this](std::uint32_t c) { return c < graph_.placed.size() && graph_.placed[c]; };
    if (!placed(a) || !placed(b)) return 1;
    return WholeLength(GreatCircleMetres(graph_.latitudes[a], graph_.longitudes[a], graph_.latitudes[b],
                                         graph_.longitudes[b]))
        .value_or(1);
  }

  const std::string& path_;
  std::unique_ptr<XML_ParserStruct, FreeParser> parser_;
  std::optional<platform::FileError> fault_;
  bool sawGraphMl_ = false;
  bool directedDefault_ = false;
  bool miles_ = false;
  bool asWritten_ = false;  // written by Save Network As: no names changed, no edges paired
  std::unordered_map<std::string, Meaning> meanings_;
  std::optional<OpenNode> node_;
  std::optional<OpenEdge> edge_;
  std::optional<Meaning> data_;
  std::string dataText_;
  ImportedGraph graph_;
  NodeIds ids_;
  std::vector<std::uint8_t> directed_;  // by road
  std::vector<LaterEdge> later_;
};

}  // namespace

ImportedGraph ReadGraphMl(std::string_view text, const std::string& path) {
  GraphMlParser parser(path);
  parser.Feed(text, true);
  return parser.Finish();
}

std::optional<ImportedGraph> ReadGraphMlFile(
    const std::string& path, const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  platform::TextFileReader reader(path);
  const std::uint64_t size = reader.Size();
  if (progress) reader.OnPiece([&](std::uint64_t bytes) { return progress(bytes, size); });
  GraphMlParser parser(path);
  // Lines gathered into pieces of about a megabyte: the file itself is never held whole.
  constexpr std::size_t kPiece = 1 << 20;
  std::string piece;
  std::string line;
  while (reader.ReadLine(line)) {
    piece += line;
    piece += '\n';
    if (piece.size() >= kPiece) {
      parser.Feed(piece, false);
      piece.clear();
    }
  }
  if (reader.Stopped()) return std::nullopt;
  parser.Feed(piece, true);
  return parser.Finish();
}

}  // namespace velmar
