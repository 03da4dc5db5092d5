// The rules every imported network shares: its city names, the pairing of opposite arcs, and which reader
// a file needs.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "network/import/city_names.h"
#include "network/import/network_format.h"
#include "network/import/opposite_arcs.h"

namespace velmar {
namespace {

// No name equals or begins another: a key then names one city.
bool PrefixFree(const std::vector<std::string>& names) {
  for (const std::string& a : names)
    for (const std::string& b : names)
      if (&a != &b && b.starts_with(a)) return false;
  return true;
}

TEST(ImportedNames, CleaningMakesKeysOfNames) {
  EXPECT_EQ(CleanCityName("Market St\t7th\nAve"), "Market_St_7th_Ave");
  EXPECT_EQ(CleanCityName("Gate [North]"), "Gate_(North)");
  EXPECT_EQ(CleanCityName("Straße"), "Straße");  // bytes above 127 stay as they are
}

TEST(ImportedNames, OnlyNamesThatEqualOrBeginAnotherGetTheirTag) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::int64_t> tags;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"Elm", "Oak"}, {}, {"Elm", "Oak"}},
      {{"Elm", "Elm"}, {7, 9}, {"Elm[7]", "Elm[9]"}},
      {{"Market_St/7th_St", "Market_St", "Market_St/Elm"},
       {1, 2, 3},
       {"Market_St/7th_St", "Market_St[2]", "Market_St/Elm"}},
      // Tags that begin each other are closed by "]": "A[1]" begins no "A[12]".
      {{"A", "A", "A"}, {1, 12, 123}, {"A[1]", "A[12]", "A[123]"}},
      // Without tags, the city's number.
      {{"12", "123", "12"}, {}, {"12[0]", "123", "12[2]"}},
      // A suffixed name may meet a name that was already like it: the clean names hold no "[".
      {{"York", "York(1)", "York"}, {1, 2, 3}, {"York[1]", "York(1)", "York[3]"}},
      {{"", "x"}, {5, 6}, {"[5]", "x"}},
      {{"New", "New"}, {-3, 3}, {"New[-3]", "New[3]"}},  // an editor's new nodes have negative ids
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = c.names;
    MakeNamesDistinct(names, c.tags);
    EXPECT_EQ(names, c.expected);
    EXPECT_TRUE(PrefixFree(names));
  }
}

TEST(ImportedNames, ManyNamesBeginningEachOtherEndPrefixFree) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i)
    names.push_back(CleanCityName(std::string(static_cast<std::size_t>(i % 7), 'a') + (i % 3 ? "b" : "")));
  MakeNamesDistinct(names);
  EXPECT_TRUE(PrefixFree(names));
}

TEST(OppositeArcs, AnArcAndOneBackOfTheSameLengthAreOneRoad) {
  using Spec = Network::RoadSpec;
  struct Case {
    std::vector<Spec> arcs;
    std::vector<Spec> roads;
  };
  const auto same = [](const std::vector<Spec>& a, const std::vector<Spec>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].first != b[i].first || a[i].second != b[i].second || a[i].length != b[i].length) return false;
    return true;
  };
  const std::vector<Case> cases = {
      {{{0, 1, 5}, {1, 0, 5}}, {{0, 1, 5}}},
      {{{1, 0, 5}, {2, 1, 3}, {0, 1, 5}}, {{1, 0, 5}, {2, 1, 3}}},  // the earlier arc's direction and place
      {{{0, 1, 5}, {1, 0, 6}}, {{0, 1, 5}, {1, 0, 6}}},             // lengths differ: two one-way roads
      {{{0, 1, 5}, {0, 1, 5}, {1, 0, 5}}, {{0, 1, 5}, {0, 1, 5}}},  // parallel arcs stay parallel
      {{{0, 1, 5}, {1, 0, 5}, {0, 1, 5}, {1, 0, 5}}, {{0, 1, 5}, {0, 1, 5}}},
      {{{2, 2, 4}, {2, 2, 4}}, {{2, 2, 4}, {2, 2, 4}}},  // a loop is never paired
  };
  for (const Case& c : cases) EXPECT_TRUE(same(PairOppositeArcs(c.arcs), c.roads));
}

