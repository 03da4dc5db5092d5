// The network model: name matching, the city list order, road list order, the resets and highlighting.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "network/names_match.h"
#include "network/network.h"
#include "network/road_line.h"
#include "tests/core/network_text.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

std::vector<std::string> ListOrder(const Network& network) {
  std::vector<std::string> names;
  for (const City* city : network.Cities()) names.push_back(city->name);
  return names;
}

std::vector<std::pair<std::string, int>> RoadList(const City& city) {
  std::vector<std::pair<std::string, int>> roads;
  for (const Road* road : city.roads) roads.emplace_back(road->to->name, road->length);
  return roads;
}

struct MatchCase {
  std::string key;
  std::string name;
  bool matches;
};

TEST(NamesMatch, FollowsThePrefixAndSpaceRule) {
  const std::vector<MatchCase> cases = {
      {"Albany", "Albany", true},
      {"Alb", "Albany", true},
      {"Albany", "Alb", false},
      {"Albany 42.65 -73.76", "Albany", true},
      {"albany", "Albany", false},
      {"A", "Austin", true},
      {"", "", true},
      {"", "Albany", false},
      {"Alb\tx", "Albany", false},  // a tab is an ordinary character
      {" 0.00 0.00", "", false},    // the first character is compared even when it is a space
      {std::string("A\0b", 3), std::string("A\0bc", 4), true},  // bytes, NUL included
      {std::string("A\0b", 3), "Ab", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(NamesMatch(c.key, c.name), c.matches) << "key '" << c.key << "' name '" << c.name << "'";
  }
}

TEST(CityOrder, IsInTheOrderLoadingLastNamedTheCities) {
  Network network;
  ParseRoadLine("Boston Albany 10", network);
  ParseRoadLine("Chicago Albany 20", network);
  EXPECT_EQ(ListOrder(network), (std::vector<std::string>{"Albany", "Chicago", "Boston"}));
}

TEST(CityOrder, HubNamedFirstOnEveryLineEndsSecondBehindItsLastNeighbour) {
  Network network;
  ParseRoadLine("Hub A 30", network);
  ParseRoadLine("Hub B 10", network);
  ParseRoadLine("Hub C 20", network);
  EXPECT_EQ(ListOrder(network), (std::vector<std::string>{"C", "Hub", "B", "A"}));
  EXPECT_EQ(RoadList(*network.FindCity("Hub")),
            (std::vector<std::pair<std::string, int>>{{"B", 10}, {"C", 20}, {"A", 30}}));
}

TEST(CityOrder, FindOrAddCityMovesAPrefixMatchToTheFrontInsteadOfCreating) {
  Network network;
  network.FindOrAddCity("Albany");
  network.FindOrAddCity("Boston");
  network.FindOrAddCity("Chicago");
  City* found = network.FindOrAddCity("Alb");
  EXPECT_EQ(found->name, "Albany");
  EXPECT_EQ(network.CityCount(), 3u);
  EXPECT_EQ(ListOrder(network), (std::vector<std::string>{"Albany", "Chicago", "Boston"}));
}

TEST(CityOrder, PrefixLookupTakesTheCityNearestTheHead) {
  Network network;
  network.FindOrAddCity("Alb");  // "Albany" does not match the name "Alb", so both exist
  network.FindOrAddCity("Albany");
  network.FindOrAddCity("Boston");
  EXPECT_EQ(network.CityCount(), 3u);
  EXPECT_EQ(network.FindCity("Al")->name, "Albany");
  // "Alb" also matches Albany, which stands nearer the head, so the exact name loses to it.
  EXPECT_EQ(network.FindOrAddCity("Alb")->name, "Albany");
  EXPECT_EQ(network.FindCity("albany"), nullptr);
  EXPECT_EQ(network.FindCity("Albany 42.65 -73.76")->name, "Albany");
  EXPECT_EQ(ListOrder(network), (std::vector<std::string>{"Albany", "Boston", "Alb"}));
  network.FindCity("Alb");  // FindCity leaves the order alone
  EXPECT_EQ(ListOrder(network), (std::vector<std::string>{"Albany", "Boston", "Alb"}));
}

TEST(CityOrder, KeepsLongNamesWhole) {
  Network network;
  const std::string longName(300, 'x');
  ParseRoadLine(longName + "a " + longName + "b 5", network);
  EXPECT_EQ(network.CityCount(), 2u);
  EXPECT_NE(network.FindCity(longName + "a"), nullptr);
  EXPECT_NE(network.FindCity(longName + "b"), nullptr);
}

TEST(RoadList, EqualLengthsPutTheLaterEntryFirstAndShorterOnesBefore) {
  Network network;
  City* a = network.FindOrAddCity("A");
  City* b = network.FindOrAddCity("B");
  City* c = network.FindOrAddCity("C");
  City* d = network.FindOrAddCity("D");
  network.AddRoad(*a, *b, 40, true);
  network.AddRoad(*a, *c, 40, true);
  network.AddRoad(*a, *d, 35, true);
  EXPECT_EQ(RoadList(*a), (std::vector<std::pair<std::string, int>>{{"D", 35}, {"C", 40}, {"B", 40}}));
}

TEST(RoadList, SelfRoadIsListedTwiceOnceEachWay) {
  Network network;
  ParseRoadLine("Boston Boston 12", network);
  City* boston = network.FindCity("Boston");
  ASSERT_EQ(network.CityCount(), 1u);
  ASSERT_EQ(boston->roads.size(), 2u);
  EXPECT_NE(boston->roads[0]->forward, boston->roads[1]->forward);
}

TEST(Marks, ResetClearsEveryMarkAndColour) {
  Network network;
  ParseRoadLine("A B 5", network);
  City* a = network.FindCity("A");
  City* b = network.FindCity("B");
  a->level = 3;
  a->color = 0;
  Network::MarkTreeRoad(*a, *b);
  network.ResetMarks();
  for (const City* city : {a, b}) {
    EXPECT_EQ(city->level, -1);
    EXPECT_EQ(city->color, kGreen);
    for (const Road* road : city->roads) EXPECT_EQ(road->color, kGreen);
  }
}

TEST(Marks, MarkTreeRoadHighlightsBothEntriesOfTheShortestParallelRoad) {
  Network network;
  ParseRoadLine("A B 9", network);
  ParseRoadLine("B A 4", network);
  City* a = network.FindCity("A");
  City* b = network.FindCity("B");
  Network::MarkTreeRoad(*b, *a);
  int highlighted = 0;
  for (const City* city : {a, b}) {
    for (const Road* road : city->roads) {
      if (road->color == kHighlight) {
        ++highlighted;
        EXPECT_EQ(road->length, 4);
      }
    }
  }
  EXPECT_EQ(highlighted, 2);
  EXPECT_EQ(Network::FindRoad(*a, *b)->length, 4);
}

// A road marked while a network is built by hand keeps its colour when later roads are added, on a network
// begun by hand and on one loaded in bulk; the roads added after are green.
TEST(Marks, AddingARoadKeepsTheColoursOfTheRoadsBefore) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded in bulk" : "built by hand");
    std::unique_ptr<Network> network;
    if (loaded) {
      network = Network::FromRoads({"A", "B", "C"}, {2, 1, 0}, {{0, 1, 5}, {1, 2, 6}}, true);
    } else {
      network = std::make_unique<Network>();
      City& a = *network->FindOrAddCity("A");
      City& b = *network->FindOrAddCity("B");
      City& c = *network->FindOrAddCity("C");
      network->AddRoad(a, b, 5, true);
      network->AddRoad(b, a, 5, false);
      network->AddRoad(b, c, 6, true);  // a lone entry: its twin stands outside the lists
    }
    City& a = *network->FindCity("A");
    City& b = *network->FindCity("B");
    City& c = *network->FindCity("C");
    Network::MarkTreeRoad(a, b);
    Network::FindRoad(b, c)->color = 0x0000FF;
    Network::FindRoad(b, c)->Twin().color = 0x0000FF;
    City& d = *network->FindOrAddCity("D");
    network->AddRoad(c, d, 7, true);
    network->AddRoad(d, c, 7, false);
    network->AddRoad(a, d, 8, true);
    EXPECT_EQ(Network::FindRoad(a, b)->color, kHighlight);
    EXPECT_EQ(Network::FindRoad(b, a)->color, kHighlight);
    EXPECT_EQ(Network::FindRoad(b, c)->color, Color{0x0000FF});
    EXPECT_EQ(Network::FindRoad(b, c)->Twin().color, Color{0x0000FF});
    EXPECT_EQ(Network::FindRoad(c, d)->color, kGreen);
    EXPECT_EQ(Network::FindRoad(a, d)->color, kGreen);
  }
}

}  // namespace
}  // namespace velmar

