// The result list's table: titled columns and rows of byte-string cells, as a Qt model.
#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_view.h"
#include "platform/row_source.h"
#include "platform/row_store.h"

namespace velmar::platform {

class ResultTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void RemoveAllRows();
  bool RemoveColumn(int index);
  // Returns where the column went (an index past the end appends).
  int InsertColumn(int index, std::string_view title, Alignment alignment);
  void InsertRow(int index, std::string_view text);
  void SetCell(int row, int column, std::string_view text);
  void RemoveRow(int index);

  // Derived rows in place of every row; a later change to the rows copies them first. More than kWholeRows
  // are shown a window at a time (a view numbers and lays out every row it is given): the model's rows are
  // then the `window` rows from the first shown on.
  static constexpr std::size_t kWholeRows = std::size_t{1} << 20;
  void ShowRows(std::shared_ptr<const RowSource> rows);
  bool Windowed() const { return source_ && source_->RowCount() > kWholeRows; }
  // The rows the list holds, shown or not.
  std::size_t TotalRows() const;
  std::size_t FirstShown() const { return Windowed() ? first_ : 0; }
  // The window's first row and size, clamped to the rows there are.
  void ShowWindow(std::size_t first, int rows);

  std::string Title(int column) const;
  Alignment ShownAlignment(int column) const;
  // By the row's number among all the list's rows.
  std::string Cell(std::size_t row, int column) const;
  // The bytes the rows take, for the memory a long list holds.
  std::size_t HeldBytes() const { return rows_.HeldBytes(); }

 private:
  struct Column {
    std::string title;
    Alignment alignment;
  };
  Qt::Alignment QtAlignment(int column) const;
  void TakeSourceRows();

  std::vector<Column> columns_;
  // A row has one cell per column, or a single cell when it was made while there was no column.
  RowStore rows_;
  std::shared_ptr<const RowSource> source_;  // while set, the rows (rows_ is empty)
  std::size_t first_ = 0;
  int window_ = 64;
};

}  // namespace velmar::platform
