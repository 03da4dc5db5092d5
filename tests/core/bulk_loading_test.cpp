// Loading a whole mileage file in bulk (lines split on all cores, names hashed, road lists sorted once)
// against the plain rules: the list walk that moves each named city to the front, and each road entry put
// into its city's list one by one before the first entry that is not shorter.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "network/names_match.h"
#include "network/network.h"
#include "network/road_line.h"
#include "network/road_network_builder.h"

namespace velmar {
namespace {

// The plain model: a list of names walked from the head, each with its road list kept sorted by insertion.
class PlainNetwork {
 public:
  struct Entry {
    std::string to;
    std::int32_t length;
    bool forward;
    std::size_t road;
  };

  void AddLine(std::string_view line) {
    if (!HoldsRoad(line)) return;
    const RoadLine road = SplitRoadLine(line);
    const std::size_t a = FindOrAdd(road.firstName);
    const std::size_t b = FindOrAdd(road.secondName);
    Insert(a, {names_[b], road.length, true, roads_});
    Insert(b, {names_[a], road.length, false, roads_});
    ++roads_;
  }

  std::vector<std::string> ListOrder() const {
    std::vector<std::string> order;
    for (const std::size_t i : list_) order.push_back(names_[i]);
    return order;
  }
  const std::vector<std::string>& CreationOrder() const { return names_; }
  const std::vector<Entry>& Roads(std::size_t city) const { return entries_[city]; }
  std::string Find(std::string_view key) const {
    for (const std::size_t i : list_)
      if (NamesMatch(key, names_[i])) return names_[i];
    return "<none>";
  }

 private:
  std::size_t FindOrAdd(std::string_view key) {
    for (std::size_t k = 0; k < list_.size(); ++k) {
      if (NamesMatch(key, names_[list_[k]])) {
        const std::size_t city = list_[k];
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
        list_.insert(list_.begin(), city);
        return city;
      }
    }
    names_.emplace_back(key);
    entries_.emplace_back();
    list_.insert(list_.begin(), names_.size() - 1);
    return names_.size() - 1;
  }
  void Insert(std::size_t city, Entry entry) {
    std::vector<Entry>& list = entries_[city];
    std::size_t at = 0;
    while (at < list.size() && list[at].length < entry.length) ++at;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  }

