/*
 * Serves a table to Qt views from one of two places: rows stored in rows_, or a shared RowSource
 * asked for each cell when it is needed. ShowRows switches to a source and empties the store;
 * inserting, removing or setting a single row, column or cell first calls TakeSourceRows, which
 * copies the source into the store. A source of more than 1,048,576 rows is presented through a
 * window, and data() adds the window's start to the view's row number. Changes are bracketed by
 * Qt's begin and end calls or followed by dataChanged, so that views stay in step.
 */
#include "platform/qt/result_table_model.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/qt/qt_text.h"

namespace velmar::platform {

// Counts the rows a view may address, not the list's: with 2,000,000 derived rows and a window of
// 64 it returns 64.
int ResultTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (!source_) return static_cast<int>(rows_.RowCount());
  const std::size_t total = source_->RowCount();
  if (total <= kWholeRows) return static_cast<int>(total);
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(window_), total - first_));
}

std::size_t ResultTableModel::TotalRows() const {
  return source_ ? source_->RowCount() : rows_.RowCount();
}

// A null source leaves the list empty. The window's size is kept, only its start goes back to 0.
void ResultTableModel::ShowRows(std::shared_ptr<const RowSource> rows) {
  beginResetModel();
  rows_.Clear();
  source_ = std::move(rows);
  first_ = 0;
  endResetModel();
}

void ResultTableModel::ShowWindow(std::size_t first, int rows) {
  if (!Windowed()) return;
  const std::size_t total = source_->RowCount();
  const int window = std::clamp(rows, 1, 4096);
  // With 2,000,000 rows and a window of 50, first stops at 1,999,950. The subtraction cannot wrap:
  // a windowed source has over a million rows, the window at most 4096.
  first = std::min(first, total - static_cast<std::size_t>(window));
  // Another size changes the row count, which takes a reset; moving at the same size only puts
  // other cells behind the same indexes, so dataChanged is enough.
  if (window != window_) {
    beginResetModel();
    window_ = window;
    first_ = first;
    endResetModel();
    return;
  }
  if (first == first_) return;
  first_ = first;
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void ResultTableModel::TakeSourceRows() {
  if (!source_) return;
  // Copied row by row as a command would have inserted them; the view is told once.
  beginResetModel();
  const std::shared_ptr<const RowSource> source = std::move(source_);
  source_.reset();
  first_ = 0;
  // Rows take the list's width, not the source's: with 3 columns, a 5-column source loses its last
  // two cells and a 2-column one leaves the third empty.
  const std::size_t cells = std::max<std::size_t>(columns_.size(), 1);
  // A cell past a row's last is left alone by the store.
  WriteRows(
      *source, [&](std::size_t row, const std::string& text) { rows_.InsertRow(row, text, cells); },
      [&](std::size_t row, std::size_t column, const std::string& text) {
        // The row was just appended, so its record is the store's last and is changed in place,
        // leaving no unused bytes.
        rows_.SetCell(row, column, text);
      });
  endResetModel();
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    if (index.row() >= rowCount() || index.column() < 0) return {};
    if (source_)
      return ToDisplayText(Cell(FirstShown() + static_cast<std::size_t>(index.row()), index.column()));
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
  // Dropping the source avoids copying rows that are about to go.
  if (source_) {
    ShowRows(nullptr);
    return;
  }
  // An empty list would give Qt the invalid range 0 to -1.
  if (rows_.RowCount() == 0) return;
  beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
  rows_.Clear();
  endRemoveRows();
}

bool ResultTableModel::RemoveColumn(int index) {
  TakeSourceRows();
  if (index < 0 || index >= columnCount()) return false;
  beginRemoveColumns(QModelIndex(), index, index);
  columns_.erase(columns_.begin() + index);
  rows_.RemoveColumn(static_cast<std::size_t>(index));
  endRemoveColumns();
  return true;
}

int ResultTableModel::InsertColumn(int index, std::string_view title, Alignment alignment) {
  TakeSourceRows();
  const int at = std::clamp(index, 0, columnCount());
  beginInsertColumns(QModelIndex(), at, at);
  // The column is added before the store is told, because the store expects the count after the
  // insert.
  columns_.insert(columns_.begin() + at, Column{std::string(title), at == 0 ? Alignment::Left : alignment});
  // A row made while there was no column already has its one cell.
  rows_.InsertColumn(static_cast<std::size_t>(at), static_cast<std::size_t>(columnCount()));
  endInsertColumns();
  return at;
}

void ResultTableModel::InsertRow(int index, std::string_view text) {
  // Must precede the clamp: a window of 64 would pull index 5000 back to 64, while the copied rows
  // are all counted.
  TakeSourceRows();
  const int at = std::clamp(index, 0, rowCount());
  beginInsertRows(QModelIndex(), at, at);
  rows_.InsertRow(static_cast<std::size_t>(at), text, static_cast<std::size_t>(std::max(columnCount(), 1)));
  endInsertRows();
}

void ResultTableModel::SetCell(int row, int column, std::string_view text) {
  TakeSourceRows();
  if (row < 0 || row >= rowCount() || column < 0) return;
  if (static_cast<std::size_t>(column) >= rows_.CellCount(static_cast<std::size_t>(row))) return;
  rows_.SetCell(static_cast<std::size_t>(row), static_cast<std::size_t>(column), text);
  const QModelIndex changed = this->index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void ResultTableModel::RemoveRow(int index) {
  TakeSourceRows();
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

std::string ResultTableModel::Cell(std::size_t row, int column) const {
  // Rows outside the window can be read too. A negative column is refused before the cast turns it
  // into a huge index.
  if (row >= TotalRows() || column < 0) return {};
  if (source_) {
    // A column the list does not have reads empty, as a stored row's would.
    if (static_cast<std::size_t>(column) >= std::max<std::size_t>(columns_.size(), 1)) return {};
    return source_->Cell(row, static_cast<std::size_t>(column));
  }
  return std::string(rows_.Cell(row, static_cast<std::size_t>(column)));
}

Qt::Alignment ResultTableModel::QtAlignment(int column) const {
  const Qt::Alignment horizontal =
      ShownAlignment(column) == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
  return horizontal | Qt::AlignVCenter;
}

}  // namespace velmar::platform
