// List Roads > All and > From Start City: their columns, rows, row order and what they leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/core/plain_road_heap.h"
#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::Table;
using testing::WindowFixture;

std::string ShortMap() {
  return std::string(VELMAR_TEST_DATA) + "/short.aaa";
}

TEST(ListRoadsAll, ListsEveryRoadOnceFromItsFirstNamedCityShortestFirst) {
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  fx.Run(command::kListRoadsAll);
  const Table expected = {
      {"Concord", "Manchester", "18 miles"},    {"Springfield", "Hartford", "26 miles"},
      {"Albany", "Pittsfield", "38 miles"},     {"Hartford", "New_Haven", "40 miles"},
      {"Worcester", "Providence", "43 miles"},  {"Boston", "Worcester", "47 miles"},
      {"Boston", "Providence", "50 miles"},     {"Springfield", "Pittsfield", "52 miles"},
      {"Worcester", "Springfield", "52 miles"}, {"Manchester", "Boston", "53 miles"},
      {"Portland", "Concord", "88 miles"},      {"Providence", "New_Haven", "103 miles"},
      {"Portland", "Boston", "107 miles"},      {"Burlington", "Albany", "160 miles"},
  };
  EXPECT_EQ(fx.Rows(), expected);
  EXPECT_EQ(fx.logic.CurrentRun(), nullptr);  // the run and its road heap end with the command
}

TEST(ListRoadsAll, EqualLengthRoadsComeInTheOrderTheHeapGivesThemUp) {
  // The forward entries are collected in list order, the newest city first (the D road, C, B, A), and leave
  // the heap as its tie rules say: of four equal roads, the fourth inserted, the third, the first, the
  // second.
  WindowFixture fx;
  fx.Open("Aa Ab 5\nBa Bb 5\nCa Cb 5\nDa Db 5\n");
  fx.Run(command::kListRoadsAll);
  EXPECT_EQ(fx.Rows(), (Table{{"Aa", "Ab", "5 miles"},
                              {"Ba", "Bb", "5 miles"},
                              {"Da", "Db", "5 miles"},
                              {"Ca", "Cb", "5 miles"}}));
}

TEST(ListRoadsAll, ListsEveryRoadOfANetworkWithMoreThanAThousandRoads) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> city(0, 199);
  std::uniform_int_distribution<int> length(1, 60);
  std::string mileage;
  Table expected;
  for (int i = 0; i < 1500; ++i) {
    char a[8], b[8];
    std::snprintf(a, sizeof a, "K%03d", city(random));
    std::snprintf(b, sizeof b, "K%03d", city(random));
    const int l = length(random);
    mileage += std::string(a) + " " + b + " " + std::to_string(l) + "\n";
    expected.push_back({a, b, std::to_string(l) + " miles"});
  }
  WindowFixture fx;
  fx.Open(mileage);
  fx.Run(command::kListRoadsAll);
  const Table first = fx.Rows();
  ASSERT_EQ(first.size(), 1500u);
  for (std::size_t r = 1; r < first.size(); ++r)
    EXPECT_LE(std::stoi(first[r - 1][2]), std::stoi(first[r][2])) << "row " << r;
  Table sorted = first;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);

  fx.Run(command::kListRoadsAll);
  EXPECT_EQ(fx.Rows(), first);
}

// Random networks with few lengths, so that nearly every road ties with many others, parallel roads and
// roads from a city to itself among them: the rows are the forward entries, taken city by city in list order
// and then in road-list order, in the order the plain heap gives them up.
TEST(ListRoadsAll, RowsComeInThePlainHeapsOrderOnNetworksFullOfTies) {
  std::mt19937 random(23);
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int cities = 5 + trial * 9;
    const int lengths = 1 + trial % 4;
    std::string mileage;
    for (int r = 0; r < 3 * cities + trial * 40; ++r) {
      const int a = static_cast<int>(random() % cities);
      const int b = random() % 10 == 0 ? a : static_cast<int>(random() % cities);
      mileage += "R" + std::to_string(a) + " R" + std::to_string(b) + " " +
                 std::to_string(static_cast<int>(random() % lengths) - 1) + "\n";
    }
    WindowFixture fx;
    fx.Open(mileage);
    std::vector<const Road*> entries;
    std::vector<std::int32_t> entryLengths;
    for (const City* city : fx.logic.CurrentNetwork()->Cities()) {
      for (const Road* road : city->roads) {
        if (!road->forward) continue;
        entries.push_back(road);
        entryLengths.push_back(road->length);
      }
    }
    Table expected;
    for (const std::size_t k : testing::PlainRoadHeap::LeaveOrder(entryLengths)) {
      expected.push_back(
          {entries[k]->From()->name, entries[k]->to->name, std::to_string(entries[k]->length) + " miles"});
    }
    fx.Run(command::kListRoadsAll);
    EXPECT_EQ(fx.Rows(), expected);
  }
}

