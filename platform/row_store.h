// The result list's rows held compactly: each row's cells as one record in a byte store, a row as its offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::platform {

// A row of a million-row list costs its cells' bytes, a byte of length for each short cell and the offset,
// instead of a vector of strings. Rows may hold different numbers of cells (a row made while the list had no
// column has one).
class RowStore {
 public:
  std::size_t RowCount() const { return offsets_.size(); }
  std::size_t CellCount(std::size_t row) const;
  // The cell's bytes, valid until the store next changes; empty past the row's last cell.
  std::string_view Cell(std::size_t row, std::size_t column) const;

  // A row of `cells` cells, the first holding the text and the others empty, before the row at the index (at
  // the end for RowCount()).
  void InsertRow(std::size_t at, std::string_view firstCell, std::size_t cells);
  // A cell past the row's last is left alone.
  void SetCell(std::size_t row, std::size_t column, std::string_view text);
  void RemoveRow(std::size_t at);
  // An empty cell at the column in every row holding fewer than `columns` cells (the count after the insert).
  void InsertColumn(std::size_t at, std::size_t columns);
  // The cell at the column removed from every row that has one.
  void RemoveColumn(std::size_t at);
  // Every row removed and the memory given back.
  void Clear();

  // The bytes the store holds, for the memory it takes.
  std::size_t HeldBytes() const { return bytes_.capacity() + offsets_.capacity() * sizeof(std::uint64_t); }

 private:
  // The record at the offset as its cells.
  std::vector<std::string_view> Cells(std::size_t row) const;
  std::size_t RecordSize(std::size_t row) const;
  // Writes a record of the cells at the end of the byte store and returns its offset. The cells may point
  // into the store.
  std::uint64_t Append(const std::vector<std::string_view>& cells);
  // Puts the row's new cells in place of its record.
  void Replace(std::size_t row, const std::vector<std::string_view>& cells);
  // Drops the records no row uses once they are more than those in use.
  void CompactIfWasteful();

  std::string bytes_;
  std::vector<std::uint64_t> offsets_;
  std::size_t unused_ = 0;  // bytes of records no row points at
};

}  // namespace velmar::platform
