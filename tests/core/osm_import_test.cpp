// The OpenStreetMap reader: cities where ways meet or end, roads between them, names from the streets,
// one-way directions, the drivable classes, and the faults of a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>

#include "network/import/imported_graph.h"
#include "network/import/osm_reader.h"
#include "platform/file_error.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

// On the equator, 0.001 degree of longitude is 111.195 m.
//
//      4           6 --oneway--> 7 <--(-1)-- 8
//      |           |
//  1 - 20 - 2 ---- 6'            (Elm Street: 2 to 6)
//       \   |
//    21 -   5 - 13 - 14  (footways)
//
// Market Street 1, 20, 2, 3; 7th Street 4, 2, 5; Elm Street 2, 6; a one-way lane 6 to 7; a lane one-way
// against its nodes, 7 to 8 (oneway=-1); Loop Road 3, 9, 10, 11, 9, 12 crosses itself at 9; an unnamed
// footway 20, 21 touches Market Street at 20 only; footways 5, 13, 14 and 13, 15 meet at 13.
constexpr const char* kTown = R"(<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6" generator="hand">
  <node id="1" lat="0" lon="0"/>
  <node id="20" lat="0" lon="0.001"/>
  <node id="2" lat="0" lon="0.002"/>
  <node id="3" lat="0" lon="0.003"/>
  <node id="4" lat="0.001" lon="0.002"/>
  <node id="5" lat="-0.001" lon="0.002"/>
  <node id="6" lat="0" lon="0.004"/>
  <node id="7" lat="0" lon="0.005"/>
  <node id="8" lat="0" lon="0.006"/>
  <node id="9" lat="0.001" lon="0.003"/>
  <node id="10" lat="0.002" lon="0.003"/>
  <node id="11" lat="0.002" lon="0.004"/>
  <node id="12" lat="0.001" lon="0.005"/>
  <node id="13" lat="-0.001" lon="0.003"/>
  <node id="14" lat="-0.001" lon="0.004"/>
  <node id="15" lat="-0.002" lon="0.003"/>
  <node id="21" lat="-0.001" lon="0.001"/>
  <node id="99" lat="5" lon="5"/>
  <way id="100"><nd ref="1"/><nd ref="20"/><nd ref="2"/><nd ref="3"/>
    <tag k="highway" v="residential"/><tag k="name" v="Market Street"/></way>
  <way id="101"><nd ref="4"/><nd ref="2"/><nd ref="5"/>
    <tag k="highway" v="tertiary"/><tag k="name" v="7th Street"/></way>
  <way id="102"><nd ref="2"/><nd ref="2"/><nd ref="6"/>
    <tag k="highway" v="residential"/><tag k="name" v="Elm Street"/></way>
  <way id="103"><nd ref="6"/><nd ref="7"/>
    <tag k="highway" v="service"/><tag k="oneway" v="yes"/><tag k="name" v="Oneway Lane"/></way>
  <way id="104"><nd ref="8"/><nd ref="7"/>
    <tag k="highway" v="living_street"/><tag k="oneway" v="-1"/><tag k="name" v="Back Lane"/></way>
  <way id="105"><nd ref="3"/><nd ref="9"/><nd ref="10"/><nd ref="11"/><nd ref="9"/><nd ref="12"/>
    <tag k="highway" v="unclassified"/><tag k="name" v="Loop Road"/></way>
  <way id="106"><nd ref="20"/><nd ref="21"/><tag k="highway" v="footway"/></way>
  <way id="107"><nd ref="5"/><nd ref="13"/><nd ref="14"/><tag k="highway" v="footway"/></way>
  <way id="108"><nd ref="13"/><nd ref="15"/><tag k="highway" v="path"/><tag k="name" v="Trail"/></way>
  <way id="109"><nd ref="99"/><nd ref="1"/><tag k="building" v="yes"/></way>
</osm>
)";

struct Town {
  ImportedGraph graph;
  std::map<std::int64_t, std::string> nameOf;  // by node id, after the names are made distinct
  std::vector<std::string> roads;              // "FROM TO LENGTH" by node id

