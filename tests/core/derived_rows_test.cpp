// The result lists a run derives instead of storing: the same rows, in the same order, as the plain listing
// the runs used to write row by row, read in order or anywhere; the step record and the lists keep the
// source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algorithms/city_names.h"
#include "algorithms/length_text.h"
#include "algorithms/path_rows.h"
#include "app/step_record.h"
#include "platform/headless/headless_list_view.h"
#include "random_mileage.h"
#include "window_fixture.h"

namespace velmar {
namespace {

using testing::WindowFixture;
using Rows = std::vector<std::vector<std::string>>;

// The listing as Dijkstra wrote it row by row: the last listed city's path first, each path from the start
// down, each city with its distance.
Rows PlainPathListing(const Network& network, const std::vector<std::uint32_t>& parent,
                      const std::vector<Distance>& distance, const std::vector<std::uint32_t>& listed) {
  Rows rows;
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    std::vector<std::uint32_t> path;
    for (std::uint32_t at = *it; at != PathRows::kNoParent; at = parent[at]) path.push_back(at);
    for (auto x = path.rbegin(); x != path.rend(); ++x)
      rows.push_back({network.CityById(*x)->name, LengthText(distance[*x], network.Unit())});
  }
  return rows;
}

Rows ReadRows(const platform::RowSource& source, const std::vector<std::size_t>& order) {
  Rows rows(source.RowCount());
  for (const std::size_t row : order) rows[row] = {source.Cell(row, 0), source.Cell(row, 1)};
  return rows;
}

TEST(CityNames, KeepEveryNameOrTheChosenOnesLongOrShort) {
  const std::string longName(40, 'L');
  for (const bool withLong : {false, true}) {
    SCOPED_TRACE(withLong);
    WindowFixture fx;
    fx.Open("Aa Bbb 1\nBbb " + (withLong ? longName : std::string("Cc")) + " 2\nAa Dddd 3\n");
    const Network& network = *fx.logic.CurrentNetwork();
    const CityNames every(network);
    const CityNames chosen(network, {1, 3});
    for (std::uint32_t id = 0; id < network.CityCount(); ++id) {
      EXPECT_EQ(every.Name(id), network.CityById(id)->name);
      EXPECT_EQ(chosen.Name(id), id == 1 || id == 3 ? network.CityById(id)->name : "");
    }
    EXPECT_EQ(every.Name(network.CityCount()), "");
    EXPECT_EQ(chosen.Name(network.CityCount()), "");
  }
}

// Names of one length, of several, empty, holding a zero byte, filling a slot, past the longest a slot holds:
// each read back as the network has it.
TEST(CityNames, KeepNamesOfEveryShape) {
  using namespace std::string_literals;
  const std::vector<std::vector<std::string>> cases = {
      {"C00", "C01", "C02"},                    // one length: no room for padding
      {"a", "bbbb", "cc", ""},                  // padded with zero bytes, the empty name too
      {"", ""},                                 // every name empty
      {"a\0b"s, "\0"s, "cc", "b\0"s},           // zero bytes of their own: lengths kept
      {std::string(31, 'x'), "y"},              // the longest a slot holds
      {std::string(32, 'x'), "y", "", "z\0"s},  // past it: the names run together
  };
  for (const std::vector<std::string>& names : cases) {
    SCOPED_TRACE(names.size());
    std::vector<std::uint32_t> listOrder(names.size());
    for (std::uint32_t i = 0; i < names.size(); ++i) listOrder[i] = i;
    const auto network = Network::FromRoads(names, listOrder, {{0, 1, 1}}, false);
    const CityNames every(*network);
    for (std::uint32_t id = 0; id < names.size(); ++id) {
      EXPECT_EQ(every.Name(id), names[id]) << "city " << id;
      every.Prefetch(id);
    }
    EXPECT_EQ(every.Name(names.size()), "");
  }
}

TEST(PathRows, GiveThePlainListingsRowsReadInOrderOrAnywhere) {
  for (unsigned seed = 0; seed < 150; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    WindowFixture fx;
    fx.Open(testing::RandomMileage(seed));
    const Network& network = *fx.logic.CurrentNetwork();
    const std::size_t n = network.CityCount();
    // A random settle order; each city's parent settled before it, or none (the start, or off the paths).
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<std::uint32_t> parent(n, PathRows::kNoParent);
    std::vector<Distance> distance(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0 && random() % 6 != 0) parent[order[i]] = order[random() % i];
      distance[order[i]] = static_cast<Distance>(random() % 2000) - 100;
    }
    std::vector<std::uint32_t> listed;
    const bool all = seed % 3 != 0;  // else a few destinations, or one (its path names a few cities only)
    for (const std::uint32_t city : order) {
      if (all || random() % 4 == 0) listed.push_back(city);
    }
    if (seed % 6 == 0 && !listed.empty()) listed.resize(1);

    const Rows expected = PlainPathListing(network, parent, distance, listed);
    const PathRows rows(network, parent, distance, listed, network.Unit());
    ASSERT_EQ(rows.RowCount(), expected.size());
    std::vector<std::size_t> rowOrder(expected.size());
    for (std::size_t r = 0; r < rowOrder.size(); ++r) rowOrder[r] = r;
    EXPECT_EQ(ReadRows(rows, rowOrder), expected) << "in order";
    std::shuffle(rowOrder.begin(), rowOrder.end(), random);
    EXPECT_EQ(ReadRows(rows, rowOrder), expected) << "anywhere";
    EXPECT_EQ(rows.Cell(expected.size(), 0), "");
    if (!expected.empty()) EXPECT_EQ(rows.Cell(0, 2), "");
  }
}

