// The three walks from the start city: rows, pauses, highlights and levels step by step, and their limits.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algorithms/breadth_first.h"
#include "algorithms/depth_first_postorder.h"
#include "algorithms/depth_first_preorder.h"
#include "algorithms/walk_stack.h"
#include "tests/core/chain_network.h"
#include "tests/core/network_text.h"
#include "tests/core/small_stack.h"
#include "tests/core/step_recorder.h"
#include "tests/core/tally_view.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::StepRecorder;
using testing::Table;
using testing::WindowFixture;

using Names = std::vector<std::string>;

// Runs the preorder, postorder and breadth-first walks in two ways: as window commands, with
// StepRecorder noting the state at each pause, and directly on a network through TallyView, for a
// very deep chain and for the work data a run keeps. The expected results are written out by hand
// or come from a plain recursion or queue in the test itself. Those follow the road lists of the
// loaded records, because the order of the roads decides the order of the visits. The last test
// uses the walks' stack alone.
const std::string kTriangle = "X Y 5\nX Z 7\nY Z 3\n";  // road lists X: Y Z; Y: Z X; Z: Y X

// What can be seen while the run waits at one pause. Levels are written as "name:level", and a
// city without a level is left out.
struct ExpectedPause {
  std::string text;
  Names highlighted;
  Names levels;
};

// Each walk reports one row and one pause per city, so both lists have the same length.
// Depth-first rows hold number, city, parent and level; breadth-first rows have no number.
struct WalkCase {
  const char* name;
  CommandId command;
  Table rows;
  std::vector<ExpectedPause> pauses;
};

TEST(Traversals, WorkedExampleRowForRowAndPauseForPause) {
  const std::vector<WalkCase> cases = {
      {"preorder",
       command::kDepthFirstPreorder,
       {{"1", "X", "X", "0"}, {"2", "Y", "X", "1"}, {"3", "Z", "Y", "2"}},
       {{"Visited X from X", {}, {"X:0"}},
        {"Visited Y from X", {"X-Y"}, {"X:0", "Y:1"}},
        {"Visited Z from Y", {"X-Y", "Y-Z"}, {"X:0", "Y:1", "Z:2"}}}},
      {"postorder",
       command::kDepthFirstPostorder,
       {{"1", "Z", "Y", "2"}, {"2", "Y", "X", "1"}, {"3", "X", "X", "0"}},
       // Levels are set as visits begin, so the first pause already shows the ancestors'.
       {{"Visited Z from Y", {"Y-Z"}, {"X:0", "Y:1", "Z:2"}},
        {"Visited Y from X", {"X-Y", "Y-Z"}, {"X:0", "Y:1", "Z:2"}},
        {"Visited X from X", {"X-Y", "Y-Z"}, {"X:0", "Y:1", "Z:2"}}}},
      {"breadth-first",
       command::kBreadthFirst,
       {{"X", "X", "0"}, {"Y", "X", "1"}, {"Z", "X", "1"}},
       // A city's neighbours are marked only after its pause.
       {{"Visited X from X", {}, {"X:0"}},
        {"Visited Y from X", {"X-Y"}, {"X:0", "Y:1", "Z:1"}},
        {"Visited Z from X", {"X-Y", "X-Z"}, {"X:0", "Y:1", "Z:1"}}}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(kTriangle);
    fx.window.startPicker.TypeText("X");
    StepRecorder steps(fx);
    steps.Run(c.command);
    EXPECT_EQ(fx.Rows(), c.rows);
    // This has to end the test on a mismatch, since the loop below indexes both lists with the
    // same k.
    ASSERT_EQ(steps.pauses.size(), c.pauses.size());
    for (std::size_t k = 0; k < c.pauses.size(); ++k) {
      SCOPED_TRACE("pause " + std::to_string(k + 1));
      EXPECT_EQ(steps.pauses[k].text, c.pauses[k].text);
      // A city's row goes in before its pause, so the first pause already sees one row.
      EXPECT_EQ(steps.pauses[k].rows, k + 1);
      EXPECT_EQ(steps.pauses[k].highlighted, c.pauses[k].highlighted);
      EXPECT_EQ(steps.pauses[k].levels, c.pauses[k].levels);
      EXPECT_EQ(steps.pauses[k].invalidations, static_cast<int>(k + 1));  // one repaint request per report
    }
    // Three reports make three requests, so neither the reset at the start nor the end of the run
    // adds one.
    EXPECT_EQ(steps.InvalidationsSinceStart(), 3);
    EXPECT_EQ(steps.UpdatesSinceStart(), 0);
    EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 4);  // both entries of two roads
    EXPECT_EQ(fx.window.statusField.GetText(), c.pauses.back().text);
  }
}

