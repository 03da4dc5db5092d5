// An in-memory result list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/list_view.h"

namespace velmar::platform {

class HeadlessListView : public ListView {
 public:
  void ClearRows() override {
    rows_.clear();
    source_.reset();
  }
  bool DeleteColumn(int index) override;
  void InsertColumn(int index, std::string_view title, Alignment alignment, int widthPixels) override;
  void InsertRow(int index, std::string_view text) override;
  void SetCell(int row, int column, std::string_view text) override;
  void RemoveRow(int index) override;
  // Kept as the source: a row is worked out when read. A change to the list copies the rows first.
  void ShowRows(std::shared_ptr<const RowSource> rows) override;

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  int RowCount() const override {
    return source_ ? ClampedRowCount(*source_) : static_cast<int>(rows_.size());
  }
  std::string ColumnTitle(int column) const override;
  Alignment ColumnAlignment(int column) const override;
  int ColumnWidth(int column) const override;
  std::string CellText(int row, int column) const override;

 private:
  struct Column {
    std::string title;
    Alignment alignment;
    int width;
  };
  std::vector<Column> columns_;
  // The source's rows as rows of their own, before the list changes.
  void TakeSourceRows();

  std::vector<std::vector<std::string>> rows_;  // one cell per column
  std::shared_ptr<const RowSource> source_;     // while set, the rows (rows_ is empty)
};

}  // namespace velmar::platform
