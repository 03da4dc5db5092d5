// Borůvka: a round per step, how ties go, and the same total as Kruskal's on random networks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algorithms/boruvka.h"
#include "tests/core/random_mileage.h"
#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::StepRecorder;
using testing::Table;
using testing::WindowFixture;

// The sum of a spanning-tree table's length column (its last), "-3 miles" read as -3.
long long TotalOf(const Table& rows) {
  long long total = 0;
  for (const auto& row : rows) total += std::stoll(row.back());
  return total;
}

TEST(Boruvka, EqualRoadsGoToTheOneWrittenFirst) {
  // Each city's two roads are equally short: A and B take A-B (line 1), C takes B-C (line 2); C-A is left.
  WindowFixture fx;
  fx.Open("A B 1\nB C 1\nC A 1\n");
  StepRecorder steps(fx);
  steps.Run(command::kBoruvka);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Round", "From", "To", "Length"}));
  EXPECT_EQ(fx.Rows(), (Table{{"1", "A", "B", "1 miles"}, {"1", "B", "C", "1 miles"}}));
  EXPECT_EQ(steps.Texts(), (std::vector<std::string>{"Round 1: adding 2 roads -- 2 miles"}));
  EXPECT_EQ(steps.pauses.front().highlighted, testing::HighlightedRoads(fx.logic.CurrentNetwork()));
  EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 4);
}

TEST(Boruvka, AChainJoinsInRoundsThatHalveTheTrees) {
  // A-B 1, B-C 2, C-D 1, D-E 2 ... : round 1 takes every road of length 1, round 2 the rest.
  WindowFixture fx;
  fx.Open("A B 1\nB C 5\nC D 1\nD E 5\nE F 1\n");
  StepRecorder steps(fx);
  steps.Run(command::kBoruvka);
  EXPECT_EQ(steps.Texts(), (std::vector<std::string>{"Round 1: adding 3 roads -- 3 miles",
                                                     "Round 2: adding 2 roads -- 10 miles"}));
  EXPECT_EQ(fx.Rows().size(), 5u);
}

TEST(Boruvka, WithoutANetworkShowsTheColumnsAndNoPause) {
  WindowFixture fx;
  StepRecorder steps(fx);
  steps.Run(command::kBoruvka);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Round", "From", "To", "Length"}));
  EXPECT_TRUE(fx.Rows().empty());
  EXPECT_TRUE(steps.pauses.empty());
}

class RandomBoruvkaNetworks : public ::testing::TestWithParam<unsigned> {};

// Parallel roads, self-roads, lengths below zero and several parts: the forest has Kruskal's total and as
// many roads, in no more rounds than halving the trees each time allows.
TEST_P(RandomBoruvkaNetworks, GivesKruskalsTotal) {
  const std::string mileage = testing::RandomMileage(GetParam());
  WindowFixture fx;
  fx.Open(mileage);
  fx.Run(command::kKruskal);
  const Table kruskal = fx.Rows();
  BoruvkaRun run(fx.logic.Screen());
  run.Run();
  const Table boruvka = fx.Rows();
  EXPECT_EQ(boruvka.size(), kruskal.size()) << mileage;
  EXPECT_EQ(TotalOf(boruvka), TotalOf(kruskal)) << mileage;
  EXPECT_EQ(run.Total(), TotalOf(kruskal));
  std::size_t cities = fx.logic.CurrentNetwork()->CityCount();
  int rounds = 0;
  while (cities > 1) {
    cities = (cities + 1) / 2;
    ++rounds;
  }
  EXPECT_LE(run.Rounds(), rounds);
  EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), static_cast<int>(2 * kruskal.size()));
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomBoruvkaNetworks, ::testing::Range(1u, 121u));

}  // namespace
}  // namespace velmar