  explicit Town(RoadClasses classes, const std::string& text = kTown)
      : graph(ReadOsmBytes(text.data(), text.size(), NetworkFormat::kOsmXml, classes, "town.osm")) {
    for (const Network::RoadSpec& r : graph.roads)
      roads.push_back(std::to_string(graph.tags[r.first]) + " " + std::to_string(graph.tags[r.second]) + " " +
                      std::to_string(r.length));
    const ImportedNetwork built = BuildImportedNetwork(graph);
    for (std::size_t c = 0; c < graph.tags.size(); ++c)
      nameOf[graph.tags[c]] = built.network->CityById(c)->name;
  }
  std::vector<std::int64_t> Cities() const {
    std::vector<std::int64_t> ids;
    for (const auto& [id, name] : nameOf) ids.push_back(id);
    return ids;
  }
};

TEST(OsmReader, CitiesAreWhereWaysMeetOrEnd) {
  const Town all(RoadClasses::kAll);
  // 9: where Loop Road crosses itself; 13: two footways; 20, 21: a footway's ends; 99 is on no highway.
  EXPECT_EQ(all.Cities(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 20, 21}));
  const Town drive(RoadClasses::kDrivable);
  // Only footways and a path touch 13, 14, 15, 20, 21: the drivable network has none of them.
  EXPECT_EQ(drive.Cities(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12}));
}

TEST(OsmReader, RoadsRunBetweenCitiesAlongTheirWaysInTheWaysDirection) {
  const Town drive(RoadClasses::kDrivable);
  EXPECT_EQ(drive.roads,
            (std::vector<std::string>{"1 2 222",  // through 20, no city here: two segments summed
                                      "2 3 111", "4 2 111", "2 5 111",
                                      "2 6 222",  // the repeated node is no segment
                                      "6 7 111",  // one-way: the way's direction
                                      "7 8 111",  // oneway=-1: against the way's nodes
                                      "3 9 111",
                                      "9 9 380",  // round the loop back to where it crossed
                                      "9 12 222"}));
  const Town all(RoadClasses::kAll);
  EXPECT_EQ(all.roads.front(), "1 20 111");
  EXPECT_EQ(std::count(all.roads.begin(), all.roads.end(), "20 21 111"), 1);  // the footway
}

TEST(OsmReader, CitiesAreNamedByTheirStreetsDistinctAndNoneBeginningAnother) {
  const Town drive(RoadClasses::kDrivable);
  EXPECT_EQ(drive.nameOf.at(2), "Market_Street/7th_Street/Elm_Street");  // three ways, in the file's order
  EXPECT_EQ(drive.nameOf.at(3), "Market_Street/Loop_Road");
  EXPECT_EQ(drive.nameOf.at(7), "Oneway_Lane/Back_Lane");
  EXPECT_EQ(drive.nameOf.at(8), "Back_Lane");  // a dead end
  // "Market_Street" alone would begin "Market_Street/Loop_Road": the node id tells it apart.
  EXPECT_EQ(drive.nameOf.at(1), "Market_Street[1]");
  EXPECT_EQ(drive.nameOf.at(9), "Loop_Road[9]");
  EXPECT_EQ(drive.nameOf.at(12), "Loop_Road[12]");

  const Town all(RoadClasses::kAll);
  EXPECT_EQ(all.nameOf.at(20), "Market_Street[20]");  // the unnamed footway adds no name
  EXPECT_EQ(all.nameOf.at(21), "21");                 // no named way: its id
  EXPECT_EQ(all.nameOf.at(13), "Trail[13]");
  std::vector<std::string> names;
  for (const auto& [id, name] : all.nameOf) names.push_back(name);
  for (const std::string& a : names)
    for (const std::string& b : names) EXPECT_TRUE(&a == &b || !b.starts_with(a)) << a << " begins " << b;
}

