// The changes a step record keeps, one type each. A change names its fields once (Fields), in the order
// they are written: the record's encoder and decoder both go through that list, so a new kind of change is
// one struct here and one line in the record's replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <variant>

#include "network/color.h"
#include "platform/list_view.h"

namespace velmar::step_change {

// Rows and columns removed.
struct ClearList {
  auto Fields() { return std::tie(); }
};
struct InsertColumn {
  int index = 0;
  std::string_view title;
  platform::Alignment alignment = platform::Alignment::Left;
  int width = 0;
  auto Fields() { return std::tie(index, alignment, width, title); }
};
struct InsertRow {
  int index = 0;
  std::string_view firstCell;
  auto Fields() { return std::tie(index, firstCell); }
};
struct SetCell {
  int row = 0;
  int column = 0;
  std::string_view text;
  std::string_view before;  // the cell's text until then
  auto Fields() { return std::tie(row, column, text, before); }
};
// Every city and road back to the reset state.
struct ResetMarks {
  auto Fields() { return std::tie(); }
};
// Both entries of the road.
struct RoadColor {
  std::size_t road = 0;
  Color color = 0;
  Color before = 0;
  auto Fields() { return std::tie(road, color, before); }
};
struct CityLevel {
  std::size_t city = 0;
  std::int32_t level = 0;
  std::int32_t before = 0;
  auto Fields() { return std::tie(city, level, before); }
};
struct CityColor {
  std::size_t city = 0;
  Color color = 0;
  Color before = 0;
  auto Fields() { return std::tie(city, color, before); }
};
struct Status {
  std::string_view text;
  auto Fields() { return std::tie(text); }
};
// The city the step took and the road it came by (kNoId: none); wasQueued: it left the queue.
struct TakeCity {
  std::size_t city = 0;
  std::size_t road = 0;
  bool wasQueued = false;
  auto Fields() { return std::tie(city, road, wasQueued); }
};
// A city queued and not yet taken.
struct QueueCity {
  std::size_t city = 0;
  auto Fields() { return std::tie(city); }
};
// Rows derived by the run in place of every row, kept by the record: by their number there.
struct ShowRows {
  std::size_t source = 0;
  auto Fields() { return std::tie(source); }
};

}  // namespace velmar::step_change

namespace velmar {

// One change of a step. Its texts are views: into the caller's text while recording, into the record's
// read buffer (valid until the next change is read) while replaying.
using StepChange = std::variant<step_change::ClearList, step_change::InsertColumn, step_change::InsertRow,
                                step_change::SetCell, step_change::ResetMarks, step_change::RoadColor,
                                step_change::CityLevel, step_change::CityColor, step_change::Status,
                                step_change::TakeCity, step_change::QueueCity, step_change::ShowRows>;

}  // namespace velmar