TEST(Traversals, VisitNumbersAndBreadthFirstLeavesOrderAlone) {
  // Preorder numbers a city on arrival and postorder when it is left: X, Y, Z are entered in that
  // order and finished as Z, Y, X.
  const std::map<std::string, std::int32_t> preorder = {{"X", 1}, {"Y", 2}, {"Z", 3}};
  const std::map<std::string, std::int32_t> postorder = {{"X", 3}, {"Y", 2}, {"Z", 1}};
  // Breadth-first gives out no visit numbers, so the three cities share the same value.
  const std::map<std::string, std::int32_t> untouched = {{"X", 1}, {"Y", 1}, {"Z", 1}};
  WindowFixture fx;
  fx.Open(kTriangle);
  Network* network = fx.logic.CurrentNetwork();
  // All three runs share this view and network, so each one must start without relying on what the
  // one before left in the cities.
  testing::TallyView view(*network, "X");
  const auto expect = [&](const CityWork& work, const std::map<std::string, std::int32_t>& order) {
    for (const auto& [name, number] : order) {
      EXPECT_EQ(work.Order(*fx.CityNamed(name)), number) << name;
      EXPECT_TRUE(work.Visited(*fx.CityNamed(name))) << name;
    }
    EXPECT_EQ(work.Parent(*fx.CityNamed("X")), fx.CityNamed("X"));  // the start is its own parent
  };
  // The run is a named variable because its work data is read after Run() has returned.
  DepthFirstPreorderRun pre(view);
  pre.Run();
  expect(pre.Work(), preorder);
  DepthFirstPostorderRun post(view);
  post.Run();
  expect(post.Work(), postorder);
  BreadthFirstRun breadth(view);
  breadth.Run();
  expect(breadth.Work(), untouched);
}

TEST(Traversals, StartCityWithoutAnotherCityToReachGivesOneRowAndOnePause) {
  struct LoneCase {
    CommandId command;
    std::vector<std::string> row;
  };
  const std::vector<LoneCase> walks = {
      {command::kDepthFirstPreorder, {"1", "Lone", "Lone", "0"}},
      {command::kDepthFirstPostorder, {"1", "Lone", "Lone", "0"}},
      {command::kBreadthFirst, {"Lone", "Lone", "0"}},
  };
  // A road from Lone to itself must change nothing, as the city is already visited when that road
  // is looked at. Aa and Ab are there to show that cities out of reach stay out of the table.
  for (const bool selfRoad : {false, true}) {
    for (const LoneCase& walk : walks) {
      SCOPED_TRACE(selfRoad ? "only a road to itself" : "no road");
      WindowFixture fx;
      fx.Open(selfRoad ? "Aa Ab 5\nLone Lone 4\n" : "Aa Ab 5\n");
      if (!selfRoad)
        fx.logic.CurrentNetwork()->FindOrAddCity(
            "Lone");  // no line of a mileage file makes a city without roads
      fx.window.startPicker.TypeText("Lone");
      StepRecorder steps(fx);
      steps.Run(walk.command);
      EXPECT_EQ(fx.Rows(), Table{walk.row});
      EXPECT_EQ(steps.Texts(), Names{"Visited Lone from Lone"});
      // The start is its own parent, so there is no road to highlight for it.
      EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 0);
      EXPECT_EQ(testing::Levels(fx.logic.CurrentNetwork()), Names{"Lone:0"});
    }
  }
}

