#include "platform/qt/result_table_model.h"

#include <algorithm>

#include "platform/qt/qt_text.h"

namespace velmar::platform {

int ResultTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.RowCount());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    if (index.row() >= rowCount() || index.column() < 0) return {};
    return ToDisplayText(
        rows_.Cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
  }
  if (role == Qt::TextAlignmentRole) return static_cast<int>(QtAlignment(index.column()));
  return {};
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return ToDisplayText(columns_[static_cast<std::size_t>(section)].title);
  if (role == Qt::TextAlignmentRole) return static_cast<int>(QtAlignment(section));
  return {};
}

void ResultTableModel::RemoveAllRows() {
  if (rows_.RowCount() == 0) return;
  beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
  rows_.Clear();
  endRemoveRows();
}

bool ResultTableModel::RemoveColumn(int index) {
  if (index < 0 || index >= columnCount()) return false;
  beginRemoveColumns(QModelIndex(), index, index);
  columns_.erase(columns_.begin() + index);
  rows_.RemoveColumn(static_cast<std::size_t>(index));
  endRemoveColumns();
  return true;
}

int ResultTableModel::InsertColumn(int index, std::string_view title, Alignment alignment) {
  const int at = std::clamp(index, 0, columnCount());
  beginInsertColumns(QModelIndex(), at, at);
  columns_.insert(columns_.begin() + at, Column{std::string(title), at == 0 ? Alignment::Left : alignment});
  // A row made while there was no column already has its one cell.
  rows_.InsertColumn(static_cast<std::size_t>(at), static_cast<std::size_t>(columnCount()));
  endInsertColumns();
  return at;
}

void ResultTableModel::InsertRow(int index, std::string_view text) {
  const int at = std::clamp(index, 0, rowCount());
  beginInsertRows(QModelIndex(), at, at);
  rows_.InsertRow(static_cast<std::size_t>(at), text, static_cast<std::size_t>(std::max(columnCount(), 1)));
  endInsertRows();
}

void ResultTableModel::SetCell(int row, int column, std::string_view text) {
  if (row < 0 || row >= rowCount() || column < 0) return;
  if (static_cast<std::size_t>(column) >= rows_.CellCount(static_cast<std::size_t>(row))) return;
  rows_.SetCell(static_cast<std::size_t>(row), static_cast<std::size_t>(column), text);
  const QModelIndex changed = this->index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void ResultTableModel::RemoveRow(int index) {
  if (index < 0 || index >= rowCount()) return;
  beginRemoveRows(QModelIndex(), index, index);
  rows_.RemoveRow(static_cast<std::size_t>(index));
  endRemoveRows();
}

std::string ResultTableModel::Title(int column) const {
  return column >= 0 && column < columnCount() ? columns_[static_cast<std::size_t>(column)].title
                                               : std::string();
}

Alignment ResultTableModel::ShownAlignment(int column) const {
  if (column <= 0 || column >= columnCount()) return Alignment::Left;  // the first column always reads left
  return columns_[static_cast<std::size_t>(column)].alignment;
}

std::string ResultTableModel::Cell(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0) return {};
  return std::string(rows_.Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column)));
}

Qt::Alignment ResultTableModel::QtAlignment(int column) const {
  const Qt::Alignment horizontal =
      ShownAlignment(column) == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
  return horizontal | Qt::AlignVCenter;
}

}  // namespace velmar::platform
