// The fast OpenStreetMap XML reading: its plain values, and its agreement with libosmium on every file,
// plain or not, good or bad.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <osmium/osm/location.hpp>
#include <osmium/osm/types_from_string.hpp>

#include "network/import/osm_plain_values.h"
#include "network/import/osm_reader.h"
#include "network/import/osm_xml_fast_reader.h"
#include "platform/file_error.h"
#include "tests/core/imported_graph_text.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::OutcomeOf;

// The outcome as text of the ordinary entry point, which may use the fast reader or fall back to
// libosmium. Since a graph and a fault both come out as a string, the tests can compare good and
// bad files in the same way.
std::string Read(const std::string& text, RoadClasses classes = RoadClasses::kAll) {
  return OutcomeOf(
      [&] { return ReadOsmBytes(text.data(), text.size(), NetworkFormat::kOsmXml, classes, "t.osm"); });
}
// The reference for Read: the same bytes given straight to libosmium. The name "t.osm" must be the
// same in both, as a fault's message names the file and would otherwise differ.
std::string Libosmium(const std::string& text, RoadClasses classes = RoadClasses::kAll) {
  return OutcomeOf([&] {
    return ReadOsmBytesWithLibosmium(text.data(), text.size(), NetworkFormat::kOsmXml, classes, "t.osm");
  });
}
// Tells whether the fast reader settled the text itself: an empty result means that it declined,
// while a fault it raised still counts as read. Only RoadClasses::kAll is tried, so the plain
// flags below speak of that reading.
bool ReadFast(const std::string& text) {
  try {
    return ReadOsmXmlFast(text, RoadClasses::kAll, "t.osm").has_value();
  } catch (const platform::FileError&) {
    return true;  // read, and found a fault of meaning
  }
}

// libosmium's reading of a coordinate, or nothing where it refuses it.
std::optional<std::int32_t> LibosmiumCoordinate(const std::string& text) {
  // The longitude setter takes the text as it stands, and x() gives the fixed-point integer in
  // units of 1e-7 degree: "20.0009" becomes 200009000. Latitudes are written in the same form, so
  // one setter serves for both.
  try {
    return osmium::Location().set_lon(text.c_str()).x();
  } catch (const osmium::invalid_location&) {
    // An empty result equals no number, so a value read plainly from text that libosmium refuses
    // fails the comparison.
    return std::nullopt;
  }
}

TEST(OsmPlainValues, ReadWhatLibosmiumReadsOrNothing) {
  // Edges of the form and of the rounding. "1.23456785" lies exactly on half a unit of the seventh
  // decimal and "1.23456784999" just below it. "999.99999999" would need about 10,000,000,000
  // units, more than 32 bits hold.
  for (const char* text : {"0",
                           "-0",
                           "10",
                           "20.0009",
                           "-179.9999999",
                           "180",
                           "-180.00000004",
                           "1.23456785",
                           "1.23456784999",
                           "0.00000005",
                           "-0.00000005",
                           "999.99999999",
                           "12.",
                           ".5",
                           "1e2",
                           "1.5e-3",
                           "+1",
                           "1 ",
                           " 1",
                           "",
                           "-",
                           "1.2.3",
                           "1234",
                           "0.123456789012345678901",
                           "0.12345678901234567890"}) {
    // The check goes one way: the plain reading may decline any of these texts, but a value it
    // does give must be libosmium's. The next list holds the forms it may not decline.
    const std::optional<std::int32_t> plain = PlainOsmCoordinate(text);
    if (plain) EXPECT_EQ(plain, LibosmiumCoordinate(text)) << text;
  }
  // Read plainly: the forms extracts are written in.
  for (const char* text : {"0", "-0", "20.0009", "-179.9999999", "1.23456785", "0.00000005", "-0.00000005"})
    EXPECT_TRUE(PlainOsmCoordinate(text)) << text;
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text = random() % 2 ? "-" : "";
    // One to three digits reach 999, past the 214.7483647 degrees at which a signed 32-bit count
    // of 1e-7 degree ends, so values too large are tried too.
    for (int k = 0, digits = 1 + static_cast<int>(random() % 3); k < digits; ++k)
      text += char('0' + random() % 10);
    // Three texts in four get a point, followed by 0 to 21 digits. That covers a bare point at the
    // end, as in "12.", and fractions far longer than the seven decimals kept.
    if (random() % 4) {
      text += '.';
      for (int k = 0, digits = static_cast<int>(random() % 22); k < digits; ++k)
        text += char('0' + random() % 10);
    }
    const std::optional<std::int32_t> plain = PlainOsmCoordinate(text);
    if (plain) EXPECT_EQ(plain, LibosmiumCoordinate(text)) << text;
  }
  // These must be read plainly, as an empty result would equal no id. Eighteen digits cannot
  // overflow a signed 64-bit id, and leading zeros do not matter: "007" is 7.
  for (const char* text : {"0", "7", "-12", "123456789012345678", "-123456789012345678", "007"})
    EXPECT_EQ(PlainOsmId(text), osmium::string_to_object_id(text)) << text;
  // The last text has nineteen digits and is declined although it would fit 64 bits: the length
  // alone decides.
  for (const char* text : {"", "-", "+1", " 1", "1 ", "1x", "1234567890123456789"})
    EXPECT_EQ(PlainOsmId(text), std::nullopt) << text;
  EXPECT_TRUE(IsPlainOsmTimestamp("2012-05-09T22:25:24Z"));
  // Each text breaks one thing: month 13, February 30 (2012 has only a 29th), hour 24, no Z, a
  // blank for the T, and a year before 1900.
  for (const char* text : {"2012-13-09T22:25:24Z", "2012-02-30T22:25:24Z", "2012-05-09T24:25:24Z",
                           "2012-05-09T22:25:24", "2012-05-09 22:25:24Z", "1899-05-09T22:25:24Z"})
    EXPECT_FALSE(IsPlainOsmTimestamp(text)) << text;
}

