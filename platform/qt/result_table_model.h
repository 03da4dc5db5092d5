// The result list's table: titled columns and rows of byte-string cells, as a Qt model.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <string_view>
#include <vector>

#include "platform/list_view.h"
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

  std::string Title(int column) const;
  Alignment ShownAlignment(int column) const;
  std::string Cell(int row, int column) const;
  // The bytes the rows take, for the memory a long list holds.
  std::size_t HeldBytes() const { return rows_.HeldBytes(); }

 private:
  struct Column {
    std::string title;
    Alignment alignment;
  };
  Qt::Alignment QtAlignment(int column) const;

  std::vector<Column> columns_;
  // A row has one cell per column, or a single cell when it was made while there was no column.
  RowStore rows_;
};

}  // namespace velmar::platform
