// The columns every command gives the result list: titles, alignments and widths in pixels, in one table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using platform::Alignment;
using testing::WindowFixture;

// Runs one command per case on a fresh window fixture and compares the columns the result list
// then holds with a table of expected ones. Each table entry pairs a command with its columns from
// left to right, and the parameterized test body receives one entry at a time. The network is
// opened and both pickers filled before the command runs, since the list is read only after it.
// Rows are not looked at, so a change to what a command computes does not fail these tests, while
// a changed title, alignment or width does.
struct Column {
  std::string title;
  Alignment alignment;  // as shown: column 0 is always shown left-aligned
  int width;
};

// The name serves twice, as the printed value and as the end of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores.
struct ColumnsCase {
  const char* name;
  CommandId command;
  std::vector<Column> columns;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColumnsCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ColumnsCase& c, std::ostream* out) {
  *out << c.name;
}

class ResultColumns : public ::testing::TestWithParam<ColumnsCase> {};

// One body serves all cases, so what it sets up must suit each command in the table, whichever
// inputs that command reads.
TEST_P(ResultColumns, AreSetUpAsTheCommandShowsThem) {
  const ColumnsCase& c = GetParam();
  WindowFixture fx;
  // Three cities joined in a triangle, and both X and Y, typed into the pickers below, are among
  // them.
  fx.Open("X Y 5\nX Z 7\nY Z 3\n");
  fx.window.startPicker.TypeText("X");
  fx.window.destinationPicker.TypeText("Y");
  fx.Run(c.command);
  const auto& list = fx.window.resultList;
  // This must stop the test on a mismatch: the loop runs to the list's own count and indexes the
  // expected columns with it, so a list of four against an expected three would read past the
  // vector's end.
  ASSERT_EQ(list.ColumnCount(), static_cast<int>(c.columns.size()));
  for (int i = 0; i < list.ColumnCount(); ++i) {
    const Column& expected = c.columns[i];
    // A wrong title is reported by its index, the later checks by the expected title, which is
    // empty for ArticulationPoints.
    EXPECT_EQ(list.ColumnTitle(i), expected.title) << i;
    EXPECT_EQ(list.ColumnAlignment(i), expected.alignment) << expected.title;
    EXPECT_EQ(list.ColumnWidth(i), expected.width) << expected.title;
  }
}

// The closing lambda replaces the default numeric suffix, so the Kruskal case runs as
// EveryCommand/ResultColumns.AreSetUpAsTheCommandShowsThem/Kruskal and can be filtered by that
// name. A new command needs only a new entry here, with its first column given as Left.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ResultColumns,
    ::testing::Values(
        ColumnsCase{"ListRoadsAll",
                    command::kListRoadsAll,
                    {{"Source", Alignment::Left, 90},
                     {"Destination", Alignment::Left, 90},
                     {"Mileage", Alignment::Right, 65}}},
        ColumnsCase{"ListRoadsFromStartCity",
                    command::kListRoadsFromStartCity,
                    {{"Destination", Alignment::Left, 100},
                     {"Mileage", Alignment::Right, 65},
                     {"Direction", Alignment::Left, 65}}},
        ColumnsCase{"DepthFirstPreorder",
                    command::kDepthFirstPreorder,
                    {{"Count", Alignment::Left, 40},
                     {"City", Alignment::Left, 90},
                     {"From", Alignment::Left, 95},
                     {"Level", Alignment::Right, 40}}},
        ColumnsCase{"DepthFirstPostorder",
                    command::kDepthFirstPostorder,
                    {{"Count", Alignment::Left, 40},
                     {"City", Alignment::Left, 90},
                     {"From", Alignment::Left, 95},
                     {"Level", Alignment::Right, 40}}},
        ColumnsCase{"BreadthFirst",
                    command::kBreadthFirst,
                    {{"City", Alignment::Left, 110},
                     {"From", Alignment::Left, 110},
                     {"Level", Alignment::Right, 40}}},
        ColumnsCase{
            "Kruskal",
            command::kKruskal,
            {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}}},
        ColumnsCase{
            "Prim",
            command::kPrim,
            {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}}},
        ColumnsCase{"Dijkstra",
                    command::kDijkstra,
                    {{"City", Alignment::Left, 95}, {"Distance", Alignment::Right, 70}}},
        ColumnsCase{
            "AStar", command::kAStar, {{"City", Alignment::Left, 95}, {"Distance", Alignment::Right, 70}}},
        ColumnsCase{"BidirectionalDijkstra",
                    command::kBidirectionalDijkstra,
                    {{"City", Alignment::Left, 95}, {"Distance", Alignment::Right, 70}}},
        ColumnsCase{"BellmanFord",
                    command::kBellmanFord,
                    {{"City", Alignment::Left, 95}, {"Distance", Alignment::Right, 70}}},
        ColumnsCase{"TopologicalSort",
                    command::kTopologicalSort,
                    {{"Course", Alignment::Left, 120}, {"Required for", Alignment::Left, 120}}},
        ColumnsCase{"ArticulationPoints", command::kArticulationPoints, {{"", Alignment::Left, 250}}},
        ColumnsCase{"Bridges",
                    command::kBridges,
                    {{"Count", Alignment::Left, 40},
                     {"City", Alignment::Left, 90},
                     {"From", Alignment::Left, 95},
                     {"Low", Alignment::Right, 40},
                     {"Bridge", Alignment::Left, 50}}},
        ColumnsCase{"StrongComponents",
                    command::kStrongComponents,
                    {{"Component", Alignment::Left, 70}, {"City", Alignment::Left, 110}}},
        ColumnsCase{"ConnectedParts",
                    command::kConnectedParts,
                    {{"Part", Alignment::Left, 40},
                     {"City", Alignment::Left, 110},
                     {"Cities", Alignment::Right, 60}}},
        ColumnsCase{"Boruvka",
                    command::kBoruvka,
                    {{"Round", Alignment::Left, 45},
                     {"From", Alignment::Left, 90},
                     {"To", Alignment::Left, 95},
                     {"Length", Alignment::Right, 60}}}),
    [](const ::testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmar
