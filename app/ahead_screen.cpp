/*
 * Keeps a shadow of the list, the marks and the focus, and applies each change of a run to it
 * instead of to the real screen. The list and the marks are copied separately, each at the first
 * change that depends on its old state; a clear or a reset skips that copy. The rows live either
 * in rows_ or in source_, and a change to a row or column first turns a source into stored rows.
 */
#include "app/ahead_screen.h"

#include <algorithm>
#include <utility>

namespace velmar {

void AheadScreen::Begin(const Network* network, const platform::ListView& list) {
  // Drops the taken flags and copies of an earlier run, which would otherwise pass for the present
  // screen.
  Release();
  network_ = network;
  list_ = &list;
}

void AheadScreen::Release() {
  network_ = nullptr;
  list_ = nullptr;
  listTaken_ = false;
  rows_.Clear();
  source_.reset();
  columns_ = 0;
  marksTaken_ = false;
  roadColors_ = {};
  levels_ = {};
  cityColors_ = {};
  focus_ = StepFocus();
}

void AheadScreen::TakeList() {
  // The flag decides, not the row count, so a list that the run has emptied is not read from the
  // window again.
  if (listTaken_) return;
  listTaken_ = true;
  rows_.Clear();
  columns_ = list_ != nullptr ? list_->ColumnCount() : 0;
  const int count = list_ != nullptr ? list_->RowCount() : 0;
  // A row is given at least one cell, since its first text is stored even when there are no
  // columns.
  const std::size_t cells = static_cast<std::size_t>(std::max(columns_, 1));
  for (int row = 0; row < count; ++row) {
    rows_.InsertRow(rows_.RowCount(), list_->CellText(row, 0), cells);
    for (int column = 1; column < columns_; ++column)
      rows_.SetCell(static_cast<std::size_t>(row), static_cast<std::size_t>(column),
                    list_->CellText(row, column));
  }
}

void AheadScreen::TakeSourceRows() {
  if (!source_) return;
  // The move leaves source_ null, so rows_ counts as the list again and the same rows are not
  // written a second time.
  const std::shared_ptr<const platform::RowSource> source = std::move(source_);
  const std::size_t cells = static_cast<std::size_t>(std::max(columns_, 1));
  // A cell past a row's last is left alone by the store.
  platform::WriteRows(
      *source, [&](std::size_t row, const std::string& text) { rows_.InsertRow(row, text, cells); },
      [&](std::size_t row, std::size_t column, const std::string& text) {
        rows_.SetCell(row, column, text);
      });
}

void AheadScreen::ShowRows(std::shared_ptr<const platform::RowSource> rows) {
  // The old rows are all replaced, so the window's list need not be read, now or later.
  listTaken_ = true;
  rows_.Clear();
  source_ = std::move(rows);
}

void AheadScreen::ClearList() {
  listTaken_ = true;
  // Without this, the next row change would bring the source's rows back into the cleared list.
  source_.reset();
  rows_.Clear();
  columns_ = 0;
}

void AheadScreen::InsertColumn(int index) {
  // TakeList goes first because it sets columns_, which gives TakeSourceRows its row width; both
  // run before the count grows.
  TakeList();
  TakeSourceRows();
  ++columns_;
  // The count already includes the new column: with three columns before, index 9 is clamped to 3,
  // the place after the last.
  rows_.InsertColumn(static_cast<std::size_t>(std::clamp(index, 0, columns_ - 1)),
                     static_cast<std::size_t>(columns_));
}

int AheadScreen::RowCount() {
  TakeList();
  // Derived rows are counted where they are; asking for the count does not copy them.
  if (source_) return platform::ListView::ClampedRowCount(*source_);
  return static_cast<int>(rows_.RowCount());
}

int AheadScreen::InsertRow(int index, std::string_view firstCell) {
  TakeList();
  TakeSourceRows();
  // The row count itself is a valid place and appends: with five rows, 9 becomes 5 and -1 becomes
  // 0.
  const int at = std::clamp(index, 0, static_cast<int>(rows_.RowCount()));
  rows_.InsertRow(static_cast<std::size_t>(at), firstCell, static_cast<std::size_t>(std::max(columns_, 1)));
  return at;
}

std::string AheadScreen::SetCell(int row, int column, std::string_view text) {
  TakeList();
  TakeSourceRows();
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows_.RowCount()) return {};
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  std::string before(rows_.Cell(r, c));
  rows_.SetCell(r, c, text);
  return before;
}

void AheadScreen::TakeMarks() {
  if (marksTaken_) return;
  marksTaken_ = true;
  const std::size_t cities = network_ != nullptr ? network_->CityCount() : 0;
  levels_.resize(cities);
  cityColors_.resize(cities);
  // Roads start green and only other colours are written over that, so a green entry read later
  // cannot undo a colour taken from an entry with the same id.
  roadColors_.assign(network_ != nullptr ? network_->RoadCount() : 0, kGreen);
  for (std::size_t id = 0; id < cities; ++id) {
    const City& city = *network_->CityById(id);
    levels_[id] = city.level;
    cityColors_[id] = city.color;
    for (const Road* road : city.roads) {
      if (road->id < roadColors_.size() && road->color != kGreen) roadColors_[road->id] = road->color;
    }
  }
}

void AheadScreen::ResetMarks() {
  // Every mark is overwritten here, so the network's own marks are not read, and a later change
  // will not copy them over the reset ones.
  marksTaken_ = true;
  const std::size_t cities = network_ != nullptr ? network_->CityCount() : 0;
  levels_.assign(cities, -1);
  cityColors_.assign(cities, kGreen);
  roadColors_.assign(network_ != nullptr ? network_->RoadCount() : 0, kGreen);
  focus_.Clear();
}

Color AheadScreen::SetRoadColor(std::size_t roadId, Color color) {
  // Must precede the range check: until the marks are taken or reset the vector is empty, and
  // every id would look out of range.
  TakeMarks();
  if (roadId >= roadColors_.size()) return kGreen;
  return std::exchange(roadColors_[roadId], color);
}

std::int32_t AheadScreen::SetCityLevel(std::size_t cityId, std::int32_t level) {
  TakeMarks();
  if (cityId >= levels_.size()) return -1;
  return std::exchange(levels_[cityId], level);
}

Color AheadScreen::SetCityColor(std::size_t cityId, Color color) {
  TakeMarks();
  if (cityId >= cityColors_.size()) return kGreen;
  return std::exchange(cityColors_[cityId], color);
}

}  // namespace velmar
