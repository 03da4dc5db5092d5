// Articulation points: the worked example, the start city's rule, random checks against brute force, long
// chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "algorithms/articulation_points.h"
#include "algorithms/step_view.h"
#include "tests/core/chain_network.h"
#include "tests/core/small_stack.h"
#include "tests/core/step_recorder.h"
#include "tests/core/tally_view.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::WindowFixture;

constexpr const char* kNumbering = "PREORDER DEPTH-FIRST TRAVERSAL";
constexpr const char* kLow = "LOW NODE (NO TREE EDGES BACKWARD)";
constexpr const char* kReport = "ARTICULATION POINTS";

// The single column of the result list.
std::vector<std::string> Texts(const WindowFixture& fx) {
  std::vector<std::string> texts;
  for (const auto& row : fx.Rows()) texts.push_back(row.at(0));
  return texts;
}

// The rows after the last heading.
std::vector<std::string> Reported(const WindowFixture& fx) {
  const std::vector<std::string> texts = Texts(fx);
  const auto heading = std::find(texts.begin(), texts.end(), kReport);
  if (heading == texts.end()) return {};
  return std::vector<std::string>(heading + 1, texts.end());
}

std::vector<std::string> RunArticulation(WindowFixture& fx, const std::string& start) {
  fx.window.startPicker.TypeText(start);
  fx.Run(command::kArticulationPoints);
  return Texts(fx);
}

TEST(ArticulationPoints, WorkedExampleRowForRow) {
  WindowFixture fx;
  fx.Open("X Y 5\nY Z 3\nZ X 7\nZ W 2\n");
  EXPECT_EQ(RunArticulation(fx, "X"), (std::vector<std::string>{
                                          kNumbering,
                                          "1 X",
                                          "2 Y",
                                          "3 Z",
                                          "4 W",
                                          kLow,
                                          "   4  W ( Z )    4",
                                          "   3  Z ( Y )    1",
                                          "   2  Y ( X )    1",
                                          "   1  X ( X )    1",
                                          kReport,
                                          "Z",
                                      }));
  ASSERT_EQ(fx.Titles(), (std::vector<std::string>{""}));

  const std::map<std::string, int> lows = {{"X", 1}, {"Y", 1}, {"Z", 1}, {"W", 4}};
  for (const auto& [name, low] : lows) EXPECT_EQ(fx.CityNamed(name)->level, low) << name;
  std::set<std::string> highlighted;
  for (const City* city : fx.logic.CurrentNetwork()->Cities())
    for (const Road* road : city->roads)
      if (road->color == kHighlight) highlighted.insert(road->From()->name + road->to->name);
  EXPECT_EQ(highlighted, (std::set<std::string>{"XY", "YX", "YZ", "ZY", "ZW", "WZ"}));
  // The start is its own parent: the row "1  X ( X )" above.
  EXPECT_EQ(fx.window.mapSurface.invalidations, 1 + 4);  // the Open's, then one per numbered city
  EXPECT_TRUE(fx.Messages().empty());

  // The run's own counters: the next report row and the last number given.
  ArticulationPointsRun run(fx.logic.Screen());
  run.Run();
  EXPECT_EQ(run.NextRow(), 12);
  EXPECT_EQ(run.VisitCount(), 4);
}

struct ReportCase {
  std::string name;
  std::string mileage;
  std::string start;
  std::vector<std::string> reported;
};