// Placed before the body of each case. All its forms must stay plain, since one that the fast
// reader declined would turn the rows expecting true into failures. The ways can refer to ids 1,
// 2, 3 and -4; a reference to 8 finds no node and gives the fault of meaning.
constexpr const char* kNodes = R"(
  <node id="1" lat="0" lon="0" version="3" timestamp="2012-05-09T22:25:24Z" uid="7" user="a b" changeset="9"/>
  <node id="2" lat="0" lon="0.002" visible="true"><tag k="highway" v="crossing"/></node>
  <node id="3" lat="0.001" lon="0.002" action="modify"/>
  <node id="-4" lat="-0.001" lon="0.002"/>
)";

// Cases where the fast reading must agree with libosmium: read by itself, or declined and read by it.
TEST(OsmFastReader, AgreesWithLibosmiumOnGoodAndBadFiles) {
  struct Case {
    const char* body;
    bool plain;  // read by the fast reader itself
  };
  // Tags may stand before or after a way's nodes but not among them, and a missing id or ref does
  // not by itself make a way unplain. The declined rows otherwise need something beyond plain
  // values, such as decoding "&amp;", or break the expected structure.
  const std::vector<Case> cases = {
      // Plain: tags before or after the nodes, a second tag of a key, relations, bounds, other elements.
      {R"(<way id="10"><nd ref="1"/><nd ref="2"/><nd ref="3"/><tag k="highway" v="residential"/>
          <tag k="name" v="Main St"/><tag k="name" v="Other"/></way>
          <way id="11" version="2"><tag k="highway" v="footway"/><tag k="oneway" v="-1"/><nd ref="-4"/>
          <nd ref="2"/></way>
          <relation id="5"><member type="way" ref="10" role=""/><tag k="type" v="route"/></relation>)",
       true},
      {R"(<bounds minlat="-1" minlon="-1" maxlat="1" maxlon="1" origin="x"/><note>text</note><meta a="1"/>
          <way id="10"><nd ref="1"/><nd ref="2"/><bbox/><tag k="highway" v="service"/></way>)",
       true},
      {R"(<way id="10"><nd ref="1"/><nd ref="1"/><tag k="highway" v="residential"/></way>
          <way id="11"><nd ref="3"/><nd ref="2"/><tag k="building" v="yes"/></way>
          <way><nd/><nd ref="2"/><tag k="highway" v="path"/></way><node id="0" lat="0" lon="1"/>)",
       true},
      // Faults of meaning, read plainly.
      {R"(<way id="10"><nd ref="1"/><nd ref="8"/><tag k="highway" v="residential"/></way>)", true},
      // Not plain: read by libosmium, the same graph or fault.
      {R"(<way id="10"><nd ref="1"/><tag k="highway" v="residential"/><nd ref="2"/></way>)", false},
      {R"(<way id="10"><tag k="highway" v="residential"/><nd ref="1"/><tag k="name" v="A"/><nd ref="2"/>
          </way>)",
       false},
      {R"(<way id="10"><nd ref="1"/><nd ref="2"/><tag k="highway" v="residential"/>
          <tag k="name" v="Fish &amp; Chips"/></way>)",
       false},
      {R"(<!-- a comment --><way id="10"><nd ref="1"/><nd ref="2"/><tag k="highway" v="trunk"/></way>)",
       false},
      {R"(<way id="10"><nd ref="1" lat="0" lon="0"/><nd ref="2"/><tag k="highway" v="trunk"/></way>)", false},
      {R"(<way id="10" lat="0" lon="0"><nd ref="1"/><nd ref="2"/><tag k="highway" v="trunk"/></way>)", false},
      {R"(<node id="5" lat="1.5e1" lon="0"/>)", false},
      {R"(<node id="+5" lat="1" lon="0"/>)", false},
      {R"(<node id="5" lat="1" lon="0" version="-1"/>)", false},
      // Faults libosmium names.
      {R"(<node id="5" lat="91" lon="0"/>)", false},
      {R"(<node id="5" lat="1"/>)", false},
      {R"(<node id="5x" lat="1" lon="0"/>)", false},
      {R"(<node id="5" lat="1" lon="0" timestamp="2012-02-30T22:25:24Z"/>)", false},
      {R"(<node id="5" lat="1" lon="0" visible="maybe"/>)", false},
      {R"(<node id="5" lat="1" lon="0"><nd ref="1"/></node>)", false},
      {R"(<way id="10"><nd ref="1"><tag k="a" v="b"/></nd></way>)", false},
      {R"(<way id="10"><member ref="1"/></way>)", false},
      {R"(<relation id="1"><nd ref="1"/></relation>)", false},
      {R"(<note><b/></note>)", false},
      {R"(<changeset id="1"/>)", false},
      {R"(<create><node id="5" lat="1" lon="0"/></create>)", false},
      {R"(<node id="5" lat="1" lon="0">)", false},
      {R"(<node id="5" lat="1" lon="0" lat="2"/>)", false},
  };
  const std::string head = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"t\">";
  for (const Case& c : cases) {
    const std::string text = head + kNodes + c.body + "\n</osm>\n";
    // Agreement alone would also hold if the fast reader declined everything, so each row fixes
    // who reads it. A change that makes the reader accept more or fewer forms has to change the
    // flag here.
    EXPECT_EQ(ReadFast(text), c.plain) << c.body;
    EXPECT_EQ(Read(text), Libosmium(text)) << c.body;
    // The narrower classes leave out footways and paths, so ways are dropped and the graphs differ
    // from those just compared.
    EXPECT_EQ(Read(text, RoadClasses::kDrivable), Libosmium(text, RoadClasses::kDrivable)) << c.body;
  }
  // Roots, versions, a byte order mark, bytes after the root and another encoding. Only the
  // agreement is asked for; which reader does the work is left open.
  for (const std::string text :
       {std::string("<osm version='0.5'/>"), std::string("<osm/>"), std::string("<osmChange version='0.6'/>"),
        std::string("<other version='0.6'/>"), std::string("<osm version='0.6'/>junk"),
        std::string("<osm version='0.6'></osm>"), std::string("\xEF\xBB\xBF<osm version='0.6'/>"),
        std::string("<?xml version='1.0' encoding='ISO-8859-1'?><osm version='0.6'/>")}) {
    EXPECT_EQ(Read(text), Libosmium(text)) << text;
  }
}

