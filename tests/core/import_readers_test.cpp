// The shortest-path graph, CSV and GraphML readers: each rule on a small file, and each bad input's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/import/csv_reader.h"
#include "network/import/dimacs_reader.h"
#include "network/import/graphml_reader.h"
#include "network/import/node_ids.h"
#include "platform/file_error.h"

namespace velmar {
namespace {

// The roads as "from to length", names for the ends.
std::vector<std::string> Roads(const ImportedGraph& graph) {
  std::vector<std::string> roads;
  // The strings keep the graph's own road order, so a test comparing them checks the order of the
  // roads along with their ends and lengths.
  for (const Network::RoadSpec& r : graph.roads)
    roads.push_back(graph.names[r.first] + " " + graph.names[r.second] + " " + std::to_string(r.length));
  return roads;
}

// Runs a reader and returns its message for the tests to compare whole, so the wording, the file
// name and the line number all count. An exception of another type is not caught here and fails
// the test.
template <typename Read>
std::string FaultOf(Read&& read) {
  try {
    read();
  } catch (const platform::FileError& error) {
    // An EXPECT, since the fatal ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(error.kind(), platform::FileErrorKind::BadContent);
    return error.what();
  }
  // A reader that wrongly accepts its input ends here, and this text matches none of the expected
  // messages.
  return "no fault";
}

TEST(DimacsReader, ArcsBecomeRoadsBetweenNumberedCities) {
  // Four arcs give three roads: "1 2 7" and "2 1 7" are the two directions of one road, while 2 to
  // 10 has no arc back and still becomes a road. The blank line and the carriage return are passed
  // over, and a weight of 0 is kept.
  const ImportedGraph graph =
      ReadDimacsGraph("c a comment\n\np sp 10 4\na 1 2 7\na 2 1 7\r\na 2 10 3\na 10 3 0\n", "g.gr");
  // The names follow the count on the problem line, not the arcs: nodes 4 to 9 are in no arc and
  // still become cities.
  EXPECT_EQ(graph.names.size(), 10u);
  EXPECT_EQ(graph.names[0], "N01");  // as many digits as 10 has: no name begins another
  EXPECT_EQ(Roads(graph), (std::vector<std::string>{"N01 N02 7", "N02 N10 3", "N10 N03 0"}));

  ImportedGraph placed = ReadDimacsGraph("p sp 2 1\na 1 2 5\n", "g.gr");
  // Fills in a graph that has already been read, so the arcs come first. The longitude stands
  // before the latitude, in millionths of a degree: -73760000 becomes -73.76. Node 1 has no line
  // here, and its flag stays 0.
  ReadDimacsCoordinates("c coordinates\np aux sp co 2\nv 2 -73760000 42650000\n", "g.co", placed);
  EXPECT_EQ(placed.placed, (std::vector<std::uint8_t>{0, 1}));
  EXPECT_DOUBLE_EQ(placed.latitudes[1], 42.65);
  EXPECT_DOUBLE_EQ(placed.longitudes[1], -73.76);
  EXPECT_EQ(DimacsCoordinatesPathFor("maps/NY.gr"), "maps/NY.co");
}

TEST(DimacsReader, EachFaultNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Nodes count from 1, so both 0 and 4 fall outside a problem of 3 nodes. 2147483648 is one more
  // than the largest weight allowed. A missing problem line is known only once the text has ended,
  // so that message carries no line number.
  const std::vector<Case> cases = {
      {"p sp 3 1\na 1 4 2\n", "g.gr, line 2: the arc names node 4, past the 3 nodes of the problem line"},
      {"p sp 3 1\na 0 1 2\n", "g.gr, line 2: the arc names node 0, past the 3 nodes of the problem line"},
      {"p sp 3 1\na 1 2 x5\n", "g.gr, line 2: the weight \"x5\" is not a whole number from 0 to 2147483647"},
      {"p sp 3 1\na 1 2 -5\n", "g.gr, line 2: the weight \"-5\" is not a whole number from 0 to 2147483647"},
      {"p sp 3 1\na 1 2 2147483648\n",
       "g.gr, line 2: the weight \"2147483648\" is not a whole number from 0 to 2147483647"},
      {"a 1 2 3\n", "g.gr, line 1: an arc before the problem line"},
      {"c only\n", "g.gr: no problem line \"p sp NODES ARCS\""},
      {"p sp 3\n", "g.gr, line 1: the problem line is not \"p sp NODES ARCS\""},
      {"p sp 3 1\np sp 3 1\n", "g.gr, line 2: a second problem line"},
      {"p sp 3 1\nx 1 2\n",
       "g.gr, line 2: a line that is not a comment, the problem line or an arc: \"x 1 2\""},
      {"p sp 3 1\na 1 2\n", "g.gr, line 2: an arc is \"a FROM TO WEIGHT\""},
      // A few bytes asking for gigabytes of cities are refused before any is made.
      {"p sp 2000000000 0\n",
       "g.gr, line 1: the problem line announces 2000000000 nodes, more than the file can hold (65824)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FaultOf([&] { ReadDimacsGraph(c.text, "g.gr"); }), c.message) << c.text;

  // A graph without arcs is valid, and its two nodes are enough to check coordinates against. The
  // messages below name the coordinates file and count lines in that file.
  ImportedGraph graph = ReadDimacsGraph("p sp 2 0\n", "g.gr");
  EXPECT_EQ(FaultOf([&] { ReadDimacsCoordinates("v 3 1 1\n", "g.co", graph); }),
            "g.co, line 1: the node \"3\" is none of the graph's 2 nodes");
  // Node 1 exists, so the reader gets as far as the coordinates, where 1.5 is refused because it
  // is not a whole number of millionths.
  EXPECT_EQ(FaultOf([&] { ReadDimacsCoordinates("v 1 1 1.5\n", "g.co", graph); }),
            "g.co, line 1: the coordinates are not millionths of a degree of longitude and latitude");
}

TEST(CsvReader, RecordsBecomeRoadsWithQuotedNamesAndPlaces) {
  // The header starts with a byte order mark, mixes upper and lower case and has a column the
  // reader does not need. Inside quotes a comma and a line break belong to the field, and a
  // doubled quote stands for one. The empty line between the records makes no road.
  const ImportedGraph graph = ReadCsvNetwork(
      "\xEF\xBB\xBFname,From,TO,length,from_lat,from_lon,to_lat,to_lon\r\n"
      "x,\"Market St, North\",Elm,12.5,42.5,-71,,\r\n"
      "\r\n"
      "y,Elm,\"Oak \"\"Big\"\"\nAve\",3,,,41,-70\r\n"
      "z,Elm,Market St,0.4,43,-72,,\n",
      "r.csv");
  // Cities are numbered as they first appear, the from end of a record before its to end, so Elm
  // is 1 although later records name it again.
  EXPECT_EQ(graph.names,
            (std::vector<std::string>{"Market St, North", "Elm", "Oak \"Big\"\nAve", "Market St"}));
  EXPECT_EQ(graph.roads.size(), 3u);
  EXPECT_EQ(graph.roads[0].length, 13);  // whole metres, the nearest
  EXPECT_EQ(graph.roads[2].length, 0);
  // Empty coordinate fields mean no place, not 0. Elm has none in the first two records and gets
  // its place from the third; Market St is named once, with empty fields, and stays unplaced.
  EXPECT_EQ(graph.placed, (std::vector<std::uint8_t>{1, 1, 1, 0}));
  EXPECT_DOUBLE_EQ(graph.latitudes[1], 43);  // the last place a record gave
  EXPECT_DOUBLE_EQ(graph.longitudes[2], -70);

  // Without coordinate columns the flags are left empty altogether, not filled with a 0 for each
  // city.
  const ImportedGraph unplaced = ReadCsvNetwork("from,to,length\na,b,1\n", "r.csv");
  EXPECT_TRUE(unplaced.placed.empty());
}

TEST(CsvReader, EachFaultNamesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"from,to\na,b\n",
       "r.csv, line 1: the header names no \"length\" column (it needs from, to and length)"},
      {"from,to,length\na,b,ten\n",
       "r.csv, line 2: the length \"ten\" is not a number of metres from 0 to 2147483647"},
      {"from,to,length\na,b,-3\n",
       "r.csv, line 2: the length \"-3\" is not a number of metres from 0 to 2147483647"},
      {"from,to,length\na,b,nan\n",
       "r.csv, line 2: the length \"nan\" is not a number of metres from 0 to 2147483647"},
      {"from,to,length\n\"a\nb\",c,1\nd,e\n",
       "r.csv, line 4: the record has 2 fields, too few for its \"length\" column"},
      {"from,to,length\n\"a,b,1\n", "r.csv, line 2: a quoted field is never closed"},
      {"from,to,length\n\"a\"x,b,1\n", "r.csv, line 2: text after a quoted field's closing quote"},
      {"from,to,length\na\"x,b,1\n", "r.csv, line 2: a quote inside a field that is not quoted"},
      {"from,to,length,from,x\n", "r.csv, line 1: two columns named from"},
      {"from,to,length,from_lat,from_lon\na,b,1,91,0\n",
       "r.csv, line 2: the coordinates \"91\", \"0\" are not a latitude and a longitude in degrees"},
      {"\n\n", "r.csv: no header line"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FaultOf([&] { ReadCsvNetwork(c.text, "r.csv"); }), c.message) << c.text;
}

constexpr const char* kGraphMlKeys = R"(<?xml version="1.0"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="d0" for="node" attr.name="y" attr.type="string"/>
  <key id="d1" for="node" attr.name="x" attr.type="string"/>
  <key id="d2" for="node" attr.name="name" attr.type="string"/>
  <key id="d3" for="edge" attr.name="length" attr.type="string"/>
  <key id="d4" for="edge" attr.name="weight" attr.type="double"/>
)";

TEST(GraphMlReader, NodesAndEdgesBecomeCitiesAndRoads) {
  // Six edges make five roads. The first two pair up, and the third, the same as the first, finds
  // no partner left and stands alone. 12.6 rounds to 13, and the edges with only a weight take it
  // as their length.
  const std::string text = std::string(kGraphMlKeys) + R"(
  <graph edgedefault="directed">
    <node id="1"><data key="d0">42.5</data><data key="d1">-71.25</data><data key="d2"> Market St </data></node>
    <node id="2"><data key="d0">42.6</data><data key="d1">-71.25</data></node>
    <node id="n3"/>
    <edge source="1" target="2"><data key="d3">12.6</data></edge>
    <edge source="2" target="1"><data key="d3">12.6</data></edge>
    <edge source="1" target="2"><data key="d3">12.6</data></edge>
    <edge source="2" target="n3"><data key="d4">7</data></edge>
    <edge source="n3" target="2" directed="false"><data key="d4">7</data></edge>
    <edge source="2" target="1"/>
  </graph>
</graphml>)";
  const ImportedGraph graph = ReadGraphMl(text, "g.graphml");
  // The name loses the spaces around it, and a node without a name goes by its id.
  EXPECT_EQ(graph.names, (std::vector<std::string>{"Market St", "2", "n3"}));
  EXPECT_EQ(graph.placed, (std::vector<std::uint8_t>{1, 1, 0}));
  EXPECT_DOUBLE_EQ(graph.longitudes[0], -71.25);
  // The two-way street is one road, its parallel edge another; an undirected edge is never paired; an
  // edge without a length is as long as its ends are apart (0.1 degree of latitude).
  EXPECT_EQ(Roads(graph), (std::vector<std::string>{"Market St 2 13", "Market St 2 13", "2 n3 7", "n3 2 7",
                                                    "2 Market St 11120"}));
  EXPECT_EQ(graph.unit, LengthUnit::kMetres);