TEST(ArticulationPoints, ReportsTheCitiesThatSplitTheStartsPart) {
  const std::vector<ReportCase> cases = {
      {"a ring", "A B 1\nB C 1\nC D 1\nD A 1\n", "A", {}},
      {"a chain of three from one end", "A B 1\nB C 1\n", "A", {"B"}},
      {"a chain of three from the middle", "A B 1\nB C 1\n", "B", {"B"}},
      {"a start joining two cities only through itself", "L S 1\nS R 1\n", "S", {"S"}},
      {"two parallel roads to the start's only child", "S A 1\nS A 2\n", "S", {}},
      {"parallel roads to the start's only child, then on", "S A 1\nS A 2\nA B 1\n", "S", {"A"}},
      {"a road from the start to itself", "S S 1\nS A 2\nA B 1\n", "S", {"A"}},
      {"a road from a middle city to itself", "A B 1\nB B 1\nB C 1\n", "A", {"B"}},
      {"parallel roads around a middle city", "A B 1\nA B 2\nB C 1\nB C 3\n", "A", {"B"}},
      {"parallel roads closing no ring", "A B 1\nB A 2\n", "B", {}},
      // List order Z, Y, X, C, B, A: the other part's middle city Y is not the start's business.
      {"only the start's part", "A B 1\nB C 1\nX Y 1\nY Z 1\n", "A", {"B"}},
      {"points in city-list order", "A B 1\nB C 1\nC D 1\n", "A", {"C", "B"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(c.mileage);
    RunArticulation(fx, c.start);
    EXPECT_EQ(Reported(fx), c.reported);
    EXPECT_TRUE(fx.Messages().empty());
  }
}

TEST(ArticulationPoints, AStartWithoutRoads) {
  WindowFixture fx;
  auto network = std::make_unique<Network>();
  network->FindOrAddCity("Lone");
  City* other = network->FindOrAddCity("Far");
  network->AddRoad(*other, *network->FindOrAddCity("Away"), 3, true);
  fx.logic.UseNetwork(std::move(network));
  EXPECT_EQ(RunArticulation(fx, "Lone"),
            (std::vector<std::string>{kNumbering, "1 Lone", kLow, "   1  Lone ( Lone )    1", kReport}));
  EXPECT_EQ(fx.CityNamed("Far")->level, -1);  // not reached: no low value drawn
}

TEST(ArticulationPoints, AStartTextNamingNoCityWarnsAndKeepsTheList) {
  WindowFixture fx;
  fx.Open("A B 1\nB C 1\n");
  const std::vector<std::string> before = RunArticulation(fx, "A");
  EXPECT_EQ(RunArticulation(fx, "Q"), before);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{""}));
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{std::string(kNoSuchCity)}));
}

TEST(ArticulationPoints, WithoutANetworkWarns) {
  WindowFixture fx;
  fx.Run(command::kArticulationPoints);
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{std::string(kNoSuchCity)}));
}

// Run on a thread with a small stack: numbering or low passes that recursed once per city would crash there.
TEST(ArticulationPoints, ALongChainNeedsNoDeepCallStack) {
  constexpr int kCities = 20000;  // deep enough to overflow the small stack if walked recursively
  const auto name = [](int i) { return testing::NumberedName('C', i); };
  const std::unique_ptr<Network> chain = testing::ChainNetwork(kCities);
  testing::TallyView view(*chain, name(0));
  testing::RunOnSmallStack([&] { ArticulationPointsRun(view).Run(); });
  const auto text = [&](int row) { return view.rows.at(static_cast<std::size_t>(row)).at(0); };
  ASSERT_EQ(view.rows.size(), static_cast<std::size_t>(3 + kCities + kCities + (kCities - 2)));
  EXPECT_EQ(text(kCities), std::to_string(kCities) + " " + name(kCities - 1));
  EXPECT_EQ(text(kCities + 2), "20000  C019999 ( C019998 ) 20000");  // the deepest visit ends first
  EXPECT_EQ(text(2 * kCities + 1), "   1  C000000 ( C000000 )    1");
  EXPECT_EQ(text(2 * kCities + 2), kReport);
  std::vector<std::string> reported;  // every city but the two ends
  for (std::size_t row = 2 * kCities + 3; row < view.rows.size(); ++row)
    reported.push_back(view.rows[row][0]);
  std::sort(reported.begin(), reported.end());
  ASSERT_EQ(reported.size(), static_cast<std::size_t>(kCities - 2));
  EXPECT_EQ(reported.front(), name(1));
  EXPECT_EQ(reported.back(), name(kCities - 2));
  EXPECT_EQ(std::adjacent_find(reported.begin(), reported.end()), reported.end());
  EXPECT_EQ(testing::HighlightedEntries(chain.get()), 2 * (kCities - 1));  // the numbering's tree
}

// The numbering and low rows as the passes give them when written as recursion, for small networks.
struct ReferenceWalk {
  std::vector<std::string> numbering;
  std::vector<std::string> lows;
  std::map<const City*, const City*> parent;  // of every numbered city but the start
  std::map<const City*, int> number;
  std::map<const City*, int> low;
};

std::string Width4(long long value) {
  std::string text = std::to_string(value);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text;
}

