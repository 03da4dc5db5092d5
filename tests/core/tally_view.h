// A StepView without a window: it keeps the rows, pauses and marks a run shows in plain containers, so a run
// on a huge network is tested at the algorithm's own cost.
#pragma once

#include <string>
#include <vector>

#include "algorithms/step_view.h"
#include "network/network.h"

namespace velmar::testing {

// Answers an algorithm's calls by editing a table of strings and by passing marks, levels and
// colours straight to the network, so a test can inspect both after the run. ShowColumns has to
// come before the rows, since it empties the table and sets how many cells each new row gets.
// Pauses are counted and always answered with "go on". The network is borrowed and must outlive
// the view.
class TallyView : public StepView {
 public:
  explicit TallyView(Network& network, std::string start = {}) : network_(network) {
    pickers_.start = std::move(start);
  }

  Network* LoadedNetwork() override { return &network_; }
  const PickerTexts& ReadPickers() override { return pickers_; }
  void Warn(std::string_view text) override { warnings.emplace_back(text); }
  void ShowColumns(std::initializer_list<ColumnSpec> columns) override {
    rows.clear();
    columnCount = static_cast<int>(columns.size());
  }
  void InsertRow(int index, std::string_view firstCell) override {
    // Without any columns a row still gets one cell, so that row[0] exists.
    std::vector<std::string> row(static_cast<std::size_t>(columnCount > 0 ? columnCount : 1));
    row[0] = firstCell;
    // An index outside the table appends: with 2 rows, both -1 and 5 give position 2.
    const auto at =
        index < 0 || index > static_cast<int>(rows.size()) ? rows.size() : static_cast<std::size_t>(index);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  }
  void SetCell(int row, int column, std::string_view text) override {
    // Writes outside the table are dropped silently, so they show only as text missing from the
    // rows.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return;
    auto& cells = rows[static_cast<std::size_t>(row)];
    if (column < static_cast<int>(cells.size())) cells[static_cast<std::size_t>(column)] = text;
  }
  void ResetMarks() override { network_.ResetMarks(); }
  void MarkRoad(const City& a, const City& b) override { Network::MarkTreeRoad(a, b); }
  void SetLevel(City& city, std::int32_t level) override { city.level = level; }
  void SetCityColor(City& city, Color color) override { city.color = color; }
  void TakeCity(const City&, const City*) override {}
  void QueueCity(const City&) override {}
  void RequestRepaint() override {}
  void RepaintNow() override {}
  bool Pause(std::string text) override {
    ++pauses;
    lastPause = std::move(text);
    return true;
  }

  std::vector<std::vector<std::string>> rows;
  int columnCount = 0;
  int pauses = 0;
  std::string lastPause;
  std::vector<std::string> warnings;

 private:
  Network& network_;
  PickerTexts pickers_;
};

}  // namespace velmar::testing
