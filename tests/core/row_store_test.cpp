// The result list's compact rows against rows held as plain vectors of strings, and what a long list costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/row_store.h"

namespace velmar {
namespace {

using platform::RowStore;

// The same operations on a vector of rows of strings.
struct PlainRows {
  std::vector<std::vector<std::string>> rows;

  void InsertRow(std::size_t at, const std::string& first, std::size_t cells) {
    std::vector<std::string> row(std::max<std::size_t>(cells, 1));
    row[0] = first;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows.size())), row);
  }
  void SetCell(std::size_t row, std::size_t column, const std::string& text) {
    if (row < rows.size() && column < rows[row].size()) rows[row][column] = text;
  }
  void RemoveRow(std::size_t at) {
    if (at < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
  }
  void InsertColumn(std::size_t at, std::size_t columns) {
    for (auto& row : rows) {
      if (row.size() < columns)
        row.insert(row.begin() + static_cast<std::ptrdiff_t>(std::min(at, row.size())), "");
    }
  }
  void RemoveColumn(std::size_t at) {
    for (auto& row : rows) {
      if (at < row.size()) row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
};

std::vector<std::vector<std::string>> Contents(const RowStore& store) {
  std::vector<std::vector<std::string>> rows(store.RowCount());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < store.CellCount(r); ++c) rows[r].emplace_back(store.Cell(r, c));
    EXPECT_TRUE(store.Cell(r, store.CellCount(r)).empty()) << "past the last cell";
  }
  return rows;
}

struct Mix {
  const char* name;
  int insertAtEnd;  // weights of the operations
  int insertAnywhere;
  int setLast;
  int setAnywhere;
  int remove;
  int columns;
};

class RowStoreMatchesPlainRows : public ::testing::TestWithParam<Mix> {};

// Random operations, cells of every length class (empty, short, past one and two length bytes) holding any
// byte, NUL included; the rows are compared after every step.
TEST_P(RowStoreMatchesPlainRows, UnderRandomOperations) {
  const Mix mix = GetParam();
  std::mt19937 random(11);
  const auto cell = [&] {
    static const std::size_t sizes[] = {0, 1, 7, 15, 16, 127, 128, 300, 16384, 20000};
    std::string text(sizes[random() % 10 == 9 ? random() % 10 : random() % 6], '\0');
    for (char& c : text) c = static_cast<char>(random());
    return text;
  };
  RowStore store;
  PlainRows plain;
  std::size_t columns = 0;
  const int total =
      mix.insertAtEnd + mix.insertAnywhere + mix.setLast + mix.setAnywhere + mix.remove + mix.columns;
  for (int step = 0; step < 1500; ++step) {
    int pick = static_cast<int>(random() % static_cast<unsigned>(total));
    const std::size_t rows = plain.rows.size();
    const std::size_t anyRow = random() % (rows + 2);  // now and then past the end
    if ((pick -= mix.insertAtEnd) < 0) {
      const std::string text = cell();
      store.InsertRow(rows, text, columns);
      plain.InsertRow(rows, text, columns);
    } else if ((pick -= mix.insertAnywhere) < 0) {
      const std::string text = cell();
      store.InsertRow(anyRow, text, columns);
      plain.InsertRow(anyRow, text, columns);
    } else if ((pick -= mix.setLast) < 0) {
      const std::string text = cell();
      const std::size_t column = random() % (columns + 2);
      store.SetCell(rows == 0 ? 0 : rows - 1, column, text);
      plain.SetCell(rows == 0 ? 0 : rows - 1, column, text);
    } else if ((pick -= mix.setAnywhere) < 0) {
      const std::string text = cell();
      const std::size_t column = random() % (columns + 2);
      store.SetCell(anyRow, column, text);
      plain.SetCell(anyRow, column, text);
    } else if ((pick -= mix.remove) < 0) {
      store.RemoveRow(anyRow);
      plain.RemoveRow(anyRow);
    } else if (random() % 2 == 0 || columns == 0) {
      ++columns;
      const std::size_t at = random() % columns;
      store.InsertColumn(at, columns);
      plain.InsertColumn(at, columns);
    } else {
      const std::size_t at = random() % (columns + 1);
      store.RemoveColumn(at);
      plain.RemoveColumn(at);
      if (at < columns) --columns;
    }
    ASSERT_EQ(Contents(store), plain.rows) << mix.name << " step " << step;
  }
  store.Clear();
  EXPECT_EQ(store.RowCount(), 0u);
  EXPECT_LT(store.HeldBytes(), 64u) << "the memory is given back";
}

INSTANTIATE_TEST_SUITE_P(Mixes, RowStoreMatchesPlainRows,
                         ::testing::Values(Mix{"a command filling rows at the end", 10, 0, 20, 1, 0, 0},
                                           Mix{"rows anywhere, cells changed anywhere", 3, 5, 2, 10, 4, 0},
                                           Mix{"columns added and removed among rows", 5, 2, 3, 5, 3, 2}),
                         [](const ::testing::TestParamInfo<Mix>& info) {
                           return "Mix" + std::to_string(info.index);
                         });

// A million rows of a shortest-path table (a city's name and its distance, the distance set after the row is
// made) cost tens of bytes each, not a vector of strings each; a list grown and shrunk keeps no waste beyond
// what it holds.
TEST(RowStore, AMillionRowsOfCityAndDistanceCostTensOfBytesEach) {
  constexpr std::size_t kRows = 1000000;
  RowStore store;
  for (std::size_t i = 0; i < kRows; ++i) {
    store.InsertRow(i, "C" + std::to_string(1000000 + i).substr(1), 2);
    store.SetCell(i, 1, std::to_string(i % 7919 * 13));
  }
  ASSERT_EQ(store.RowCount(), kRows);
  EXPECT_EQ(store.Cell(123456, 0), "C123456");
  EXPECT_EQ(store.Cell(123456, 1), std::to_string(123456 % 7919 * 13));
  // Records of 14 bytes or so and an 8-byte offset, with what doubling capacities add.
  EXPECT_LE(store.HeldBytes(), kRows * 48);
  // The plain layout: a vector of two strings per row, before any heap block of its own.
  EXPECT_LE(store.HeldBytes() * 2, kRows * (sizeof(std::vector<std::string>) + 2 * sizeof(std::string)));

  // Every second row changed in place: the old records are dropped once they outweigh the rows' own.
  for (std::size_t i = 0; i < kRows; i += 2) store.SetCell(i, 0, "changed");
  EXPECT_LE(store.HeldBytes(), kRows * 48);
  EXPECT_EQ(store.Cell(0, 0), "changed");
  EXPECT_EQ(store.Cell(1, 0), "C000001");
  while (store.RowCount() > kRows / 4) store.RemoveRow(store.RowCount() - 1);
  for (std::size_t i = 0; i < kRows / 4; i += 2) store.SetCell(i, 1, "");
  EXPECT_LE(store.HeldBytes(), kRows * 48);
  EXPECT_EQ(store.Cell(kRows / 4 - 1, 0), "C" + std::to_string(1000000 + kRows / 4 - 1).substr(1));
}

}  // namespace
}  // namespace velmar
