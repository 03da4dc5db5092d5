// A result list that writes each row to the output as soon as the command can no longer change it, so that a
// table of millions of rows is never held.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_view.h"

namespace velmar::cli {

// Prints as the batch runner prints a finished table: a "#columns" line, then one line per row with the cells
// separated by TABs. The commands build their tables top down: each row is appended, then its cells set; a
// row is written once the next one is appended, or at Finish. Anything else (a row inserted above others, a
// cell of a written row changed, columns changed after a row was written) cannot be undone on the output and
// is counted as a misuse.
class StreamingListView : public platform::ListView {
 public:
  explicit StreamingListView(std::ostream& out) : out_(out) {}

  void ClearRows() override;
  bool DeleteColumn(int index) override;
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment,
                    int widthPixels) override;
  void InsertRow(int index, std::string_view text) override;
  void SetCell(int row, int column, std::string_view text) override;
  // Only the row not yet written can go.
  void RemoveRow(int index) override;

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  int RowCount() const override { return written_ + (held_ ? 1 : 0); }
  std::string ColumnTitle(int column) const override;
  platform::Alignment ColumnAlignment(int column) const override;
  int ColumnWidth(int column) const override;
  // Only the row not yet written can be read back.
  std::string CellText(int row, int column) const override;

  // Writes the header (if no row did) and the last row.
  void Finish();
  int Misuses() const { return misuses_; }

 private:
  void WriteHeader();
  void WriteHeldRow();

  struct Column {
    std::string title;
    platform::Alignment alignment;
    int width;
  };
  std::ostream& out_;
  std::vector<Column> columns_;
  bool headerWritten_ = false;
  int written_ = 0;
  bool held_ = false;
  std::vector<std::string> heldCells_;
  std::string line_;  // the held row's line as it goes out
  int misuses_ = 0;
};

}  // namespace velmar::cli