  // The unit comes from data on the graph itself, through a key named length_unit; the graph above
  // has none and is in metres.
  const ImportedGraph miles = ReadGraphMl(
      R"(<graphml><key id="u" for="graph" attr.name="length_unit"/><graph><data key="u">miles</data>
         <node id="a"/><node id="b"/><edge source="a" target="b"/></graph></graphml>)",
      "m.graphml");
  EXPECT_EQ(miles.unit, LengthUnit::kMiles);

  // An edge may come before the nodes it names.
  const ImportedGraph early = ReadGraphMl(
      "<graphml><key id='y' for='node' attr.name='lat'/><key id='x' for='node' attr.name='lon'/><graph>"
      "<edge source='a' target='b'/><node id='a'><data key='y'>0</data><data key='x'>0</data></node>"
      "<node id='b'><data key='y'>0</data><data key='x'>0.001</data></node></graph></graphml>",
      "e.graphml");
  // 0.001 degree of longitude on the equator is about 111 metres. The keys here are called lat and
  // lon where the first graph has y and x, and both serve as places.
  EXPECT_EQ(Roads(early), (std::vector<std::string>{"a b 111"}));
  EXPECT_EQ(Roads(miles), (std::vector<std::string>{"a b 1"}));  // no length and no places: 1
}

