#include "lesson/screen_recorder.h"

#include <algorithm>
#include <utility>

namespace velmar::lesson {
namespace {

LessonChange Change(LessonChange::Kind kind, std::int32_t a = 0, std::int32_t b = 0, std::int64_t value = 0,
                    std::string text = {}) {
  return {kind, a, b, value, std::move(text)};
}

}  // namespace

ScreenRecorder::ScreenRecorder(const Network* network, const MapView& map, std::string title,
                               std::vector<std::string> commands) {
  data_.title = std::move(title);
  data_.commands = std::move(commands);
  data_.map.citiesPlaced = map.CitiesPlaced();
  data_.map.minLatitude = map.minLatitude;
  data_.map.maxLatitude = map.maxLatitude;
  data_.map.minLongitude = map.minLongitude;
  data_.map.maxLongitude = map.maxLongitude;
  if (network == nullptr) return;
  for (const City* city : network->Cities()) {
    cities_.push_back(city);
    data_.cities.push_back({city->name, city->latitude, city->longitude});
  }
  for (const City* city : cities_) {
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      roads_.push_back(road);
      data_.roads.push_back({static_cast<std::uint32_t>(road->from->index),
                             static_cast<std::uint32_t>(road->to->index), road->length});
    }
  }
}

ScreenRecorder::Screen ScreenRecorder::Read(const platform::ListView& list, std::string_view status) const {
  Screen screen;
  for (int c = 0; c < list.ColumnCount(); ++c)
    screen.columns.push_back({list.ColumnTitle(c), list.ColumnAlignment(c), list.ColumnWidth(c)});
  screen.rows.resize(static_cast<std::size_t>(list.RowCount()));
  for (int r = 0; r < list.RowCount(); ++r) {
    for (int c = 0; c < list.ColumnCount(); ++c) screen.rows[r].push_back(list.CellText(r, c));
  }
  screen.status = std::string(status);
  screen.levels.reserve(cities_.size());
  screen.cityColors.reserve(cities_.size());
  for (const City* city : cities_) {
    screen.levels.push_back(city->level);
    screen.cityColors.push_back(city->color);
  }
  screen.roadColors.reserve(roads_.size());
  for (const Road* road : roads_) screen.roadColors.push_back(road->color);
  return screen;
}

ScreenRecorder::Screen ScreenRecorder::Blank() const {
  Screen screen;
  screen.levels.assign(cities_.size(), -1);
  screen.cityColors.assign(cities_.size(), kGreen);
  screen.roadColors.assign(roads_.size(), kGreen);
  return screen;
}

void ScreenRecorder::DiffList(const Screen& before, const Screen& after, LessonStep& changes) {
  using Kind = LessonChange::Kind;
  std::size_t kept = before.rows.size();
  if (before.columns != after.columns || after.rows.size() < before.rows.size()) {
    changes.push_back(Change(Kind::ClearList));
    for (std::size_t c = 0; c < after.columns.size(); ++c) {
      const Column& column = after.columns[c];
      changes.push_back(Change(Kind::InsertColumn, static_cast<std::int32_t>(c), column.width,
                               column.alignment == platform::Alignment::Right ? 1 : 0, column.title));
    }
    kept = 0;
  }
  for (std::size_t r = 0; r < kept; ++r) {
    for (std::size_t c = 0; c < after.rows[r].size(); ++c) {
      if (after.rows[r][c] != before.rows[r][c])
        changes.push_back(Change(Kind::SetCell, static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), 0,
                                 after.rows[r][c]));
    }
  }
  for (std::size_t r = kept; r < after.rows.size(); ++r) {
    const std::vector<std::string>& cells = after.rows[r];
    changes.push_back(
        Change(Kind::InsertRow, static_cast<std::int32_t>(r), 0, 0, cells.empty() ? "" : cells[0]));
    for (std::size_t c = 1; c < cells.size(); ++c) {
      if (!cells[c].empty())
        changes.push_back(
            Change(Kind::SetCell, static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), 0, cells[c]));
    }
  }
}

void ScreenRecorder::DiffMarks(const Screen& before, const Screen& after, LessonStep& changes) {
  using Kind = LessonChange::Kind;
  for (std::size_t i = 0; i < after.levels.size(); ++i) {
    if (after.levels[i] != before.levels[i])
      changes.push_back(Change(Kind::CityLevel, static_cast<std::int32_t>(i), 0, after.levels[i]));
    if (after.cityColors[i] != before.cityColors[i])
      changes.push_back(Change(Kind::CityColor, static_cast<std::int32_t>(i), 0, after.cityColors[i]));
  }
  for (std::size_t i = 0; i < after.roadColors.size(); ++i) {
    if (after.roadColors[i] != before.roadColors[i])
      changes.push_back(Change(Kind::RoadColor, static_cast<std::int32_t>(i), 0, after.roadColors[i]));
  }
}

void ScreenRecorder::Diff(const Screen& before, const Screen& after, LessonStep& changes) const {
  if (after.status != before.status)
    changes.push_back(Change(LessonChange::Kind::Status, 0, 0, 0, after.status));
  DiffList(before, after, changes);
  // A command that reset the marks is told most briefly as a reset and what it marked since.
  LessonStep fromBefore;
  DiffMarks(before, after, fromBefore);
  LessonStep fromReset{Change(LessonChange::Kind::ResetMarks)};
  if (fromBefore.size() > 1) DiffMarks(Blank(), after, fromReset);
  LessonStep& marks = fromBefore.size() > fromReset.size() ? fromReset : fromBefore;
  std::move(marks.begin(), marks.end(), std::back_inserter(changes));
}

void ScreenRecorder::Begin(const platform::ListView& list, std::string_view status) {
  last_ = Read(list, status);
  data_.prologue.clear();
  Diff(Blank(), last_, data_.prologue);
}

void ScreenRecorder::EndStep(const platform::ListView& list, std::string_view status) {
  Screen now = Read(list, status);
  LessonStep& step = data_.steps.emplace_back();
  Diff(last_, now, step);
  last_ = std::move(now);
}

}  // namespace velmar::lesson
