// A fast reader of the plain OpenStreetMap XML most extracts are; whatever lies outside that plain form it
// declines, and libosmium reads the file instead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/import/osm_graph_builder.h"
#include "network/import/plain_xml_file.h"
#include "network/import/simple_xml_tokenizer.h"

namespace velmar {

// Hands the builder the nodes and ways of an <osm version="0.6"> document of plain XML (SimpleXmlTokenizer)
// exactly as libosmium would. Declined, so that libosmium reads the file and names any fault: a change
// file, a changeset, an attribute libosmium would refuse or read otherwise (an id, a place, a version, a
// time or a visibility not in its plainest form, a key, value or user name longer than libosmium takes), a
// node without a valid place, a way's node with a place of its own, a way whose node list or tags come in
// two runs, an element where libosmium takes none.
class OsmXmlFastReader final : public XmlEvents {
 public:
  explicit OsmXmlFastReader(OsmGraphBuilder& builder) : builder_(builder) {}

  // As SimpleXmlTokenizer::Feed: how much of `text` was read, or nothing when declined.
  std::optional<std::size_t> Feed(std::string_view text, bool last);
  // The same, for FeedPlainXmlFile.
  PlainXmlReader Reader() {
    return {tokenizer_, *this, [this] { return declined_; }};
  }

  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override;
  void EndElement(std::string_view name) override;
  void Characters(std::string_view) override {}

 private:
  // Where the reader is: inside the document element, an object, or an element that takes no other.
  enum class Context : std::uint8_t { kOsm, kNode, kWay, kRelation, kLeaf };

  void StartObject(std::string_view name, std::span<const XmlAttribute> attributes);
  void StartInWay(std::string_view name, std::span<const XmlAttribute> attributes);
  // Reads an object's attributes as libosmium does; false where it declines.
  bool ReadObject(std::span<const XmlAttribute> attributes, bool isNode);

  OsmGraphBuilder& builder_;
  SimpleXmlTokenizer tokenizer_;
  bool declined_ = false;
  std::vector<Context> open_;
  std::int64_t id_ = 0;
  std::optional<std::int32_t> x_, y_;
  // The way being read: its tags (views into copies kept until it ends) and which runs it has had.
  std::string highway_, oneway_, name_;
  OsmWayTags tags_;
  enum class Run : std::uint8_t { kNone, kRefs, kTags, kRefsThenTags, kTagsThenRefs } run_ = Run::kNone;
};

// The graph of plain OpenStreetMap XML; nothing when the reader declines it.
std::optional<ImportedGraph> ReadOsmXmlFast(std::string_view text, RoadClasses classes,
                                            const std::string& path);

// The same from the file, a piece at a time. `cancelled` tells a cancelled reading from a declined one.
std::optional<ImportedGraph> ReadOsmXmlFileFast(
    const std::string& path, RoadClasses classes,
    const std::function<bool(std::uint64_t, std::uint64_t)>& progress, bool& cancelled);

}  // namespace velmar