ReferenceWalk Reference(const City& start) {
  ReferenceWalk walk;
  std::map<const City*, int>& number = walk.number;
  std::map<const City*, int>& low = walk.low;
  int counter = 0;
  std::function<void(const City&)> numberFrom = [&](const City& city) {
    number[&city] = ++counter;
    walk.numbering.push_back(std::to_string(counter) + " " + city.name);
    for (const Road* road : city.roads)
      if (!number.count(road->to)) {
        walk.parent[road->to] = &city;
        numberFrom(*road->to);
      }
  };
  numberFrom(start);
  std::set<const City*> seen;
  std::function<void(const City&, const City&)> lowFrom = [&](const City& city, const City& parent) {
    seen.insert(&city);
    for (const Road* road : city.roads)
      if (!seen.count(road->to)) lowFrom(*road->to, city);
    int least = number[&city];
    for (const Road* road : city.roads) {
      const City* w = road->to;
      if (number[w] > number[&city]) {
        least = std::min(least, low[w]);
      } else if (w != &parent) {
        least = std::min(least, number[w]);
      }
    }
    low[&city] = least;
    walk.lows.push_back(Width4(number[&city]) + "  " + city.name + " ( " + parent.name + " ) " +
                        Width4(least));
  };
  lowFrom(start, start);
  return walk;
}

// The cities of the start's part, in list order, whose removal leaves the rest of the part in pieces.
std::vector<std::string> CutCities(const Network& network, const City& start) {
  auto reachable = [&](const City* removed, const City& from) {
    std::set<const City*> seen{&from};
    std::vector<const City*> todo{&from};
    while (!todo.empty()) {
      const City* city = todo.back();
      todo.pop_back();
      for (const Road* road : city->roads)
        if (road->to != removed && seen.insert(road->to).second) todo.push_back(road->to);
    }
    return seen;
  };
  const std::set<const City*> part = reachable(nullptr, start);
  std::vector<std::string> cut;
  for (const City* city : network.Cities()) {
    if (!part.count(city) || part.size() < 3) continue;
    const City* other = city == &start ? nullptr : &start;
    if (other == nullptr) {
      for (const City* c : part)
        if (c != city) {
          other = c;
          break;
        }
    }
    if (reachable(city, *other).size() < part.size() - 1) cut.push_back(city->name);
  }
  return cut;
}

class RandomArticulationNetworks : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomArticulationNetworks, ListExactlyTheCutCitiesInRecursiveOrder) {
  std::mt19937 random(GetParam());
  const int cityCount = std::uniform_int_distribution<int>(1, 25)(random);
  const int roadCount = std::uniform_int_distribution<int>(0, cityCount + cityCount / 2)(random);
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  auto name = [](int i) { return "C" + std::string(i < 10 ? "0" : "") + std::to_string(i); };
  std::string mileage = name(0) + " " + name(anyCity(random)) + " 4\n";
  for (int r = 0; r < roadCount; ++r) {
    const int a = anyCity(random);
    const int b = random() % 8 == 0 ? a : anyCity(random);
    const std::string line = name(a) + " " + name(b) + " " + std::to_string(random() % 9) + "\n";
    mileage += line;
    if (random() % 6 == 0) mileage += line;  // a parallel road
  }
  WindowFixture fx;
  fx.Open(mileage);
  const Network& network = *fx.logic.CurrentNetwork();
  const City& start =
      *network.Cities()[std::uniform_int_distribution<std::size_t>(0, network.CityCount() - 1)(random)];
  const std::vector<std::string> texts = RunArticulation(fx, start.name);

  const ReferenceWalk walk = Reference(start);
  std::vector<std::string> expected{kNumbering};
  expected.insert(expected.end(), walk.numbering.begin(), walk.numbering.end());
  expected.push_back(kLow);
  expected.insert(expected.end(), walk.lows.begin(), walk.lows.end());
  expected.push_back(kReport);
  const std::vector<std::string> cut = CutCities(network, start);
  expected.insert(expected.end(), cut.begin(), cut.end());
  EXPECT_EQ(texts, expected) << mileage;

