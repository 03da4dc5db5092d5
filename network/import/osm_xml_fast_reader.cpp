/*
 * Turns the tokenizer's element events into AddNode, AddRef and EndWay calls on an
 * OsmGraphBuilder. StartElement pushes one context for each element it accepts and EndElement pops
 * it, so the top of open_ decides which elements may come next. An object's attributes wait in
 * members until its end tag, when the node or way is told. The first thing outside the plain form
 * sets declined_, which is never cleared and makes later events return at once. The builder may by
 * then hold part of the graph, so the two read functions call Build only after a complete reading.
 */
#include "network/import/osm_xml_fast_reader.h"

#include "network/import/osm_plain_values.h"
#include "network/import/short_text.h"

namespace velmar {
namespace {

// Valid places, as libosmium tells them: within ±180° of longitude and ±90° of latitude.
constexpr std::int32_t kMostX = 1'800'000'000;
// Coordinates count steps of 1e-7 degree: 90 × 10,000,000 = 900,000,000. The longitude bound of
// 1,800,000,000 still fits an int32, whose greatest value is 2,147,483,647.
constexpr std::int32_t kMostY = 900'000'000;

// A tag's key and value, "" where it has none, as libosmium reads them; nothing when one is too long.
std::optional<std::pair<std::string_view, std::string_view>> TagOf(std::span<const XmlAttribute> attributes) {
  std::string_view key, value;
  for (const XmlAttribute& attribute : attributes) {
    if (SameText(attribute.name, "k")) key = attribute.value;
    if (SameText(attribute.name, "v")) value = attribute.value;
  }
  // Sizes are in bytes, not characters, so a name in a non-Latin script reaches the limit with
  // fewer letters.
  if (key.size() > kLongestOsmText || value.size() > kLongestOsmText) return std::nullopt;
  return std::pair{key, value};
}

}  // namespace

std::optional<std::size_t> OsmXmlFastReader::Feed(std::string_view text, bool last) {
  if (declined_) return std::nullopt;
  const std::optional<std::size_t> read = tokenizer_.Feed(text, last, *this);
  // Both are tested because the tokenizer knows nothing of declined_: it can read the text to its
  // end after a handler has declined.
  if (declined_ || !read) {
    declined_ = true;
    return std::nullopt;
  }
  return read;
}

bool OsmXmlFastReader::ReadObject(std::span<const XmlAttribute> attributes, bool isNode) {
  // The members are shared by all objects, so the values of the one before must go first. An
  // object without an id keeps 0; a node without lat or lon leaves y_ or x_ empty and fails the
  // last test.
  id_ = 0;
  x_.reset();
  y_.reset();
  for (const XmlAttribute& attribute : attributes) {
    const std::string_view name = attribute.name;
    const std::string_view value = attribute.value;
    if (SameText(name, "id")) {
      const std::optional<std::int64_t> id = PlainOsmId(value);
      if (!id) return false;
      id_ = *id;
    } else if (SameText(name, "lat") || SameText(name, "lon")) {
      if (!isNode) return false;  // read, and never used: left to libosmium
      const std::optional<std::int32_t> coordinate = PlainOsmCoordinate(value);
      // The second letter tells the two names apart: "lat" goes to y_, "lon" to x_.
      if (!coordinate) return false;
      (name[1] == 'a' ? y_ : x_) = coordinate;
    } else if (SameText(name, "version") || SameText(name, "changeset") || SameText(name, "uid")) {
      if (!IsPlainOsmCount(value)) return false;
    } else if (SameText(name, "timestamp")) {
      if (!IsPlainOsmTimestamp(value)) return false;
    } else if (SameText(name, "visible")) {
      if (!SameText(value, "true") && !SameText(value, "false")) return false;
    } else if (SameText(name, "user")) {
      if (value.size() > kLongestOsmText) return false;
    }
    // libosmium passes any other attribute by.
  }
  if (!isNode) return true;
  return x_ && y_ && *x_ >= -kMostX && *x_ <= kMostX && *y_ >= -kMostY && *y_ <= kMostY;
}

void OsmXmlFastReader::StartObject(std::string_view name, std::span<const XmlAttribute> attributes) {
  if (SameText(name, "node")) {
    // The context is pushed even after a decline; this does no harm, as both event handlers then
    // return before they look at open_.
    if (!ReadObject(attributes, true)) declined_ = true;
    open_.push_back(Context::kNode);
  } else if (SameText(name, "way")) {
    if (!ReadObject(attributes, false)) declined_ = true;
    // The views in tags_ point into highway_, oneway_ and name_, which the next way overwrites, so
    // they are dropped before any tag of this way is read.
    tags_ = {};
    run_ = Run::kNone;
    open_.push_back(Context::kWay);
  } else if (SameText(name, "relation")) {
    open_.push_back(Context::kRelation);  // relations are not read: libosmium looks at nothing of them
  } else if (SameText(name, "bounds")) {
    for (const XmlAttribute& attribute : attributes) {
      if ((SameText(attribute.name, "minlon") || SameText(attribute.name, "minlat") ||
           SameText(attribute.name, "maxlon") || SameText(attribute.name, "maxlat")) &&
          !PlainOsmCoordinate(attribute.value))
        declined_ = true;
    }
    open_.push_back(Context::kLeaf);
  } else if (SameText(name, "changeset") || SameText(name, "create") || SameText(name, "modify") ||
             SameText(name, "delete")) {
    declined_ = true;
  } else {
    open_.push_back(Context::kLeaf);  // any other element libosmium passes by, if it holds none
  }
}

void OsmXmlFastReader::StartInWay(std::string_view name, std::span<const XmlAttribute> attributes) {
  if (SameText(name, "nd")) {
    // Tags may come before or after the node list, but neither may resume. For nd, nd, tag the
    // state goes kRefs, kRefs, kRefsThenTags, and another nd declines; for tag, nd it goes kTags,
    // kTagsThenRefs, and another tag declines.
    if (run_ == Run::kNone) run_ = Run::kRefs;
    if (run_ == Run::kTags) run_ = Run::kTagsThenRefs;
    if (run_ == Run::kRefsThenTags) return void(declined_ = true);
    std::int64_t ref = 0;
    for (const XmlAttribute& attribute : attributes) {
      if (SameText(attribute.name, "ref")) {
        const std::optional<std::int64_t> id = PlainOsmId(attribute.value);
        if (!id) return void(declined_ = true);
        ref = *id;
      } else if (SameText(attribute.name, "lat") || SameText(attribute.name, "lon")) {
        return void(declined_ = true);
      }
    }
    // The refs reach the builder while the way is still open; its id and tags follow with EndWay.
    // An nd without a ref is told as 0.
    builder_.AddRef(ref);
  } else if (SameText(name, "tag")) {
    if (run_ == Run::kNone) run_ = Run::kTags;
    if (run_ == Run::kRefs) run_ = Run::kRefsThenTags;
    if (run_ == Run::kTagsThenRefs) return void(declined_ = true);
    const auto tag = TagOf(attributes);
    if (!tag) return void(declined_ = true);
    // The attribute views point into the text being fed, which may be replaced by the next piece
    // before the way ends, so the value is copied. An empty value counts as kept too, and a later
    // tag of the same key does not replace it.
    const auto keep = [&](std::optional<std::string_view>& kept, std::string& copy) {
      if (kept) return;  // the first of a key counts
      copy = tag->second;
      kept = copy;
    };
    if (SameText(tag->first, "highway")) keep(tags_.highway, highway_);
    if (SameText(tag->first, "oneway")) keep(tags_.oneway, oneway_);
    if (SameText(tag->first, "name")) keep(tags_.name, name_);
  } else if (!SameText(name, "bbox") && !SameText(name, "bounds")) {
    return void(declined_ = true);
  }
  open_.push_back(Context::kLeaf);
}

void OsmXmlFastReader::StartElement(std::string_view name, std::span<const XmlAttribute> attributes) {
  if (declined_) return;
  if (open_.empty()) {
    bool version = false;
    for (const XmlAttribute& attribute : attributes) {
      if (SameText(attribute.name, "version")) version = SameText(attribute.value, "0.6");
    }
    // The version is compared as text, so "0.60" declines as well. An empty open_ means the
    // document element, since the tokenizer refuses a second one.
    if (!SameText(name, "osm") || !version) return void(declined_ = true);
    open_.push_back(Context::kOsm);
    return;
  }
  switch (open_.back()) {
    case Context::kOsm:
      return StartObject(name, attributes);
    case Context::kNode:
      // A node's tags are checked for length and then dropped; the builder gets just the id and
      // the place.
      if (!SameText(name, "tag") || !TagOf(attributes)) return void(declined_ = true);
      open_.push_back(Context::kLeaf);
      return;
    case Context::kWay:
      return StartInWay(name, attributes);
    case Context::kRelation:
      if (!SameText(name, "member") && !SameText(name, "tag") && !SameText(name, "bbox") &&
          !SameText(name, "bounds"))
        return void(declined_ = true);
      open_.push_back(Context::kLeaf);
      return;
    case Context::kLeaf:
      declined_ = true;
      return;
  }
}

void OsmXmlFastReader::EndElement(std::string_view) {
  if (declined_) return;
  // There is a context to pop because each start that did not decline pushed one, and the
  // tokenizer tells an end only for an open element.
  const Context context = open_.back();
  open_.pop_back();
  // x_ and y_ hold values here: ReadObject returned true for this node, or declined_ would be set,
  // and a node's children do not touch them.
  if (context == Context::kNode) builder_.AddNode(id_, *x_, *y_);
  if (context == Context::kWay) builder_.EndWay(id_, tags_);
}

std::optional<ImportedGraph> ReadOsmXmlFast(std::string_view text, RoadClasses classes,
                                            const std::string& path) {
  OsmGraphBuilder builder(classes, path);
  OsmXmlFastReader reader(builder);
  if (!reader.Feed(text, true)) return std::nullopt;
  return builder.Build();
}

std::optional<ImportedGraph> ReadOsmXmlFileFast(
    const std::string& path, RoadClasses classes,
    const std::function<bool(std::uint64_t, std::uint64_t)>& progress, bool& cancelled) {
  OsmGraphBuilder builder(classes, path);
  OsmXmlFastReader reader(builder);
  const PlainXmlRead read = FeedPlainXmlFile(path, progress, reader.Reader());
  // Set on each normal return, so an empty result with `cancelled` false means declined. A
  // platform::FileError passes through and leaves it as it was.
  cancelled = read == PlainXmlRead::kCancelled;
  if (read != PlainXmlRead::kRead) return std::nullopt;
  return builder.Build();
}

}  // namespace velmar
