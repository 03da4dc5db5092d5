/*
 * Turns list edits into a stream of tab-separated lines while holding back just the newest row.
 * That row, numbered written_, stays editable in heldCells_ until the next InsertRow or Finish
 * sends it out. The column line goes out ahead of the first row, so columns may change freely
 * until then. Edits that come too late for the output add to misuses_ instead of failing. Finish
 * must be called last, or the held row is lost.
 */
#include "cli/streaming_list_view.h"

#include <algorithm>

namespace velmar::cli {

void StreamingListView::WriteHeader() {
  if (headerWritten_) return;
  headerWritten_ = true;
  out_ << "#columns";
  for (const Column& column : columns_) out_ << '\t' << column.title;
  out_ << '\n';
}

void StreamingListView::WriteHeldRow() {
  if (!held_) return;
  WriteHeader();
  // One write of the whole line: the stream's own checks cost more than the copy for each cell.
  line_.clear();
  // A table without columns still prints one cell per row. Cells left empty keep their TABs: "a",
  // "", "c" gives a, TAB, TAB, c.
  const std::size_t cells = static_cast<std::size_t>(std::max(ColumnCount(), 1));
  for (std::size_t c = 0; c < cells; ++c) {
    if (c > 0) line_ += '\t';
    if (c < heldCells_.size()) line_ += heldCells_[c];
  }
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  // The row moves from held to written, so RowCount stays the same across the write.
  held_ = false;
  ++written_;
}

void StreamingListView::Finish() {
  WriteHeldRow();
  // Does nothing after a row was written; an empty table still gets its column line here.
  WriteHeader();
}

void StreamingListView::ClearRows() {
  // Rows already written stay counted in RowCount; only the held one is dropped.
  if (written_ > 0) ++misuses_;
  held_ = false;
}

bool StreamingListView::DeleteColumn(int index) {
  if (index < 0 || index >= ColumnCount()) return false;
  if (headerWritten_) ++misuses_;
  columns_.erase(columns_.begin() + index);
  if (held_ && static_cast<std::size_t>(index) < heldCells_.size())
    heldCells_.erase(heldCells_.begin() + index);
  return true;
}

void StreamingListView::InsertColumn(int index, std::string_view title, platform::Alignment alignment,
                                     int widthPixels) {
  if (headerWritten_) ++misuses_;
  // An index out of range goes to the nearest end: 9 with two columns appends at 2.
  const int at = std::clamp(index, 0, ColumnCount());
  columns_.insert(columns_.begin() + at,
                  Column{std::string(title), at == 0 ? platform::Alignment::Left : alignment, widthPixels});
  // A row begun without columns already holds one cell, which becomes the first column's, so that
  // case adds none.
  if (held_ && static_cast<int>(heldCells_.size()) < ColumnCount())
    heldCells_.insert(heldCells_.begin() + at, std::string());
}

void StreamingListView::InsertRow(int index, std::string_view text) {
  if (index < RowCount()) ++misuses_;  // the output cannot take a row above those already in it
  // Must come before the cells are cleared, since both rows use the same storage. The new row goes
  // last whatever index was given.
  WriteHeldRow();
  // The cells keep their storage from row to row: a row of short texts then costs no allocation.
  heldCells_.resize(static_cast<std::size_t>(std::max(ColumnCount(), 1)));
  for (std::string& cell : heldCells_) cell.clear();
  heldCells_[0] = text;
  held_ = true;
}

void StreamingListView::SetCell(int row, int column, std::string_view text) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  // Of the rows in range only number written_ is held; the others have gone out.
  if (!held_ || row != written_) {
    ++misuses_;
    return;
  }
  if (static_cast<std::size_t>(column) < heldCells_.size())
    heldCells_[static_cast<std::size_t>(column)] = text;
}

void StreamingListView::RemoveRow(int index) {
  if (index < 0 || index >= RowCount()) return;
  if (!held_ || index != written_) {
    ++misuses_;
    return;
  }
  held_ = false;
}

std::string StreamingListView::ColumnTitle(int column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].title
                                               : std::string();
}

platform::Alignment StreamingListView::ColumnAlignment(int column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].alignment
                                               : platform::Alignment::Left;
}

int StreamingListView::ColumnWidth(int column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<std::size_t>(column)].width : 0;
}

std::string StreamingListView::CellText(int row, int column) const {
  if (!held_ || row != written_ || column < 0 || static_cast<std::size_t>(column) >= heldCells_.size())
    return {};
  return heldCells_[static_cast<std::size_t>(column)];
}

}  // namespace velmar::cli