  // The tree roads, and only they, are highlighted on both sides.
  std::size_t highlighted = 0;
  for (const City* city : network.Cities()) {
    for (const Road* road : city->roads) highlighted += road->color == kHighlight;
    if (const auto parent = walk.parent.find(city); parent != walk.parent.end()) {
      EXPECT_EQ(Network::FindRoad(*city, *parent->second)->color, kHighlight);
      EXPECT_EQ(Network::FindRoad(*parent->second, *city)->color, kHighlight);
    }
  }
  EXPECT_EQ(highlighted, 2 * (walk.numbering.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomArticulationNetworks, ::testing::Range(1u, 121u));

// The test as the rule reads, on the reference walk's numbers: a city other than the start splits when one of
// its children's low values does not reach above it, the start when it has two children; in list order.
std::vector<std::string> SplittingCities(const Network& network, const City& start,
                                         const ReferenceWalk& walk) {
  std::map<const City*, std::vector<const City*>> children;
  for (const auto& [child, parent] : walk.parent) children[parent].push_back(child);
  std::vector<std::string> cities;
  for (const City* city : network.Cities()) {
    const std::vector<const City*>& below = children[city];
    const bool splits =
        city == &start ? below.size() >= 2 : std::any_of(below.begin(), below.end(), [&](const City* child) {
          return walk.low.at(child) >= walk.number.at(city);
        });
    if (splits) cities.push_back(city->name);
  }
  return cities;
}

// Networks built one road entry at a time may hold entries without a twin, so a city's list can lead to a
// city whose list does not lead back, and the walk meets cities numbered in visits already ended. Cities
// named after a load stand in records apart from the loaded ones.
TEST(ArticulationPoints, NetworksBuiltEntryByEntryFollowTheRulesAsWritten) {
  struct BuiltCase {
    const char* name;
    int loaded;  // cities of a loaded random tree, every road both ways
    int named;   // cities named after it, joined by entries that are often one way
    int entries;
  };
  const std::vector<BuiltCase> cases = {
      {"by hand only", 0, 12, 30},
      {"named after a load, records apart", 4090, 40, 120},
  };
  std::mt19937 random(5);
  for (const BuiltCase& c : cases) {
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE(std::string(c.name) + ", trial " + std::to_string(trial));
      std::string mileage;
      for (int i = 1; i < c.loaded; ++i) {
        const int parent = std::uniform_int_distribution<int>(std::max(0, i - 40), i - 1)(random);
        mileage += testing::NumberedName('L', parent) + " " + testing::NumberedName('L', i) + " " +
                   std::to_string(random() % 5) + "\n";
      }
      std::unique_ptr<Network> network =
          c.loaded > 0 ? BuildRoadNetwork(mileage) : std::make_unique<Network>();
      std::vector<City*> cities(network->Cities().begin(), network->Cities().end());
      for (int i = 0; i < c.named; ++i)
        cities.push_back(network->FindOrAddCity(testing::NumberedName('B', i)));
      std::uniform_int_distribution<int> anyCity(0, static_cast<int>(cities.size()) - 1);
      for (int r = 0; r < c.entries; ++r) {
        // Mostly from or to a city named by hand, so that the hand-made cities join the rest.
        City& a = *cities[cities.size() - 1 - static_cast<std::size_t>(random() % c.named)];
        City& b = *cities[static_cast<std::size_t>(anyCity(random))];
        const int length = static_cast<int>(random() % 5);
        network->AddRoad(a, b, length, true);
        if (random() % 3 != 0) network->AddRoad(b, a, length, false);
      }
      Network& built = *network;
      const City& start = *cities[static_cast<std::size_t>(anyCity(random))];
      testing::TallyView view(built, start.name);
      ArticulationPointsRun(view).Run();
      std::vector<std::string> texts;
      for (const auto& row : view.rows) texts.push_back(row.at(0));

      // The recursive reference goes as deep as the walk: a stack that holds it even under the sanitizers.
      ReferenceWalk walk;
      testing::RunOnSmallStack([&] { walk = Reference(start); }, std::size_t{512} << 20);
      std::vector<std::string> expected{kNumbering};
      expected.insert(expected.end(), walk.numbering.begin(), walk.numbering.end());
      expected.push_back(kLow);
      expected.insert(expected.end(), walk.lows.begin(), walk.lows.end());
      expected.push_back(kReport);
      const std::vector<std::string> splitting = SplittingCities(built, start, walk);
      expected.insert(expected.end(), splitting.begin(), splitting.end());
      EXPECT_EQ(texts, expected);
      for (const auto& [city, low] : walk.low) EXPECT_EQ(city->level, low) << city->name;
    }
  }
}

}  // namespace
}  // namespace velmar
