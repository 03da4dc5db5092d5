// The result list on a QTreeView in report style: a header with titled columns, one line per row.
#pragma once

#include <QTreeView>

#include "platform/list_view.h"
#include "platform/qt/long_list_view.h"
#include "platform/qt/result_table_model.h"

namespace velmar::platform {

class QtListView : public ListView {
 public:
  explicit QtListView(QWidget* parent);

  QTreeView* Widget() const { return view_; }

  void ClearRows() override;
  bool DeleteColumn(int index) override;
  void InsertColumn(int index, std::string_view title, Alignment alignment, int widthPixels) override;
  void InsertRow(int index, std::string_view text) override;
  void SetCell(int row, int column, std::string_view text) override;
  void RemoveRow(int index) override;
  void ShowRow(int row) override;
  // Kept as the source; a list longer than the view can lay out is shown a window of rows at a time.
  void ShowRows(std::shared_ptr<const RowSource> rows) override;

  int ColumnCount() const override;
  int RowCount() const override;
  std::string ColumnTitle(int column) const override;
  Alignment ColumnAlignment(int column) const override;
  int ColumnWidth(int column) const override;
  std::string CellText(int row, int column) const override;

 private:
  LongListView* view_;
  ResultTableModel* model_;
};

}  // namespace velmar::platform