namespace velmar {
namespace {

// The plain list the network's index stands in for: walk from the head, move what is found to the front.
class ReferenceCityList {
 public:
  std::string FindCity(const std::string& key) const {
    for (const std::string& name : names_)
      if (NamesMatch(key, name)) return name;
    return "<none>";
  }
  std::string FindOrAddCity(const std::string& key) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (NamesMatch(key, names_[i])) {
        const std::string name = names_[i];
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(i));
        names_.insert(names_.begin(), name);
        return name;
      }
    }
    names_.insert(names_.begin(), key);
    return key;
  }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

TEST(CityOrder, IndexGivesExactlyWhatWalkingTheListGives) {
  std::mt19937 random(7);
  // Short names over three letters, so that prefixes of one another abound; some keys carry coordinates.
  auto randomName = [&](int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> letter(0, 2);
    std::string name;
    for (int n = length(random); n > 0; --n) name += static_cast<char>('a' + letter(random));
    return name;
  };
  for (int round = 0; round < 20; ++round) {
    Network network;
    ReferenceCityList reference;
    for (int step = 0; step < 300; ++step) {
      const std::string key = randomName(5);
      if (random() % 3 == 0) {
        const std::string query = random() % 2 ? key + " 1.00 2.00" : key;
        const City* found = network.FindCity(query);
        ASSERT_EQ(found ? found->name : "<none>", reference.FindCity(query)) << "query " << query;
      } else {
        ASSERT_EQ(network.FindOrAddCity(key)->name, reference.FindOrAddCity(key)) << "key " << key;
      }
    }
    EXPECT_EQ(ListOrder(network), reference.Names());
  }
}

}  // namespace
}  // namespace velmar

