// The road network a GraphML file's elements describe, built as a parser tells them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/import/imported_graph.h"
#include "network/import/node_ids.h"
#include "network/import/simple_xml_tokenizer.h"
#include "platform/file_error.h"

namespace velmar {

// Takes the elements, attributes and text of a GraphML document in the file's order (the meaning is
// described at ReadGraphMl). The first fault of meaning is kept (Fault) and everything after it ignored;
// `line` tells the line the parser is at, for the message.
class GraphMlBuilder final : public XmlEvents {
 public:
  // When the ids are `checkedInBatches`, a node's id is added to the table with many others at once, so
  // that a second node of one id is found late: only a reader that tells no fault of its own (it reads
  // again with expat when there is one) may ask that.
  enum class IdChecks { kAtOnce, kInBatches };
  GraphMlBuilder(const std::string& path, std::function<std::size_t()> line, IdChecks checks);

  void StartElement(std::string_view element, std::span<const XmlAttribute> attributes) override;
  void EndElement(std::string_view element) override;
  void Characters(std::string_view text) override {
    if (data_) dataText_.append(text);
  }

  const std::optional<platform::FileError>& Fault() const { return fault_; }
  // The graph, once the document has ended; throws the fault of an edge naming a node the file lacks.
  ImportedGraph Finish();

 private:
  // What a key's data means to the reader.
  enum class Meaning { kNone, kName, kX, kY, kLon, kLat, kLength, kWeight, kUnit, kAsWritten };
  static Meaning MeaningOf(std::string_view domain, std::string_view name);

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
  // An edge whose ends are looked up with others (on all cores); its ids in pendingIds_.
  struct PendingEdge {
    std::size_t road;    // its place among the roads
    std::size_t source;  // where its ids begin in pendingIds_
    std::size_t sourceSize;
    std::size_t targetSize;
    bool measured;  // its length was given
    std::size_t line;
  };
  // An edge naming a node not seen yet: resolved once the whole file is read.
  struct LaterEdge {
    std::size_t road;
    std::string source;
    std::string target;
    bool measured;
    std::size_t line;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  void SetMeaning(std::string_view key, Meaning meaning);
  Meaning MeaningOfKey(std::string_view key) const;
  void Fail(const std::string& why);
  void Keep();
  void EndNode();
  void EndEdge();
  // Adds the ids of the nodes read since the last time.
  void AddPendingNodes();
  // Gives the pending edges their cities, or keeps them for later.
  void ResolvePending();
  std::uint32_t Resolve(const std::string& id, std::size_t line) const;
  std::int32_t LengthBetween(std::uint32_t a, std::uint32_t b) const;

  const std::string& path_;
  std::function<std::size_t()> line_;
  IdChecks checks_;
  std::optional<platform::FileError> fault_;
  bool sawGraphMl_ = false;
  bool directedDefault_ = false;
  bool miles_ = false;
  bool asWritten_ = false;  // written by Save Network As: no names changed, no edges paired
  std::unordered_map<std::string, Meaning, TextHash, std::equal_to<>> meanings_;
  // The same while there are few keys, as most files have: looked through faster than hashed.
  static constexpr std::size_t kFewKeys = 16;
  std::optional<std::vector<std::pair<std::string, Meaning>>> fewMeanings_{std::in_place};
  std::optional<OpenNode> node_;
  std::optional<OpenEdge> edge_;
  std::optional<Meaning> data_;
  std::string dataText_;
  ImportedGraph graph_;
  NodeIds ids_;
  std::vector<std::uint8_t> directed_;        // by road
  std::string pendingNodeIds_;                // kInBatches: the ids not yet added, end to end
  std::vector<std::size_t> pendingNodeEnds_;  // where each ends
  std::vector<PendingEdge> pending_;
  std::string pendingIds_;
  std::vector<LaterEdge> later_;
};

}  // namespace velmar