TEST(ListRoadsAll, WithNoNetworkShowsTheColumnsAndNoRow) {
  WindowFixture fx;
  fx.Run(command::kOpen);  // the Open dialog is cancelled: no network
  ASSERT_EQ(fx.logic.CurrentNetwork(), nullptr);
  fx.Run(command::kListRoadsAll);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Source", "Destination", "Mileage"}));
  EXPECT_TRUE(fx.Rows().empty());
}

struct FromCase {
  std::string startText;
  Table rows;
};

TEST(ListRoadsFromStartCity, ListsTheCityThenItsRoadListWithEachEntrysDirection) {
  const std::vector<FromCase> cases = {
      {"Springfield 42.10 -72.59",  // a start picker entry
       {{"Springfield", "0", "Source"},
        {"Hartford", "26 miles", "forward"},
        {"Pittsfield", "52 miles", "forward"},
        {"Worcester", "52 miles", "backward"}}},
      {"Burl", {{"Burlington", "0", "Source"}, {"Albany", "160 miles", "forward"}}},
      {"New_Haven",
       {{"New_Haven", "0", "Source"},
        {"Hartford", "40 miles", "backward"},
        {"Providence", "103 miles", "backward"}}},
  };
  for (const FromCase& c : cases) {
    WindowFixture fx;
    fx.OpenPath(ShortMap());
    fx.window.startPicker.TypeText(c.startText);
    fx.Run(command::kListRoadsFromStartCity);
    EXPECT_EQ(fx.Rows(), c.rows) << c.startText;
  }
}

TEST(ListRoadsFromStartCity, CityWithoutRoadsGivesItsOwnRowOnly) {
  WindowFixture fx;
  fx.Open("Aa Ab 5\n");
  fx.logic.CurrentNetwork()->FindOrAddCity("Lone");  // no line of a mileage file makes a city without a road
  fx.window.startPicker.TypeText("Lone");
  fx.Run(command::kListRoadsFromStartCity);
  EXPECT_EQ(fx.Rows(), (Table{{"Lone", "0", "Source"}}));
}

TEST(ListRoadsFromStartCity, ReplacesTheColumnsOfAFourColumnList) {
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  fx.Run(command::kDepthFirstPreorder);
  ASSERT_EQ(fx.Titles().size(), 4u);
  fx.Run(command::kListRoadsFromStartCity);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Destination", "Mileage", "Direction"}));
  EXPECT_EQ(fx.Rows().size(), 3u);  // Albany and its two roads
}

TEST(ListRoadsFromStartCity, UnknownCityShowsTheMessageAndLeavesTheList) {
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  fx.Run(command::kListRoadsAll);
  const Table before = fx.Rows();
  const std::vector<std::string> titlesBefore = fx.Titles();
  for (const std::string text : {"albany", "Nowhere", ""}) {
    fx.window.startPicker.TypeText(text);
    fx.Run(command::kListRoadsFromStartCity);
    EXPECT_EQ(fx.Rows(), before) << text;
    EXPECT_EQ(fx.Titles(), titlesBefore);
  }
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>(3, "NO SUCH NODE IN LIST OF CITIES")));
}

TEST(ListRoads, LeaveTheMarksColoursAndMapOfTheCommandBefore) {
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  fx.Run(command::kBreadthFirst);
  const auto highlighted = testing::HighlightedRoads(fx.logic.CurrentNetwork());
  const auto levels = testing::Levels(fx.logic.CurrentNetwork());
  ASSERT_FALSE(highlighted.empty());
  const int invalidations = fx.window.mapSurface.invalidations;
  const int waits = fx.window.pauseHost.waits;
  fx.Run(command::kListRoadsAll);
  fx.Run(command::kListRoadsFromStartCity);
  EXPECT_EQ(testing::HighlightedRoads(fx.logic.CurrentNetwork()), highlighted);
  EXPECT_EQ(testing::Levels(fx.logic.CurrentNetwork()), levels);
  EXPECT_EQ(fx.window.mapSurface.invalidations, invalidations);
  EXPECT_EQ(fx.window.mapSurface.updates, 0);
  EXPECT_EQ(fx.window.pauseHost.waits, waits);
}

}  // namespace
}  // namespace velmar