namespace velmar {
namespace {

TEST(RoadList, FindRoadOnAHubGivesTheFirstEntryOfItsList) {
  Network network;
  City* hub = network.FindOrAddCity("Hub");
  std::vector<City*> spokes;
  for (int i = 0; i < 50; ++i) spokes.push_back(network.FindOrAddCity("S" + std::to_string(i)));
  // Two parallel roads to each spoke, the later one shorter, so the first entry is not the first added.
  for (int i = 0; i < 50; ++i) network.AddRoad(*hub, *spokes[static_cast<std::size_t>(i)], 100 + i, true);
  for (int i = 0; i < 50; ++i) network.AddRoad(*hub, *spokes[static_cast<std::size_t>(i)], 200 - i, true);
  for (int i = 0; i < 50; ++i) {
    const Road* road = Network::FindRoad(*hub, *spokes[static_cast<std::size_t>(i)]);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->length, std::min(100 + i, 200 - i));
  }
  EXPECT_EQ(Network::FindRoad(*hub, *hub), nullptr);
  network.AddRoad(*hub, *spokes[0], 1, true);  // a change to the list is seen at once
  EXPECT_EQ(Network::FindRoad(*hub, *spokes[0])->length, 1);
}

// The road between two cities found through the shorter list is the entry the plain search of a's list gives,
// on loaded networks full of parallel roads of equal lengths and roads from a city to itself, and on networks
// built by hand with lone entries (whose twins stand outside every list).
TEST(RoadList, FirstRoadBetweenIsTheEntryFindRoadGives) {
  std::mt19937 random(77);
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const testing::RandomNetwork plan = testing::MakeRandomNetwork(random, 12, 10 + 4 * trial, 3);
    testing::WindowFixture fx;
    fx.Open(plan.Mileage());
    const Network& network = *fx.logic.CurrentNetwork();
    for (const City* a : network.Cities()) {
      for (const City* b : network.Cities())
        ASSERT_EQ(network.FirstRoadBetween(*a, *b), Network::FindRoad(*a, *b));
    }
  }
  Network byHand;
  City& hub = *byHand.FindOrAddCity("Hub");
  City& leaf = *byHand.FindOrAddCity("Leaf");
  City& other = *byHand.FindOrAddCity("Other");
  byHand.AddRoad(hub, leaf, 5, true);  // lone: the leaf's list has no entry back
  byHand.AddRoad(hub, other, 5, true);
  byHand.AddRoad(other, hub, 5, false);
  byHand.AddRoad(hub, other, 3, true);  // lone, and shorter than the paired one
  for (const City* a : {&hub, &leaf, &other}) {
    for (const City* b : {&hub, &leaf, &other})
      EXPECT_EQ(byHand.FirstRoadBetween(*a, *b), Network::FindRoad(*a, *b));
  }
}

}  // namespace
}  // namespace velmar
