// The answer Show the answer marks: worked out again for the last command from its start, whatever step is
// shown, and worked out anew when the command, the start or the network changes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_answer.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::WindowFixture;

std::set<std::string> Names(const Network& network, const std::vector<std::uint32_t>& ids) {
  std::set<std::string> names;
  for (const std::uint32_t id : ids) names.insert(network.CityById(id)->name);
  return names;
}

std::set<std::string> Roads(const Network& network, const AnswerMarks& answer) {
  std::set<std::string> roads;
  for (const auto& [a, b] : answer.thickRoads)
    roads.insert(network.CityById(a)->name + "-" + network.CityById(b)->name);
  return roads;
}

// A ring A-B-C with a tail C-D-E: C and D are cut cities, C-D and D-E bridges.
constexpr const char* kTail = "A B 1\nB C 1\nC A 1\nC D 1\nD E 1\n";

TEST(CommandAnswer, EachCommandsMarks) {
  WindowFixture fx;
  fx.Open(kTail);
  Network& network = *fx.logic.CurrentNetwork();
  const AnswerMarks cut = AnswerOf(command::kArticulationPoints, network, "A");
  EXPECT_EQ(Names(network, cut.ringedCities), (std::set<std::string>{"C", "D"}));
  EXPECT_TRUE(cut.thickRoads.empty());
  const AnswerMarks bridges = AnswerOf(command::kBridges, network, "E");
  EXPECT_EQ(Roads(network, bridges), (std::set<std::string>{"C-D", "D-E"}));  // as the file wrote them
  EXPECT_TRUE(bridges.ringedCities.empty());
  EXPECT_EQ(AnswerOf(command::kStrongComponents, network, "").groups, AnswerMarks::Groups::kComponents);
  EXPECT_EQ(AnswerOf(command::kConnectedParts, network, "").groups, AnswerMarks::Groups::kParts);
  EXPECT_TRUE(AnswerOf(command::kKruskal, network, "A").Empty());
  EXPECT_TRUE(AnswerOf(command::kBridges, network, "Nowhere").Empty());
  // Working it out changes no mark the map draws.
  for (const City* city : network.Cities()) EXPECT_EQ(city->level, -1);
}

TEST(CommandAnswer, TheLastCommandsAnswerFollowsTheWindow) {
  WindowFixture fx;
  const auto source = LastAnswerSource(fx.logic);
  EXPECT_EQ(source(), nullptr);  // nothing loaded
  fx.Open(kTail);
  fx.window.startPicker.TypeText("A");
  fx.Run(command::kArticulationPoints);
  const Network& network = *fx.logic.CurrentNetwork();
  ASSERT_NE(source(), nullptr);
  EXPECT_EQ(Names(network, source()->ringedCities), (std::set<std::string>{"C", "D"}));
  fx.Run(command::kBridges);
  EXPECT_TRUE(source()->ringedCities.empty());
  EXPECT_EQ(Roads(network, *source()), (std::set<std::string>{"C-D", "D-E"}));
  // Another network, and a start in another part.
  fx.Open("P Q 1\nQ R 1\nR P 1\nX Y 1\n");
  fx.window.startPicker.TypeText("X");
  fx.Run(command::kBridges);
  EXPECT_EQ(Roads(*fx.logic.CurrentNetwork(), *source()), (std::set<std::string>{"X-Y"}));
  fx.window.startPicker.TypeText("P");
  fx.Run(command::kBridges);
  EXPECT_TRUE(source()->Empty());
}

}  // namespace
}  // namespace velmar