TEST(Traversals, UnknownStartCityShowsTheMessageKeepsTheListAndLeavesTheMarksReset) {
  for (const CommandId walk :
       {command::kDepthFirstPreorder, command::kDepthFirstPostorder, command::kBreadthFirst}) {
    WindowFixture fx;
    fx.Open(kTriangle);
    fx.window.startPicker.TypeText("X");
    // A successful run first leaves rows, titles, levels and highlights behind; the failing one
    // must keep the first two and clear the others.
    fx.Run(command::kBreadthFirst);
    const Table rows = fx.Rows();
    const Names titles = fx.Titles();
    // The counters are taken after the first run, so the checks below see only what the failing
    // command adds.
    const int waits = fx.window.pauseHost.waits;
    const int repaints = fx.window.mapSurface.invalidations;
    // The lower-case letter shows that the lookup tells cases apart: X exists, x does not.
    fx.window.startPicker.TypeText("x");
    fx.Run(walk);
    EXPECT_EQ(fx.Messages(), Names{"NO SUCH NODE IN LIST OF CITIES"});
    EXPECT_GT(fx.window.mapSurface.invalidations, repaints) << "the map shows the marks as reset";
    EXPECT_EQ(fx.Rows(), rows);
    EXPECT_EQ(fx.Titles(), titles);
    EXPECT_EQ(fx.window.pauseHost.waits, waits);
    EXPECT_TRUE(testing::Levels(fx.logic.CurrentNetwork()).empty());  // the reset came before the lookup
    EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 0);
  }
}

TEST(Traversals, WithNoNetworkShowTheMessage) {
  for (const CommandId walk :
       {command::kDepthFirstPreorder, command::kDepthFirstPostorder, command::kBreadthFirst}) {
    WindowFixture fx;
    fx.Run(walk);
    // Having no network gives the same message as a start city that is not found, and no pause.
    EXPECT_EQ(fx.Messages(), Names{"NO SUCH NODE IN LIST OF CITIES"});
    EXPECT_EQ(fx.window.pauseHost.waits, 0);
  }
}

TEST(Traversals, CitiesOfAnotherPartAreNeitherListedNorGivenALevel) {
  for (const CommandId walk :
       {command::kDepthFirstPreorder, command::kDepthFirstPostorder, command::kBreadthFirst}) {
    WindowFixture fx;
    fx.Open("Aa Ab 1\nBa Bb 1\nAb Ac 2\n");
    // Ab lies between Aa and Ac, so both are one step away in every walk and one expected list
    // serves all three. Ba and Bb form the other part.
    fx.window.startPicker.TypeText("Ab");
    fx.Run(walk);
    EXPECT_EQ(fx.Rows().size(), 3u);
    EXPECT_EQ(testing::Levels(fx.logic.CurrentNetwork()), (Names{"Aa:1", "Ab:0", "Ac:1"}));
  }
}

TEST(Traversals, ParallelRoadsHighlightTheShortestAndSelfRoadsAreNotFollowed) {
  for (const CommandId walk :
       {command::kDepthFirstPreorder, command::kDepthFirstPostorder, command::kBreadthFirst}) {
    WindowFixture fx;
    // Aa and Ab are joined by roads of 7 and 4 miles, written in opposite directions, and only the
    // 4 may be highlighted. The self roads are shorter still, so picking a road by length alone
    // would show here.
    fx.Open("Aa Ab 7\nAb Aa 4\nAa Aa 1\nAb Ab 2\n");
    fx.window.startPicker.TypeText("Aa");
    StepRecorder steps(fx);
    steps.Run(walk);
    EXPECT_EQ(fx.Rows().size(), 2u);
    EXPECT_EQ(steps.pauses.size(), 2u);
    for (const Road* road : fx.CityNamed("Aa")->roads) {
      EXPECT_EQ(road->color == kHighlight, road->to->name == "Ab" && road->length == 4) << road->length;
    }
    // Two entries are one road seen from both ends. The count also covers Ab's list, which the
    // loop above does not look at.
    EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 2);
  }
}