// A real extract, as its maker wrote it, is read plainly and alike.
TEST(OsmFastReader, ReadsARealExtractAsLibosmiumDoes) {
  const std::string text =
      testing::ReadAll(std::string(VELMAR_TEST_DATA) + "/osmnx/planet_10.068,48.135_10.071,48.137.osm");
  // Stops here if no text was read, as two equal outcomes for an empty text would say nothing
  // about the extract.
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(ReadFast(text));
  EXPECT_EQ(Read(text), Libosmium(text));
  EXPECT_EQ(Read(text, RoadClasses::kDrivable), Libosmium(text, RoadClasses::kDrivable));
}

// Random streets written as OpenStreetMap XML in varied forms, a third of them then spliced with bytes
// that trouble parsers, or cut.
TEST(OsmFastReader, AgreesWithLibosmiumOnRandomFiles) {
  // Some of these stay well formed inside a value, such as an entity; others end a tag early,
  // leave half of a UTF-8 sequence, or put an element where it may not belong.
  const std::vector<std::string> splices = {
      "&amp;",
      "&lt;",
      "&#x41;",
      "<!--c-->",
      "<![CDATA[z]]>",
      "\xC3\xA9",
      "\xC3",
      ">",
      "<",
      "'",
      "\"",
      "\r\n",
      "\t",
      "\x01",
      "</way>",
      "<nd ref='1'/>",
      "<tag k='highway' v='trunk'/>",
      " ",
      "x",
      "=",
      "</node>",
      "-",
      ".",
      "e5",
  };
  const std::vector<std::string> highways = {"residential", "footway", "motorway", "path", "service"};
  std::mt19937 random(20261226);
  // Gives 0 to n - 1, so n must not be zero.
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  int plain = 0;
  for (int round = 0; round < 400; ++round) {
    // One kind of quote for a file's generated attributes; the tags written out below use single
    // quotes, so many files mix both.
    const char q = pick(2) ? '\'' : '"';
    const auto attribute = [&](const std::string& name, const std::string& value) {
      return std::string(1 + pick(2), ' ') + name + (pick(4) ? "=" : " = ") + q + value + q;
    };
    std::string text = pick(3) ? "" : "<?xml version='1.0' encoding='UTF-8'?>\n";
    text += "<osm" + attribute("version", "0.6") + ">\n";
    const std::size_t nodes = 2 + pick(10);
    std::vector<std::size_t> order(nodes);
    for (std::size_t k = 0; k < nodes; ++k) order[k] = k + 1;
    if (pick(3) == 0) std::shuffle(order.begin(), order.end(), random);
    for (const std::size_t id : order) {
      // Latitudes run from -89 to 89 with up to five decimals. Longitudes get up to eight, "0.00"
      // and six digits, so the rounding of the eighth decimal is tried as well.
      text += "<node" + attribute("id", std::to_string(id)) +
              attribute("lat", std::to_string(static_cast<int>(pick(179)) - 89) + "." +
                                   std::to_string(pick(100000))) +
              attribute("lon", "0.00" + std::to_string(pick(1000000))) +
              (pick(3) ? "" : attribute("version", std::to_string(pick(20))));
      text += pick(4) ? "/>\n" : "><tag k='highway' v='crossing'/></node>\n";
    }
    for (std::size_t way = 0, ways = pick(6); way < ways; ++way) {
      text += "<way" + attribute("id", std::to_string(100 + way)) + ">";
      std::string refs;
      // Draws ids 1 to nodes + 1, and the last belongs to no node: with 4 nodes a way may name 5,
      // which the file lacks. A way may also have no nodes or just one.
      for (std::size_t n = 0, count = pick(6); n < count; ++n)
        refs += "<nd" + attribute("ref", std::to_string(1 + pick(nodes + 1))) + "/>";
      std::string tags = "<tag k='highway'" + attribute("v", highways[pick(highways.size())]) + "/>";
      if (pick(2)) tags += "<tag k='name'" + attribute("v", "St " + std::to_string(pick(4))) + "/>";
      if (pick(3) == 0) tags += std::string("<tag k='oneway' v='") + (pick(2) ? "yes" : "-1") + "'/>";
      // The tags stay together on one side of the nodes, as tags between nodes would make the file
      // unplain even when unspoiled.
      text += (pick(4) ? refs + tags : tags + refs) + "</way>\n";
    }
    text += "</osm>\n";
    testing::MaybeSpoil(text, splices, pick);
    const std::string fast = Read(text);
    EXPECT_EQ(fast, Libosmium(text)) << text;
    if (ReadFast(text)) ++plain;
  }
  // Half of the 400 rounds. About two thirds are left unspoiled, so the bound leaves room for
  // chance yet fails if the fast reader starts declining ordinary files.
  EXPECT_GT(plain, 200);  // most of them read by the fast reader itself
}

