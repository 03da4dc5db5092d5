#include "platform/row_store.h"

#include <algorithm>

namespace velmar::platform {
namespace {

// A number in 7-bit groups, the low ones first, the top bit set on all but the last byte.
void PutNumber(std::string& out, std::size_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

std::size_t GetNumber(const char*& at) {
  std::size_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

}  // namespace

std::vector<std::string_view> RowStore::Cells(std::size_t row) const {
  const char* at = bytes_.data() + offsets_[row];
  std::vector<std::string_view> cells(GetNumber(at));
  for (std::string_view& cell : cells) {
    const std::size_t size = GetNumber(at);
    cell = std::string_view(at, size);
    at += size;
  }
  return cells;
}

std::size_t RowStore::RecordSize(std::size_t row) const {
  const char* begin = bytes_.data() + offsets_[row];
  const char* at = begin;
  for (std::size_t n = GetNumber(at); n > 0; --n) at += GetNumber(at);
  return static_cast<std::size_t>(at - begin);
}

std::size_t RowStore::CellCount(std::size_t row) const {
  if (row >= RowCount()) return 0;
  const char* at = bytes_.data() + offsets_[row];
  return GetNumber(at);
}

std::string_view RowStore::Cell(std::size_t row, std::size_t column) const {
  if (row >= RowCount()) return {};
  const char* at = bytes_.data() + offsets_[row];
  const std::size_t count = GetNumber(at);
  if (column >= count) return {};
  for (std::size_t c = 0; c < column; ++c) at += GetNumber(at);
  const std::size_t size = GetNumber(at);
  return {at, size};
}

std::uint64_t RowStore::Append(const std::vector<std::string_view>& cells) {
  // Made apart first: the cells may point into the store, which appending may move.
  std::string record;
  PutNumber(record, cells.size());
  for (const std::string_view cell : cells) {
    PutNumber(record, cell.size());
    record.append(cell);
  }
  const std::uint64_t offset = bytes_.size();
  bytes_.append(record);
  return offset;
}

void RowStore::InsertRow(std::size_t at, std::string_view firstCell, std::size_t cells) {
  // A text that is one of the store's own cells is copied first: appending may move the store.
  const bool inside = !bytes_.empty() && firstCell.data() >= bytes_.data() &&
                      firstCell.data() < bytes_.data() + bytes_.size();
  const std::string copy = inside ? std::string(firstCell) : std::string();
  if (inside) firstCell = copy;
  const std::uint64_t offset = bytes_.size();
  cells = std::max<std::size_t>(cells, 1);
  PutNumber(bytes_, cells);
  PutNumber(bytes_, firstCell.size());
  bytes_.append(firstCell);
  bytes_.append(cells - 1, '\0');  // the empty cells' lengths
  offsets_.insert(offsets_.begin() + static_cast<std::ptrdiff_t>(std::min(at, RowCount())), offset);
}

void RowStore::Replace(std::size_t row, const std::vector<std::string_view>& cells) {
  const std::size_t oldSize = RecordSize(row);
  const std::uint64_t oldOffset = offsets_[row];
  const std::uint64_t offset = Append(cells);
  if (oldOffset + oldSize == offset) {
    // The row was the last record written, as while a command fills the row it just added: the new record
    // takes its place.
    bytes_.erase(oldOffset, oldSize);
    offsets_[row] = oldOffset;
  } else {
    offsets_[row] = offset;
    unused_ += oldSize;
    CompactIfWasteful();
  }
}

void RowStore::SetCell(std::size_t row, std::size_t column, std::string_view text) {
  if (row >= RowCount()) return;
  const std::uint64_t offset = offsets_[row];
  const char* begin = bytes_.data() + offset;
  const char* at = begin;
  const std::size_t count = GetNumber(at);
  if (column >= count) return;
  for (std::size_t c = 0; c < column; ++c) at += GetNumber(at);
  const char* cellBegin = at;
  at += GetNumber(at);
  const char* cellEnd = at;
  for (std::size_t c = column + 1; c < count; ++c) at += GetNumber(at);
  const auto cellFrom = static_cast<std::size_t>(cellBegin - begin);
  const auto cellSize = static_cast<std::size_t>(cellEnd - cellBegin);
  const auto recordSize = static_cast<std::size_t>(at - begin);

  // The cell's new length and bytes, made apart: the text may be one of the store's own cells.
  std::string cell;
  PutNumber(cell, text.size());
  cell.append(text);
  if (offset + recordSize == bytes_.size()) {
    // The row is the last record written, as while a command fills the row it just added: changed in place.
    bytes_.replace(offset + cellFrom, cellSize, cell);
    return;
  }
  std::string record;
  record.reserve(recordSize - cellSize + cell.size());
  record.append(begin, cellFrom).append(cell).append(cellEnd, at);
  offsets_[row] = bytes_.size();
  bytes_.append(record);
  unused_ += recordSize;
  CompactIfWasteful();
}

void RowStore::RemoveRow(std::size_t at) {
  if (at >= RowCount()) return;
  unused_ += RecordSize(at);
  offsets_.erase(offsets_.begin() + static_cast<std::ptrdiff_t>(at));
  if (offsets_.empty()) {
    Clear();
    return;
  }
  CompactIfWasteful();
}

void RowStore::InsertColumn(std::size_t at, std::size_t columns) {
  for (std::size_t row = 0; row < RowCount(); ++row) {
    std::vector<std::string_view> cells = Cells(row);
    if (cells.size() >= columns) continue;
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(std::min(at, cells.size())), std::string_view());
    Replace(row, cells);
  }
}

void RowStore::RemoveColumn(std::size_t at) {
  for (std::size_t row = 0; row < RowCount(); ++row) {
    std::vector<std::string_view> cells = Cells(row);
    if (at >= cells.size()) continue;
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    Replace(row, cells);
  }
}

void RowStore::Clear() {
  std::string().swap(bytes_);
  std::vector<std::uint64_t>().swap(offsets_);
  unused_ = 0;
}

void RowStore::CompactIfWasteful() {
  if (unused_ <= bytes_.size() / 2 || bytes_.size() < 4096) return;
  std::string kept;
  kept.reserve(bytes_.size() - unused_);
  for (std::uint64_t& offset : offsets_) {
    const char* at = bytes_.data() + offset;
    const char* begin = at;
    for (std::size_t n = GetNumber(at); n > 0; --n) at += GetNumber(at);
    offset = kept.size();
    kept.append(begin, at);
  }
  bytes_ = std::move(kept);
  unused_ = 0;
}

}  // namespace velmar::platform