TEST(Traversals, RunTwiceGiveTheSameRowsAndPauses) {
  for (const CommandId walk :
       {command::kDepthFirstPreorder, command::kDepthFirstPostorder, command::kBreadthFirst}) {
    WindowFixture fx;
    fx.OpenPath(std::string(VELMAR_TEST_DATA) + "/usa.aaa");
    fx.window.startPicker.TypeText("Toledo");
    StepRecorder steps(fx);
    steps.Run(walk);
    const Table rows = fx.Rows();
    const Names texts = steps.Texts();
    EXPECT_EQ(rows.size(), fx.logic.CurrentNetwork()->CityCount());  // the sample map is connected
    // The second run starts on a network that still carries the first one's levels and highlights,
    // so equal results show that they have no influence.
    steps.Run(walk);
    EXPECT_EQ(fx.Rows(), rows);
    EXPECT_EQ(steps.Texts(), texts);
  }
}

// The walks run on the network directly, on a thread with a small stack: one that recursed once per city
// would crash there.
TEST(Traversals, DepthFirstWalksALongChainToTheEndOnASmallStack) {
  constexpr int kCities = 20000;  // deep enough to overflow the small stack if walked recursively
  const std::unique_ptr<Network> chain = testing::ChainNetwork(kCities);
  const std::string start = testing::NumberedName('C', 0);
  const std::string last = testing::NumberedName('C', kCities - 1);
  const std::string beforeLast = testing::NumberedName('C', kCities - 2);
  const std::string n = std::to_string(kCities);

  testing::TallyView pre(*chain, start);
  // The run is built and finished on the small stack, while its results lie in the view, which
  // outlives that call.
  testing::RunOnSmallStack([&] { DepthFirstPreorderRun(pre).Run(); });
  ASSERT_EQ(pre.rows.size(), static_cast<std::size_t>(kCities));
  EXPECT_EQ(pre.rows.front(), (Names{"1", start, start, "0"}));
  // City k of the chain is visited as number k + 1 at level k, so the last one is number 20000 at
  // level 19999.
  EXPECT_EQ(pre.rows.back(), (Names{n, last, beforeLast, std::to_string(kCities - 1)}));
  EXPECT_EQ(pre.pauses, kCities);
  EXPECT_EQ(pre.lastPause, "Visited " + last + " from " + beforeLast);

  testing::TallyView post(*chain, start);
  testing::RunOnSmallStack([&] { DepthFirstPostorderRun(post).Run(); });
  ASSERT_EQ(post.rows.size(), static_cast<std::size_t>(kCities));
  // In postorder a city is reported only after everything beyond it, so the far end comes first,
  // still at level 19999, and the start comes last.
  EXPECT_EQ(post.rows.front(), (Names{"1", last, beforeLast, std::to_string(kCities - 1)}));
  EXPECT_EQ(post.rows.back(), (Names{n, start, start, "0"}));
  EXPECT_EQ(post.pauses, kCities);
  // The chain has 19,999 roads with two entries each, which makes 39,998. The preorder run before
  // it highlighted the same roads, so its marks do not change the count.
  EXPECT_EQ(testing::HighlightedEntries(chain.get()), 2 * (kCities - 1));
  EXPECT_TRUE(pre.warnings.empty() && post.warnings.empty());
}

TEST(Traversals, BreadthFirstQueuesMoreThanAThousandCitiesAtOnce) {
  constexpr int kLeaves = 3000;
  WindowFixture fx;
  fx.Open(testing::StarMileage(kLeaves, 9));
  fx.window.startPicker.TypeText("Hub");
  fx.Run(command::kBreadthFirst);
  // The hub's visit puts all 3,000 leaves in the queue at once, and the hub itself is the extra
  // row.
  EXPECT_EQ(fx.window.resultList.RowCount(), kLeaves + 1);
  EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 2 * kLeaves);
  EXPECT_EQ(fx.logic.CurrentRun(), nullptr);  // the run and its queue end with the command
}

// ---- Cross-checks on random networks ----