// Random arcs among a few cities, many of them opposite or parallel, against the pairing written plainly:
// each arc of a kind matched with the earliest unmatched arc back of the same length.
TEST(OppositeArcs, RandomArcsPairAsThePlainRuleSays) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::uint32_t cities = 1 + random() % 6;
    std::vector<Network::RoadSpec> arcs(random() % 40);
    for (Network::RoadSpec& arc : arcs)
      arc = {static_cast<std::uint32_t>(random() % cities), static_cast<std::uint32_t>(random() % cities),
             static_cast<std::int32_t>(random() % 3)};
    std::vector<std::uint8_t> expected(arcs.size(), 0);
    std::vector<std::uint8_t> matched(arcs.size(), 0);
    for (std::size_t later = 0; later < arcs.size(); ++later) {
      const Network::RoadSpec& b = arcs[later];
      if (b.first == b.second) continue;
      for (std::size_t earlier = 0; earlier < later; ++earlier) {
        const Network::RoadSpec& a = arcs[earlier];
        if (matched[earlier] || a.first != b.second || a.second != b.first || a.length != b.length) continue;
        matched[earlier] = matched[later] = 1;
        expected[later] = 1;
        break;
      }
    }
    EXPECT_EQ(DroppedOppositeArcs(arcs), expected) << round;
  }
  // Arcs among many cities, paired on all cores: the same rule, with the unmatched arcs of each kind kept in
  // file order.
  std::vector<Network::RoadSpec> arcs(100000);
  for (Network::RoadSpec& arc : arcs) {
    const auto a = static_cast<std::uint32_t>(random() % 50000);
    arc = {a, static_cast<std::uint32_t>(random() % 3 ? a + 1 + random() % 2 : random() % 50000),
           static_cast<std::int32_t>(random() % 2)};
    if (random() % 2) std::swap(arc.first, arc.second);
  }
  std::vector<std::uint8_t> expected(arcs.size(), 0);
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::int32_t>, std::deque<std::size_t>> unmatched;
  for (std::size_t later = 0; later < arcs.size(); ++later) {
    const Network::RoadSpec& b = arcs[later];
    if (b.first == b.second) continue;
    std::deque<std::size_t>& back = unmatched[{b.second, b.first, b.length}];
    if (back.empty()) {
      unmatched[{b.first, b.second, b.length}].push_back(later);
    } else {
      back.pop_front();
      expected[later] = 1;
    }
  }
  EXPECT_EQ(DroppedOppositeArcs(arcs), expected);
}

TEST(NetworkFormat, TheExtensionThenTheContentTellTheReader) {
  struct Case {
    const char* path;
    std::string head;
    NetworkFormat format;
  };
  const std::string pbf = std::string("\0\0\0\x0d\x0a\x09OSMHeader\x18", 16);
  const std::vector<Case> cases = {
      {"roads.aaa", "<osm version='0.6'>", NetworkFormat::kMileage},  // a mileage file is always one
      {"ROADS.AAA", "p sp 3 4\n", NetworkFormat::kMileage},
      {"town.osm", "<?xml version='1.0'?>\n<osm>", NetworkFormat::kOsmXml},
      {"town.osm.pbf", pbf, NetworkFormat::kOsmPbf},
      {"town.pbf", "", NetworkFormat::kOsmPbf},
      {"town.osm.bz2", "BZh91AY&SY", NetworkFormat::kOsmBzip2},
      {"town.osm", "BZh91AY&SYrest", NetworkFormat::kOsmBzip2},  // the content tells the compression
      {"town", pbf, NetworkFormat::kOsmPbf},
      {"town.osm.gz", "\x1f\x8b\x08", NetworkFormat::kOsmGzip},
      {"g.graphml", "", NetworkFormat::kGraphMl},
      {"g.xml", "\xEF\xBB\xBF<?xml version='1.0'?><!-- made --><!DOCTYPE x><graphml xmlns='x'>",
       NetworkFormat::kGraphMl},
      {"export", "<osm version='0.6'>", NetworkFormat::kOsmXml},
      {"NY.gr", "", NetworkFormat::kDimacs},
      {"NY", "c made by hand\nc\np sp 3 4\n", NetworkFormat::kDimacs},
      {"NY", "c x 5\nd y 6\n", NetworkFormat::kMileage},
      {"roads.csv", "anything", NetworkFormat::kCsv},
      {"roads.txt", "\"From\", To ,LENGTH\r\na,b,1\n", NetworkFormat::kCsv},
      {"roads.txt", "from,to\na,b\n", NetworkFormat::kMileage},
      {"roads", "Boston Albany 170\n", NetworkFormat::kMileage},
      {"roads", "", NetworkFormat::kMileage},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectNetworkFormat(c.path, c.head), c.format) << c.path << " " << c.head;
}

}  // namespace
}  // namespace velmar