TEST(OsmReader, CoordinatesComeFromTheNodes) {
  const Town drive(RoadClasses::kDrivable);
  EXPECT_EQ(drive.graph.placed, std::vector<std::uint8_t>(10, 1));
  EXPECT_DOUBLE_EQ(drive.graph.latitudes[3], 0.001);  // node 4
  EXPECT_DOUBLE_EQ(drive.graph.longitudes[3], 0.002);
}

// The town written as PBF (and compressed XML) by the library that reads it, read back: the same graph.
TEST(OsmReader, PbfAndCompressedXmlGiveTheSameGraphAsXml) {
  const std::string xml = kTown;
  osmium::io::Reader reader(osmium::io::File(xml.data(), xml.size(), "osm"));
  std::vector<osmium::memory::Buffer> buffers;
  while (osmium::memory::Buffer buffer = reader.read()) buffers.push_back(std::move(buffer));
  reader.close();
  const Town expected(RoadClasses::kAll);
  for (const auto& [format, name] : {std::pair{NetworkFormat::kOsmPbf, "pbf"},
                                     {NetworkFormat::kOsmBzip2, "osm.bz2"},
                                     {NetworkFormat::kOsmGzip, "osm.gz"}}) {
    // Written to a file of its own, as the reader reads files.
    testing::TempDir dir;
    const std::string path = (dir.path() / (std::string("town.") + name)).string();
    {
      osmium::io::Writer writer(path, osmium::io::overwrite::allow);
      for (const osmium::memory::Buffer& buffer : buffers) {
        for (const osmium::OSMObject& object : buffer.select<osmium::OSMObject>()) writer(object);
      }
      writer.close();
    }
    const std::optional<ImportedGraph> graph = ReadOsmFile(path, format, RoadClasses::kAll, {});
    ASSERT_TRUE(graph.has_value());
    EXPECT_EQ(graph->tags, expected.graph.tags) << name;
    EXPECT_EQ(graph->names, expected.graph.names) << name;
    ASSERT_EQ(graph->roads.size(), expected.graph.roads.size()) << name;
    for (std::size_t r = 0; r < graph->roads.size(); ++r) {
      EXPECT_EQ(graph->roads[r].first, expected.graph.roads[r].first);
      EXPECT_EQ(graph->roads[r].second, expected.graph.roads[r].second);
      EXPECT_EQ(graph->roads[r].length, expected.graph.roads[r].length);
    }
  }
}

std::string FaultOf(const std::string& text, NetworkFormat format = NetworkFormat::kOsmXml) {
  try {
    ReadOsmBytes(text.data(), text.size(), format, RoadClasses::kAll, "town.osm");
  } catch (const platform::FileError& error) {
    return error.what();
  }
  return "no fault";
}

TEST(OsmReader, EachFaultNamesTheFileAndWhere) {
  EXPECT_EQ(FaultOf("<osm version='0.6'>\n<node id='1' lat='0' lon='0'/>\n"
                    "<way id='7'><nd ref='1'/><nd ref='2'/><tag k='highway' v='path'/></way>\n</osm>\n"),
            "town.osm, way 7: the way names node 2, which the file lacks");
  EXPECT_EQ(FaultOf("<osm version='0.6'>\n<node id='1' lat='0' lon='0'>\n</osm>\n"),
            "town.osm, line 3: malformed XML: mismatched tag");
  EXPECT_EQ(FaultOf("<osm version='0.6'>\n<node id='1' lat='north' lon='0'/>\n</osm>\n").substr(0, 10),
            "town.osm: ");
  EXPECT_EQ(FaultOf(std::string("\0\0\0\x0d\x0a\x09OSMHeader\x18\x05garbage", 25), NetworkFormat::kOsmPbf)
                .substr(0, 18),
            "town.osm, block 1:");
  EXPECT_NE(FaultOf("BZh91AY&SY not really", NetworkFormat::kOsmBzip2), "no fault");
  // A file without the highways is an empty network, not a fault.
  EXPECT_EQ(FaultOf("<osm version='0.6'><node id='1' lat='0' lon='0'/></osm>"), "no fault");
}

}  // namespace
}  // namespace velmar