// The depth-first rule as a recursion, on the loaded records' road lists (the networks here are small).
struct RecursiveWalk {
  // An object serves a single walk, since visited and rows are not cleared. City::index is the
  // position in visited, so it must stay below CityCount().
  explicit RecursiveWalk(const Network& network) : visited(network.CityCount(), false) {}
  // The row is added before the roads are followed, so its number is the order of arrival. Visited
  // is tested again for each road, because an earlier branch may have reached that city meanwhile.
  void Pre(const City& city, const City& parent, int depth) {
    visited[city.index] = true;
    rows.push_back({std::to_string(rows.size() + 1), city.name, parent.name, std::to_string(depth)});
    texts.push_back("Visited " + city.name + " from " + parent.name);
    for (const Road* road : city.roads)
      if (!visited[road->to->index]) Pre(*road->to, city, depth + 1);
  }
  void Post(const City& city, const City& parent, int depth) {
    // The mark is set before the roads are followed although the row comes after them; otherwise
    // two joined cities would call each other without end. In the triangle X enters Y and Y enters
    // Z, which finds nothing new and becomes row 1 at level 2.
    visited[city.index] = true;
    for (const Road* road : city.roads)
      if (!visited[road->to->index]) Post(*road->to, city, depth + 1);
    rows.push_back({std::to_string(rows.size() + 1), city.name, parent.name, std::to_string(depth)});
    texts.push_back("Visited " + city.name + " from " + parent.name);
  }
  std::vector<bool> visited;
  Table rows;
  Names texts;
};

TEST(Traversals, DepthFirstWalksFollowTheRecursiveRuleOnRandomNetworks) {
  // The fixed seed gives the same sequence of random numbers on each run, so a trial that fails
  // can be repeated.
  std::mt19937 random(2024);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const testing::RandomNetwork plan = testing::MakeRandomNetwork(random, 25, 10 + trial, 4);
    WindowFixture fx;
    fx.Open(plan.Mileage());
    // The start is taken from the first road because a city named by no road is not in the loaded
    // network.
    const std::string startName = plan.roads.front().a == plan.roads.front().b
                                      ? testing::NumberedName('R', plan.roads.front().a)
                                      : testing::NumberedName('R', plan.roads.front().b);
    fx.window.startPicker.TypeText(startName);
    const City& start = *fx.CityNamed(startName);
    StepRecorder steps(fx);

    // The recursion keeps its own visited list and changes nothing in the network, so it can go
    // before the command it is compared with.
    RecursiveWalk pre(*fx.logic.CurrentNetwork());
    pre.Pre(start, start, 0);
    steps.Run(command::kDepthFirstPreorder);
    EXPECT_EQ(fx.Rows(), pre.rows);
    EXPECT_EQ(steps.Texts(), pre.texts);

    RecursiveWalk post(*fx.logic.CurrentNetwork());
    post.Post(start, start, 0);
    steps.Run(command::kDepthFirstPostorder);
    EXPECT_EQ(fx.Rows(), post.rows);
    EXPECT_EQ(steps.Texts(), post.texts);
  }
}

