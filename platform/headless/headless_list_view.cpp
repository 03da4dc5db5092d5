/*
 * Holds a result list in memory, its rows either stored as cells in rows_ or read on demand from a
 * shared source. Showing a source costs no copying; the first call that edits columns, rows or
 * cells turns it into stored rows through TakeSourceRows. Each stored row keeps at least one cell
 * per column, which the column edits rely on.
 */
#include "platform/headless/headless_list_view.h"

#include <algorithm>
#include <utility>

namespace velmar::platform {

void HeadlessListView::ShowRows(std::shared_ptr<const RowSource> rows) {
  rows_.clear();
  source_ = std::move(rows);
}

// source_ is emptied before the base class is called, so edits made meanwhile return from here at
// once and act on rows_. The local pointer keeps the source alive during the copy. The call is
// qualified because the override would merely store the source again.
void HeadlessListView::TakeSourceRows() {
  if (!source_) return;
  const std::shared_ptr<const RowSource> source = std::move(source_);
  source_.reset();
  ListView::ShowRows(source);
}

bool HeadlessListView::DeleteColumn(int index) {
  // The rows are copied while the column still exists, so the erasure below removes its cells from
  // them too. This happens even when the index is then refused.
  TakeSourceRows();
  if (index < 0 || index >= ColumnCount()) return false;
  columns_.erase(columns_.begin() + index);
  for (auto& row : rows_) row.erase(row.begin() + index);
  return true;
}

void HeadlessListView::InsertColumn(int index, std::string_view title, Alignment alignment, int widthPixels) {
  TakeSourceRows();
  // An index out of range is moved to the nearest end, and whatever lands in the first place is
  // aligned left.
  const int at = std::clamp(index, 0, ColumnCount());
  columns_.insert(columns_.begin() + at,
                  Column{std::string(title), at == 0 ? Alignment::Left : alignment, widthPixels});
  for (auto& row : rows_) {
    // A row made while there was no column already has its one cell.
    if (static_cast<int>(row.size()) < ColumnCount()) row.insert(row.begin() + at, std::string());
  }
}

void HeadlessListView::InsertRow(int index, std::string_view text) {
  TakeSourceRows();
  const int at = std::clamp(index, 0, RowCount());
  // At least one cell is made even without columns, so row[0] exists to take the text; the first
  // column inserted later adopts it.
  std::vector<std::string> row(static_cast<std::size_t>(std::max(ColumnCount(), 1)));
  row[0].assign(text);
  rows_.insert(rows_.begin() + at, std::move(row));
}

void HeadlessListView::SetCell(int row, int column, std::string_view text) {
  TakeSourceRows();
  // A cell outside the list is ignored; rows and columns are not added to make room for it.
  if (row < 0 || row >= RowCount() || column < 0) return;
  auto& cells = rows_[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(cells.size())) return;
  cells[static_cast<std::size_t>(column)].assign(text);
}

void HeadlessListView::RemoveRow(int index) {
  TakeSourceRows();
  if (index < 0 || index >= RowCount()) return;
  rows_.erase(rows_.begin() + index);
}

std::string HeadlessListView::ColumnTitle(int column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].title
                                               : std::string();
}

Alignment HeadlessListView::ColumnAlignment(int column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].alignment
                                               : Alignment::Left;
}

int HeadlessListView::ColumnWidth(int column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].width : 0;
}

std::string HeadlessListView::CellText(int row, int column) const {
  // RowCount already follows the source while one is set, so this check bounds both forms.
  if (row < 0 || row >= RowCount() || column < 0) return {};
  if (source_) {
    // A column the list does not have reads empty, as a stored row's would.
    if (column >= std::max(ColumnCount(), 1)) return {};
    return source_->Cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
  }
  const auto& cells = rows_[static_cast<std::size_t>(row)];
  return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : std::string();
}

}  // namespace velmar::platform