TEST(GraphMlReader, EachFaultNamesTheFileAndLine) {
  struct Case {
    // A string that owns its text, because some cases are joined at run time and a pointer into
    // the temporary would dangle.
    std::string text;
    const char* message;
  };
  const std::string keys = kGraphMlKeys;
  // Edges may come before their nodes, so a missing node is certain only at the end of the file,
  // yet the message gives the edge's own line, 4. <other/> is well-formed XML and gets a message
  // of its own, while an empty text already fails as XML.
  const std::vector<Case> cases = {
      {"<graphml><graph><node id='a'></graph></graphml>", "g.graphml, line 1: malformed XML: mismatched tag"},
      {"<graphml>\n<graph>\n<node id='a'/>\n<edge source='a' target='b'/>\n</graph></graphml>",
       "g.graphml, line 4: the edge names the node \"b\", which the file lacks"},
      {keys + "<graph><node id='a'/><edge source='a' target='a'><data "
              "key='d3'>long</data></edge></graph></graphml>",
       "g.graphml, line 8: the length \"long\" is not a number from 0 to 2147483647"},
      {keys +
           "<graph><node id='a'><data key='d0'>north</data><data key='d1'>1</data></node></graph></graphml>",
       "g.graphml, line 8: the node's coordinates \"north\", \"1\" are not a latitude and a longitude in "
       "degrees"},
      {"<graphml><graph><node id='a'/><node id='a'/></graph></graphml>",
       "g.graphml, line 1: a second node with the id \"a\""},
      {"<graphml><graph><edge target='a'/></graph></graphml>",
       "g.graphml, line 1: an edge without a source or a target"},
      {"<other/>", "g.graphml: no <graphml> element"},
      {"", "g.graphml, line 1: malformed XML: no element found"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FaultOf([&] { ReadGraphMl(c.text, "g.graphml"); }), c.message) << c.text;
}

TEST(NodeIds, EveryIdFindsItsNumberThroughTheTablesGrowth) {
  NodeIds ids;
  for (std::uint32_t i = 0; i < 5000; ++i) EXPECT_EQ(ids.Add("n" + std::to_string(i)), i);
  // A refused id uses up no number: the next new one, the empty id, gets 5000.
  EXPECT_EQ(ids.Add("n17"), std::nullopt);  // given twice
  EXPECT_EQ(ids.Add(""), 5000u);            // an empty id is an id
  for (std::uint32_t i = 0; i < 5000; i += 7) EXPECT_EQ(ids.Find("n" + std::to_string(i)), i);
  EXPECT_EQ(ids.Find(""), 5000u);
  // Grown past a hundred thousand, the table is filled again on all cores: every id still found, none
  // added twice.
  for (std::uint32_t i = 0; i < 200000; ++i) ASSERT_EQ(ids.Add("m" + std::to_string(i)), 5001 + i);
  for (std::uint32_t i = 0; i < 200000; ++i) {
    ASSERT_EQ(ids.Find("m" + std::to_string(i)), 5001 + i);
    ASSERT_EQ(ids.Add("m" + std::to_string(i)), std::nullopt);
  }
  for (std::uint32_t i = 0; i < 5000; ++i) ASSERT_EQ(ids.Find("n" + std::to_string(i)), i);
  EXPECT_EQ(ids.Find(""), 5000u);
  // One past the last "n" id added; the next check differs from the known "n1" by just a trailing
  // space. Neither may match an id that merely resembles it.
  EXPECT_EQ(ids.Find("n5000"), std::nullopt);
  EXPECT_EQ(ids.Find("n1 "), std::nullopt);
}

TEST(NodeIds, LongIdsAreToldApartPastTheHeadASlotKeeps) {
  NodeIds ids;
  const std::string head = "osm-node-0000";  // longer than a slot keeps
  ids.Reserve(3000);
  // The ids share their first 13 characters, and those from 1000 to 2999 are equally long too, so
  // only their last digits tell them apart. Prefetch must not add the id: the Add after it still
  // gets a new number.
  for (std::uint32_t i = 0; i < 3000; ++i) {
    ids.Prefetch(head + std::to_string(i));
    EXPECT_EQ(ids.Add(head + std::to_string(i)), i);
  }
  const std::string longest(300, 'q');
  EXPECT_EQ(ids.Add(longest), 3000u);
  EXPECT_EQ(ids.Add(std::string(256, 'q')), 3001u);  // both sizes beyond what a slot counts
  EXPECT_EQ(ids.Add(longest), std::nullopt);
  EXPECT_EQ(ids.Add(head + "17"), std::nullopt);
  for (std::uint32_t i = 0; i < 3000; i += 13) EXPECT_EQ(ids.Find(head + std::to_string(i)), i);
  EXPECT_EQ(ids.Find(std::string(256, 'q')), 3001u);
  // Lengths 256 and 300 of the same letter are present, so 257 must be told from both by its true
  // size.
  EXPECT_EQ(ids.Find(std::string(257, 'q')), std::nullopt);
  // The beginning of 3000 ids, but never added itself. The next check looks in a table that has
  // had no Add at all.
  EXPECT_EQ(ids.Find(head), std::nullopt);
  EXPECT_EQ(NodeIds().Find("x"), std::nullopt);
}

TEST(GraphMlReader, EntitiesThatMultiplyAreRefused) {
  // Ten entities, each ten of the one before: 10^10 bytes if expanded.
  std::string bomb = "<?xml version='1.0'?><!DOCTYPE g [<!ENTITY e0 'aaaaaaaaaa'>";
  // Each pass declares an entity as ten references to the one before: e0 is 10 bytes, e1 stands
  // for 100, and e9 for 10^10. The text itself stays small.
  for (int i = 1; i < 10; ++i) {
    bomb += "<!ENTITY e" + std::to_string(i) + " '";
    for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
    bomb += "'>";
  }
  // Using e9 in an attribute is what would force the expansion; the declarations alone do not.
  bomb += "]><graphml><graph><node id='&e9;'/></graph></graphml>";
  const std::string message = FaultOf([&] { ReadGraphMl(bomb, "g.graphml"); });
  EXPECT_NE(message.find("g.graphml, line 1: malformed XML"), std::string::npos) << message;
}

}  // namespace
}  // namespace velmar