TEST(PathRows, AParentRingEndsTheWalk) {
  WindowFixture fx;
  fx.Open("A B 1\nB C 1\n");
  const Network& network = *fx.logic.CurrentNetwork();
  // A fault that closed the parents into a ring must not hang the list: each block stays within the cities.
  // Several paths share counts by city; a single one is walked alone.
  for (const std::vector<std::uint32_t>& listed :
       {std::vector<std::uint32_t>{0, 1}, std::vector<std::uint32_t>{2}}) {
    const PathRows rows(network, {1, 2, 0}, {0, 1, 2}, listed, network.Unit());
    EXPECT_LE(rows.RowCount(), 3 * listed.size());
    for (std::size_t r = 0; r < rows.RowCount(); ++r) EXPECT_FALSE(rows.Cell(r, 0).empty());
  }
}

// Dijkstra to all cities and List Roads All in a window that keeps its steps (the rows derived) and in one
// that keeps none (the rows inserted one by one, as the batch runner streams them).
TEST(DerivedLists, ShowTheRowsTheRunsInsertOneByOne) {
  for (unsigned seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE(seed);
    const std::string mileage = testing::RandomMileage(seed);
    for (const CommandId command : {command::kDijkstra, command::kListRoadsAll}) {
      WindowFixture derived;
      WindowFixture inserted;
      inserted.logic.KeepSteps(false);
      for (WindowFixture* fx : {&derived, &inserted}) {
        fx->Open(mileage);
        fx->window.startPicker.TypeText("C00");
        fx->window.destinationPicker.TypeText("all cities");
        fx->Run(command);
      }
      EXPECT_EQ(derived.Rows(), inserted.Rows());
      EXPECT_EQ(derived.window.statusField.GetText(), inserted.window.statusField.GetText());
    }
  }
}

TEST(DerivedLists, ARunAfterThemStartsFromAClearedList) {
  WindowFixture fx;
  fx.Open("Avon Brill 5\nBrill Corfe 3\n");
  fx.window.startPicker.TypeText("Avon");
  fx.window.destinationPicker.TypeText("all cities");
  fx.Run(command::kDijkstra);
  ASSERT_EQ(fx.Rows().size(), 5u);  // Corfe's path, then Brill's
  fx.Run(command::kListRoadsAll);
  EXPECT_EQ(fx.Rows(), (Rows{{"Brill", "Corfe", "3 miles"}, {"Avon", "Brill", "5 miles"}}));
  fx.window.destinationPicker.TypeText("Corfe");
  fx.Run(command::kDijkstra);
  EXPECT_EQ(fx.Rows(), (Rows{{"Avon", "0 miles"}, {"Brill", "5 miles"}, {"Corfe", "8 miles"}}));
}