// The file is read in pieces of many megabytes: a tag cut by a piece's end, and a comment met far into the
// file (libosmium then reads it from the start), come out as libosmium reads them.
TEST(OsmFastReader, ReadsLargeFilesInPiecesAsLibosmiumDoes) {
  std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6'>\n";
  const std::string user(300, 'u');
  int nodes = 0;
  // The long user value makes a node about 350 bytes, so some 27,000 nodes fill 9 MiB. The nodes
  // thus reach past the first 8 MiB, and the first cut falls among them.
  for (; text.size() < (std::size_t{9} << 20); ++nodes)
    text += "<node id='" + std::to_string(nodes) + "' user='" + user + "'\n lat='1." + std::to_string(nodes) +
            "' lon='2'/>\n";
  // The remainder keeps each reference among the ids written: 999 * 31 is 30969, beyond the last
  // node.
  for (int w = 0; w < 1000; ++w)
    text += "<way id='" + std::to_string(w) + "'><nd ref='" + std::to_string(w * 31 % nodes) +
            "'/><nd ref='" + std::to_string(w * 7 % nodes) +
            "'/><tag k='highway' v='residential'/><tag k='name' v='S" + std::to_string(w % 10) +
            "'/></way>\n";
  testing::TempDir dir;
  const std::string plain = dir.Write("plain.osm", text + "</osm>\n");
  const std::string expected = Libosmium(text + "</osm>\n");
  std::uint64_t told = 0;
  EXPECT_EQ(OutcomeOf([&] {
              return *ReadOsmFile(plain, NetworkFormat::kOsmXml, RoadClasses::kAll,
                                  [&](std::uint64_t bytes, std::uint64_t) {
                                    // Keeps the latest count, so that after the reading it holds
                                    // the final one. Returning true lets the reading go on.
                                    told = bytes;
                                    return true;
                                  });
            }),
            expected);
  // The closing "</osm>\n" is seven bytes.
  EXPECT_EQ(told, text.size() + 7);  // the whole file
  // The comment comes after the first piece has been read, so nothing from that start may remain
  // in the result. A comment adds nothing to the graph, hence the same expected text.
  const std::string noted = dir.Write("noted.osm", text + "<!-- the end --></osm>\n");
  EXPECT_EQ(OutcomeOf([&] { return *ReadOsmFile(noted, NetworkFormat::kOsmXml, RoadClasses::kAll, {}); }),
            expected);
  // Line ends of a carriage return and a line feed, one pair cut by the first piece's end.
  std::string crlf;
  for (const char c : text + "</osm>\n") {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // Has to equal the length of the reader's first piece, 8 MiB; with another length the pair below
  // would no longer be cut.
  constexpr std::size_t kPiece = std::size_t{1} << 23;
  const std::size_t pair = crlf.rfind("\r\n", kPiece);
  // Blanks before the last pair push it on until the carriage return is the piece's last byte and
  // the line feed the next piece's first. A pair starting 101 bytes before the end gets 100
  // blanks. They fall between tags or between attributes, where XML allows them.
  crlf.insert(pair, kPiece - 1 - pair, ' ');
  ASSERT_EQ(crlf.substr(kPiece - 1, 2), "\r\n");
  const std::string windows = dir.Write("windows.osm", crlf);
  EXPECT_EQ(OutcomeOf([&] { return *ReadOsmFile(windows, NetworkFormat::kOsmXml, RoadClasses::kAll, {}); }),
            Libosmium(crlf));
  bool cancelled = false;
  // Asks the fast reader directly, as ReadOsmFile would give the same graph had it fallen back to
  // libosmium.
  EXPECT_TRUE(ReadOsmXmlFileFast(windows, RoadClasses::kAll, {}, cancelled));  // read plainly all the same
  // Cancelled while read plainly: nothing, and libosmium is not asked.
  EXPECT_FALSE(ReadOsmFile(plain, NetworkFormat::kOsmXml, RoadClasses::kAll,
                           [](std::uint64_t, std::uint64_t) { return false; }));
}

}  // namespace
}  // namespace velmar