TEST(Traversals, BreadthFirstLevelsAreHopCountsOnRandomNetworks) {
  std::mt19937 random(99);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const testing::RandomNetwork plan = testing::MakeRandomNetwork(random, 40, 20 + 2 * trial, 9);
    // Hop counts from the mileage lines alone.
    std::vector<std::vector<int>> next(plan.cities);
    for (const testing::PlannedRoad& r : plan.roads) {
      // Roads are entered in both directions, as the walks follow them either way. A self road
      // adds the city to its own list, where the hop count already set makes it harmless.
      next[r.a].push_back(r.b);
      next[r.b].push_back(r.a);
    }
    const int start = plan.roads.front().a;
    // Here -1 means not reached, which is also the level the network must show for such a city at
    // the end.
    std::vector<int> hops(plan.cities, -1);
    std::deque<int> pending{start};
    hops[start] = 0;
    while (!pending.empty()) {
      const int c = pending.front();
      pending.pop_front();
      for (const int n : next[c])
        if (hops[n] < 0) hops[n] = hops[c] + 1, pending.push_back(n);
    }

    WindowFixture fx;
    fx.Open(plan.Mileage());
    fx.window.startPicker.TypeText(testing::NumberedName('R', start));
    StepRecorder steps(fx);
    steps.Run(command::kBreadthFirst);
    const Table rows = fx.Rows();

    // Row for row and pause for pause the rule with a plain queue, on the loaded records' road lists.
    const City& first = *fx.CityNamed(testing::NumberedName('R', start));
    // Maps each city found so far to its parent and level. The start is entered as its own parent
    // at level 0, as in the rows.
    std::map<const City*, std::pair<const City*, int>> reached{{&first, {&first, 0}}};
    std::deque<const City*> queue{&first};
    Table plainRows;
    Names plainTexts;
    while (!queue.empty()) {
      const City* city = queue.front();
      queue.pop_front();
      const auto [from, level] = reached.at(city);
      plainRows.push_back({city->name, from->name, std::to_string(level)});
      plainTexts.push_back("Visited " + city->name + " from " + from->name);
      for (const Road* road : city->roads) {
        // One emplace both tests and marks a city: it fails if the city is already there, so the
        // first finder stays the parent and each city is queued once.
        if (reached.emplace(road->to, std::make_pair(city, level + 1)).second) queue.push_back(road->to);
      }
    }
    EXPECT_EQ(rows, plainRows);
    EXPECT_EQ(steps.Texts(), plainTexts);

    std::map<std::string, std::size_t> rowOf;
    // A row's position is the order of the visits, which the parent check below relies on.
    for (std::size_t r = 0; r < rows.size(); ++r) rowOf[rows[r][0]] = r;
    int reachable = 0;
    for (int c = 0; c < plan.cities; ++c) {
      const City* city = fx.CityNamed(testing::NumberedName('R', c));
      if (city == nullptr) continue;  // named by no road
      reachable += hops[c] >= 0;
      EXPECT_EQ(city->level, hops[c]) << city->name;
      // The start has no parent above it and an unreached city has no row, so neither can go
      // through the checks that follow.
      if (hops[c] <= 0) continue;
      // The parent is the first reported of its neighbours, one level up.
      ASSERT_TRUE(rowOf.count(city->name));
      const std::string& parent = rows[rowOf.at(city->name)][1];
      const std::size_t parentRow = rowOf.at(parent);
      EXPECT_EQ(fx.CityNamed(parent)->level, hops[c] - 1);
      // No neighbour may have been visited before the parent: with the parent in row 2, a
      // neighbour in row 0 or 1 would have found the city first. A reached city's neighbours are
      // reached too, so at() finds them all.
      for (const Road* road : city->roads) EXPECT_LE(parentRow, rowOf.at(road->to->name)) << city->name;
    }
    EXPECT_EQ(static_cast<int>(rows.size()), reachable);
    // A queue finishes one level before it starts the next, so the level never drops from row to
    // row.
    for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_LE(std::stoi(rows[r - 1][2]), std::stoi(rows[r][2]));
  }
}

// The walks' stack grows and shrinks across the edges of its chunks: the top and the entry under it must
// stay the ones pushed last, whichever chunk they lie in, and a chunk left and entered again keeps working.
TEST(Traversals, WalkStackKeepsItsTopAcrossChunkEdges) {
  WalkStack<std::size_t> stack;
  EXPECT_TRUE(stack.empty());
  constexpr std::size_t kDeep = 3 * 4096 + 17;
  for (std::size_t i = 0; i < kDeep; ++i) {
    stack.push_back(i);
    ASSERT_EQ(stack.back(), i);
    // With a single entry there is nothing below the top, hence the test for i.
    if (i > 0) ASSERT_EQ(stack.below(), i - 1);
  }
  // Down to the first chunk and up again, twice over each edge, writing through back() on the way.
  for (int round = 0; round < 2; ++round) {
    while (stack.size() > 4000) stack.pop_back();
    // Entries 0 to 3999 remain in both rounds, so a value damaged higher up does not reach this
    // point.
    ASSERT_EQ(stack.back(), 3999u);
    for (std::size_t i = 4000; i < 8200; ++i) {
      stack.push_back(0);
      // The pushed 0 is overwritten in place, so the checks that follow fail unless back() refers
      // to the stored entry itself. Going from 4,000 to 8,200 entries passes 4,096 and 8,192.
      stack.back() = i;
      ASSERT_EQ(stack.below(), i - 1);
    }
  }
  // The index is unsigned, so it is compared before it is lowered; the body sees 8199 down to 0
  // and the loop ends without wrapping round.
  for (std::size_t i = 8200; i-- > 0;) {
    ASSERT_EQ(stack.back(), i);
    stack.pop_back();
  }
  EXPECT_TRUE(stack.empty());
}

}  // namespace
}  // namespace velmar