  std::vector<std::string> names_;  // creation order
  std::vector<std::vector<Entry>> entries_;
  std::vector<std::size_t> list_;  // city numbers from the head
  std::size_t roads_ = 0;
};

enum class Names {
  kDistinct,  // one width: no name begins another
  kPrefixes,  // short names over three letters, some of another case, so that prefixes of one another abound
  kMixed,     // mostly of one width, with a few shorter ones that begin some of them, and a few short ones
  kManyLengths,  // cuts of a few long words in every length (A, AA, AAA...), nested many deep
};

std::string RandomName(std::mt19937& random, Names names) {
  if (names == Names::kMixed) {
    const unsigned kind = random() % 20;
    if (kind == 0)
      return std::string("N1").append(std::to_string(random() % 10));  // begins a tenth of the long names
    if (kind == 1) return RandomName(random, Names::kPrefixes);
  }
  if (names == Names::kManyLengths) {
    static const std::string words[] = {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                        "ABABABABABABABABABABABAB", "AAAAAAAAAABBBBBBBBBBBBBBBBBBBB"};
    const std::string& word = words[random() % 3];
    return word.substr(0, random() % (word.size() + 1));
  }
  if (names != Names::kPrefixes) return std::string("N").append(std::to_string(100000 + random() % 900));
  std::string name;
  for (int n = static_cast<int>(random() % 4); n > 0; --n) name += "abA"[random() % 3];
  return name;
}

// Lines with equal lengths, parallel roads, roads from a city to itself, star lengths, blank and white-space
// lines, carriage returns, and a last line without a line end.
std::string RandomMileage(std::mt19937& random, int lines, Names names) {
  std::string text;
  std::vector<std::string> recent;
  for (int i = 0; i < lines; ++i) {
    const int kind = static_cast<int>(random() % 20);
    if (kind == 0) {
      text += "\n";
      continue;
    }
    if (kind == 1) {
      text += " \t \r\n";
      continue;
    }
    std::string a = RandomName(random, names);
    std::string b = kind == 2 ? a : RandomName(random, names);
    if (kind == 3 && !recent.empty()) {  // a parallel road
      a = recent[random() % recent.size()];
      b = RandomName(random, names);
    }
    recent.push_back(a);
    const std::string length = kind == 4 ? "*" + std::to_string(random() % 40) : std::to_string(random() % 6);
    text += (random() % 5 == 0 ? "  " : "") + a + (random() % 2 ? "\t" : " ") + b + " " + length;
    text += random() % 7 == 0 ? "\r\n" : "\n";
  }
  if (random() % 2 && !text.empty()) text.pop_back();  // the last line needs no line end
  return text;
}

void ExpectSameNetwork(const Network& network, const PlainNetwork& plain, std::mt19937& random) {
  std::vector<std::string> listed;
  for (const City* city : network.Cities()) listed.push_back(city->name);
  ASSERT_EQ(listed, plain.ListOrder());
  ASSERT_EQ(network.CityCount(), plain.CreationOrder().size());
  for (std::size_t id = 0; id < network.CityCount(); ++id) {
    const City& city = *network.CityById(id);
    ASSERT_EQ(city.name, plain.CreationOrder()[id]) << "city " << id;
    std::vector<std::tuple<std::string, std::int32_t, bool, std::size_t>> got, want;
    for (const Road* road : city.roads) {
      got.emplace_back(road->to->name, road->length, road->forward != 0, road->id);
      EXPECT_EQ(road->From(), &city);
      EXPECT_EQ(road->Twin().Twin().to, road->to);
      EXPECT_EQ(road->Twin().id, road->id);
      EXPECT_NE(road->Twin().forward, road->forward);
    }
    for (const PlainNetwork::Entry& e : plain.Roads(id)) want.emplace_back(e.to, e.length, e.forward, e.road);
    ASSERT_EQ(got, want) << "road list of " << city.name;
  }
  for (int i = 0; i < 40; ++i) {
    std::string key = RandomName(random, Names::kPrefixes);
    if (i % 6 == 1) key = "N10" + std::to_string(random() % 100);
    if (i % 4 == 0) key += " 1.00 2.00";
    if (i % 5 == 0 && !listed.empty()) key = listed[random() % listed.size()];
    const City* found = network.FindCity(key);
    EXPECT_EQ(found ? found->name : "<none>", plain.Find(key)) << "key " << key;
  }
}

struct LoadCase {
  const char* what;
  Names names;
  int lines;
  std::size_t partBytes;  // small parts: every core takes a piece and they race on the names
};

class BulkLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(BulkLoading, GivesWhatLoadingOneLineAtATimeGives) {
  const LoadCase& c = GetParam();
  std::mt19937 random(11);
  for (int round = 0; round < 8; ++round) {
    const std::string text = RandomMileage(random, c.lines, c.names);
    PlainNetwork plain;
    ForEachTextLine(text, [&](std::string_view line) { plain.AddLine(line); });
    const auto network = BuildRoadNetwork(text, c.partBytes);
    ASSERT_NO_FATAL_FAILURE(ExpectSameNetwork(*network, plain, random)) << c.what << " round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BulkLoading,
    ::testing::Values(
        LoadCase{"distinct names, one part", Names::kDistinct, 400, 1 << 20},
        LoadCase{"distinct names, many parts", Names::kDistinct, 1500, 64},
        LoadCase{"names that begin one another, many parts", Names::kPrefixes, 600, 64},
        LoadCase{"names that begin one another, one part", Names::kPrefixes, 300, 1 << 20},
        LoadCase{"a few names that begin others among many, many parts", Names::kMixed, 1500, 64},
        LoadCase{"a few names that begin others among many, one part", Names::kMixed, 800, 1 << 20},
        LoadCase{"names nested in many lengths, many parts", Names::kManyLengths, 600, 64},
        LoadCase{"names nested in many lengths, one part", Names::kManyLengths, 400, 1 << 20}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return "Case" + std::to_string(info.index); });

TEST(BulkLoading, LargeNetworkSplitsItsRoadListsOverSeveralPartsAsOneWould) {
  // Enough entries that placing them is split by ranges of cities.
  std::mt19937 random(5);
  std::string text;
  for (int i = 0; i < 34000; ++i)
    text += "N" + std::to_string(100000 + random() % 1500) + " N" + std::to_string(100000 + random() % 1500) +
            " " + std::to_string(random() % 4) + "\n";
  PlainNetwork plain;
  ForEachTextLine(text, [&](std::string_view line) { plain.AddLine(line); });
  ExpectSameNetwork(*BuildRoadNetwork(text, 4096), plain, random);
}

// A loaded network finds keys through its names sorted; once a city is named by hand the list changes, and
// the lookups must follow it.
TEST(BulkLoading, LookupsFollowTheListWhenCitiesAreNamedAfterLoading) {
  const auto network = BuildRoadNetwork("Boston Albany 1\nBurlington Boston 2\nBangor Bath 3\n");
  EXPECT_EQ(network->FindCity("B")->name, "Bath");
  EXPECT_EQ(network->FindCity("Bu")->name, "Burlington");
  EXPECT_EQ(network->FindCity("Bo")->name, "Boston");
  EXPECT_EQ(network->FindCity("C"), nullptr);
  network->FindOrAddCity("Bos");
  EXPECT_EQ(network->FindCity("B")->name, "Boston");
  network->FindOrAddCity("Bu");
  EXPECT_EQ(network->FindCity("B")->name, "Burlington");
  EXPECT_EQ(network->FindCity("Ba")->name, "Bath");
}

TEST(BulkLoading, ManyCopiesOfOneRoadAndBlankLinesGiveOneListEach) {
  std::string text(200000, '\n');
  for (int i = 0; i < 40000; ++i) text += "A B 1\n";
  text += std::string(1000, '\n');
  const auto network = BuildRoadNetwork(text);
  ASSERT_EQ(network->CityCount(), 2u);
  EXPECT_EQ(network->RoadCount(), 40000u);
  for (const char* name : {"A", "B"}) {
    const City& city = *network->FindCity(name);
    ASSERT_EQ(city.roads.size(), 40000u);
    // Equal lengths: the entry added last first.
    for (std::size_t k = 0; k < city.roads.size(); ++k) ASSERT_EQ(city.roads[k]->id, 39999 - k);
  }
  EXPECT_EQ(BuildRoadNetwork(std::string(100000, '\n'))->CityCount(), 0u);
}

}  // namespace
}  // namespace velmar