// Three rows of two cells, counted as they are read.
class CountedRows : public platform::RowSource {
 public:
  std::size_t RowCount() const override { return 3; }
  std::size_t ColumnCount() const override { return 2; }
  std::string Cell(std::size_t row, std::size_t column) const override {
    ++reads;
    return row < 3 && column < 2 ? std::string(1, static_cast<char>('a' + row)) + std::to_string(column) : "";
  }
  mutable int reads = 0;
};

TEST(DerivedLists, AHeadlessListReadsTheSourceUntilItChanges) {
  platform::HeadlessListView list;
  list.InsertColumn(0, "City", platform::Alignment::Left, 90);
  list.InsertColumn(1, "Distance", platform::Alignment::Right, 60);
  list.InsertRow(0, "old");
  const auto rows = std::make_shared<CountedRows>();
  list.ShowRows(rows);
  EXPECT_EQ(rows->reads, 0);
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.CellText(2, 1), "c1");
  EXPECT_EQ(list.CellText(1, 2), "");  // no third column
  // A change copies the rows first, and then acts on them as on stored rows.
  list.InsertRow(1, "new");
  list.SetCell(3, 1, "changed");
  const Rows expected{{"a0", "a1"}, {"new", ""}, {"b0", "b1"}, {"c0", "changed"}};
  Rows shown;
  for (int r = 0; r < list.RowCount(); ++r) shown.push_back({list.CellText(r, 0), list.CellText(r, 1)});
  EXPECT_EQ(shown, expected);
  list.ClearRows();
  EXPECT_EQ(list.RowCount(), 0);
}

// What a replay of a step sees.
struct Replay : StepChangeVisitor {
  void InsertRow(int index, std::string_view firstCell) override {
    seen.push_back("row " + std::to_string(index) + " " + std::string(firstCell));
  }
  void SetCell(int row, int column, std::string_view text) override {
    seen.push_back("cell " + std::to_string(row) + "," + std::to_string(column) + " " + std::string(text));
  }
  std::vector<std::string> seen;
};
struct KeepSource : StepChangeVisitor {
  void ShowRows(const std::shared_ptr<const platform::RowSource>& rows) override { source = rows; }
  std::shared_ptr<const platform::RowSource> source;
};

TEST(DerivedLists, TheStepRecordKeepsTheSourceAndCopiesIt) {
  const auto rows = std::make_shared<CountedRows>();
  StepRecord record;
  record.Begin("");
  record.ClearList();
  record.EndStep();
  record.InsertRow(0, "x");
  record.ShowRows(rows);
  record.SetStatus("done");
  record.Finish();
  ASSERT_EQ(record.StepCount(), 2u);
  EXPECT_FALSE(record.CanUndo(1));  // the rows the source replaced are not kept

  KeepSource kept;
  record.ForEachChange(1, kept);
  EXPECT_EQ(kept.source, rows);
  // A reader that knows nothing of sources (a lesson) gets the rows as a command would have written them.
  Replay replay;
  record.ForEachChange(1, replay);
  EXPECT_EQ(replay.seen, (std::vector<std::string>{"row 0 x", "row 0 a0", "cell 0,1 a1", "row 1 b0",
                                                   "cell 1,1 b1", "row 2 c0", "cell 2,1 c1"}));

  // A copied step names the source in the copy's own numbering, and outlives the record it came from.
  StepRecord copy;
  copy.Begin("");
  copy.AppendStep(record, 0);
  copy.EndStep();
  copy.AppendStep(record, 1);
  copy.EndStep();
  record.Begin("");
  KeepSource copied;
  copy.ForEachChange(1, copied);
  EXPECT_EQ(copied.source, rows);
  EXPECT_EQ(copy.StatusAfter(1), "done");
}

}  // namespace
}  // namespace velmar
