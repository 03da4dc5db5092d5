/*
 * Reads OpenStreetMap data from a file or from memory into a graph. XML is first offered to the
 * fast reader, and when that gives no graph, or the format is another, libosmium reads the whole
 * input afresh. ReadInto pulls libosmium's buffers one by one, AddEntities passes their nodes and
 * ways to an OsmGraphBuilder, and the graph is built only once all of them are in. Faults of the
 * library leave here as platform::FileError.
 */
#include "network/import/osm_reader.h"

#include <optional>
#include <string_view>

#include <osmium/io/any_input.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/way.hpp>
#include <protozero/exception.hpp>

#include "network/import/osm_graph_builder.h"
#include "network/import/osm_xml_fast_reader.h"
#include "platform/file_error.h"
#include "platform/text_file_reader.h"

namespace velmar {
namespace {

// Given to libosmium along with the path or the bytes, so the detected format decides how they are
// decoded and not the file's extension.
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

// Hands a buffer's nodes and ways on to the builder.
void AddEntities(const osmium::memory::Buffer& buffer, OsmGraphBuilder& builder, const std::string& path) {
  for (const osmium::OSMEntity& entity : buffer.select<osmium::OSMEntity>()) {
    if (entity.type() == osmium::item_type::node) {
      const auto& node = static_cast<const osmium::Node&>(entity);
      const osmium::Location location = node.location();
      // Checked here because AddNode takes valid places only.
      if (!location.valid())
        throw platform::FileError(path, "", "node " + std::to_string(node.id()) + " has no valid place");
      builder.AddNode(node.id(), location.x(), location.y());
    } else if (entity.type() == osmium::item_type::way) {
      const auto& way = static_cast<const osmium::Way&>(entity);
      // The references must go first: EndWay closes the way over whatever AddRef has gathered.
      for (const osmium::NodeRef& ref : way.nodes()) builder.AddRef(ref.ref());
      const auto tag = [&](const char* key) -> std::optional<std::string_view> {
        // Null when the way lacks the key. The views point into the buffer, which outlives the
        // call, and EndWay copies the name it keeps.
        const char* value = way.tags()[key];
        if (value == nullptr) return std::nullopt;
        return std::string_view(value);
      };
      builder.EndWay(way.id(), {tag("highway"), tag("oneway"), tag("name")});
    }
  }
}

// Reads the file's entities into the builder; false when cancelled. Turns the library's faults into
// messages naming the file and the place.
bool ReadInto(osmium::io::File file, OsmGraphBuilder& builder, const std::string& path,
              const std::function<bool(std::uint64_t)>& progress) {
  std::size_t blocks = 0;
  try {
    // Relations are not asked for, as the graph needs none.
    osmium::io::Reader reader(file, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way);
    while (osmium::memory::Buffer buffer = reader.read()) {
      // Counted as soon as a buffer arrives, so a fault in the next read is put at blocks + 1:
      // after two buffers, "block 3".
      ++blocks;
      AddEntities(buffer, builder, path);
      if (progress && !progress(reader.offset())) {
        // The builder is left half filled, so the caller must not build from it after false.
        reader.close();
        return false;
      }
    }
    // Closed within the try, so that a fault raised on closing gets a message like the others.
    reader.close();
  } catch (const osmium::xml_error& error) {
    throw platform::FileError(path, error.line > 0 ? "line " + std::to_string(error.line) : "",
                              "malformed XML: " + error.error_string);
  } catch (const osmium::pbf_error& error) {
    throw platform::FileError(path, "block " + std::to_string(blocks + 1), error.what());
  } catch (const protozero::exception& error) {  // a block's bytes that are no protocol buffer
    // Kept apart from the general handler below, which would leave out the block.
    throw platform::FileError(path, "block " + std::to_string(blocks + 1), error.what());
  } catch (const platform::FileError&) {
    // Thrown by AddEntities with the path already in it; the last handler would wrap it a second
    // time.
    throw;
  } catch (const std::bad_alloc&) {
    // Running out of memory is no fault of the file, so it passes on unchanged.
    throw;
  } catch (const std::exception& error) {
    throw platform::FileError(path, "", error.what());
  }
  return true;
}

}  // namespace

std::optional<ImportedGraph> ReadOsmFile(const std::string& path, NetworkFormat format, RoadClasses classes,
                                         const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  // Refuses what is no regular file, with the same messages as every other Open.
  const std::uint64_t size = platform::TextFileReader(path).Size();
  if (format == NetworkFormat::kOsmXml) {
    bool cancelled = false;
    std::optional<ImportedGraph> graph = ReadOsmXmlFileFast(path, classes, progress, cancelled);
    // No graph and no cancelling means the fast reader left the file to libosmium. A cancelled
    // read must return here, or the file would be read all over again.
    if (graph || cancelled) return graph;
  }
  OsmGraphBuilder builder(classes, path);
  // Adds the total size to each report and goes on when the caller gave no progress function.
  const auto told = [&](std::uint64_t bytes) { return !progress || progress(bytes, size); };
  if (!ReadInto(osmium::io::File(path, FormatName(format)), builder, path, told)) return std::nullopt;
  return builder.Build();
}

ImportedGraph ReadOsmBytes(const char* data, std::size_t size, NetworkFormat format, RoadClasses classes,
                           const std::string& path) {
  if (format == NetworkFormat::kOsmXml) {
    if (std::optional<ImportedGraph> graph = ReadOsmXmlFast(std::string_view(data, size), classes, path))
      return std::move(*graph);
  }
  return ReadOsmBytesWithLibosmium(data, size, format, classes, path);
}

ImportedGraph ReadOsmBytesWithLibosmium(const char* data, std::size_t size, NetworkFormat format,
                                        RoadClasses classes, const std::string& path) {
  OsmGraphBuilder builder(classes, path);
  // Without a progress function nothing can cancel the read, so the result needs no look.
  ReadInto(osmium::io::File(data, size, FormatName(format)), builder, path, {});
  return builder.Build();
}

}  // namespace velmar
