#include "app/run_screen.h"

#include <algorithm>
#include <utility>

#include "app/main_window_logic.h"

namespace velmar {

void RunScreen::Begin() {
  lastMarked_ = {};
  ahead_ = record_.Keeping();
  if (ahead_) aheadScreen_.Begin(network_.get(), list_);
  pauseCount_ = 0;
  repaints_.clear();
  paintsNow_.clear();
  warnings_.clear();
}

void RunScreen::Release() {
  ahead_ = false;
  aheadScreen_.Release();
  pauseCount_ = 0;
  repaints_ = {};
  paintsNow_ = {};
  warnings_ = {};
}

void RunScreen::BeginOffThread(PickerTexts pickers, std::string status) {
  offThread_ = {true, false, std::move(pickers), std::move(status), nullptr, 0};
}

bool RunScreen::EndOffThread() {
  const bool read = offThread_.pickersRead;
  offThread_ = {};
  return read;
}

void RunScreen::ClearResultList() {
  list_.ClearRows();
  changedRow_ = -1;
  while (list_.DeleteColumn(0)) {
  }
}

const PickerTexts& RunScreen::ReadPickers() {
  if (offThread_.on) {
    // The controls as they read when the command started; the texts take them once the run is computed.
    offThread_.pickersRead = true;
    pickers_ = offThread_.pickers;
    offThreadStatus_ = offThread_.status;
    return pickers_;
  }
  texts_.TakeFromControls();
  pickers_.start = texts_.StartCity();
  pickers_.destination = texts_.Destination();
  return pickers_;
}

void RunScreen::ShowColumns(std::initializer_list<ColumnSpec> columns) {
  if (ahead_) {
    aheadScreen_.ClearList();
  } else {
    ClearResultList();
  }
  record_.ClearList();
  int index = 0;
  for (const ColumnSpec& column : columns) {
    if (ahead_) {
      aheadScreen_.InsertColumn(index);
    } else {
      list_.InsertColumn(index, column.title, column.alignment, column.width);
    }
    record_.InsertColumn(index, column.title, column.alignment, column.width);
    ++index;
  }
}

void RunScreen::CheckCancelled() {
  if (!offThread_.on || offThread_.progress == nullptr || ++offThread_.calls < 4096) return;
  offThread_.calls = 0;
  if (!(*offThread_.progress)(record_.StepCount(), 0)) throw Cancelled();
}

void RunScreen::InsertRow(int index, std::string_view firstCell) {
  // Recorded where the row went, so that undoing it removes that row.
  if (ahead_) {
    CheckCancelled();
    record_.InsertRow(aheadScreen_.InsertRow(index, firstCell), firstCell);
    return;
  }
  const int at = std::clamp(index, 0, list_.RowCount());
  list_.InsertRow(at, firstCell);
  record_.InsertRow(at, firstCell);
  changedRow_ = at;
}

void RunScreen::SetCell(int row, int column, std::string_view text) {
  if (ahead_) {
    const std::string before = aheadScreen_.SetCell(row, column, text);
    record_.SetCell(row, column, text, before);
    return;
  }
  changedRow_ = row;
  if (!record_.Keeping()) {  // no copy of the text it replaces
    list_.SetCell(row, column, text);
    return;
  }
  const std::string before = list_.CellText(row, column);
  list_.SetCell(row, column, text);
  record_.SetCell(row, column, text, before);
}

void RunScreen::ResetMarks() {
  record_.ResetMarks();
  marksUnpainted_ = true;
  if (ahead_) {
    aheadScreen_.ResetMarks();
    return;
  }
  network_->ResetMarks();
  focus_.Clear();
}

void RunScreen::RequestRepaint() {
  marksUnpainted_ = false;
  if (ahead_) {
    ++OpenStepCount(repaints_);
    return;
  }
  map_.Invalidate();
}

void RunScreen::RepaintNow() {
  marksUnpainted_ = false;
  if (ahead_) {
    ++OpenStepCount(paintsNow_);
    return;
  }
  if (!host_.RunningToEnd()) map_.UpdateNow();  // running to the end, the map is painted once, at the end
}

std::uint32_t& RunScreen::OpenStepCount(std::vector<std::uint32_t>& counts) {
  const std::size_t step = record_.StepCount();
  if (counts.size() <= step) counts.resize(step + 1, 0);
  return counts[step];
}

void RunScreen::Warn(std::string_view text) {
  if (!ahead_) {
    ShowWarning(text);
    return;
  }
  // Shown once the step it came in is: the marks reset and not yet painted are painted first.
  if (marksUnpainted_) RequestRepaint();
  warnings_.emplace_back(record_.StepCount(), std::string(text));
}

void RunScreen::ShowWarning(std::string_view text) {
  // A command that stops at its warning (no such start city) after resetting the marks has asked for no
  // repaint: the map must not keep showing the marks of the command before.
  if (marksUnpainted_) RequestRepaint();
  messageBox_.Show(text, MainWindowLogic::kAppName, platform::MessageIcon::Exclamation);
}

Road* RunScreen::FirstRoadBetween(const City& a, const City& b) const {
  return network_ ? network_->FirstRoadBetween(a, b) : Network::FindRoad(a, b);
}

void RunScreen::MarkRoad(const City& a, const City& b) {
  CheckCancelled();
  // As Network::MarkTreeRoad: the first entry each way. Both are entries of one road, recorded once.
  Road* ab = FirstRoadBetween(a, b);
  Road* ba = FirstRoadBetween(b, a);
  const Road* found = ab != nullptr ? ab : ba;
  lastMarked_ = {&a, &b, found != nullptr ? Network::RoadId(*found) : kNoId};
  const bool twins = ab != nullptr && ba != nullptr && Network::RoadId(*ba) == Network::RoadId(*ab);
  if (ahead_) {
    for (Road* road : {ab, twins ? nullptr : ba}) {
      if (road == nullptr) continue;
      const std::size_t id = Network::RoadId(*road);
      record_.SetRoadColor(id, kHighlight, aheadScreen_.SetRoadColor(id, kHighlight));
    }
    return;
  }
  if (ab != nullptr) record_.SetRoadColor(Network::RoadId(*ab), kHighlight, ab->color);
  if (ba != nullptr && !twins) record_.SetRoadColor(Network::RoadId(*ba), kHighlight, ba->color);
  if (ab != nullptr) ab->color = kHighlight;
  if (ba != nullptr) ba->color = kHighlight;
}

void RunScreen::MarkRoadByEntry(const City& a, const City& b, Road& entry) {
  // Only where every entry is paired is the first entry the other way the held one's twin: elsewhere a lone
  // entry may stand before it, and only the search tells.
  if (network_ == nullptr || !network_->EntriesPaired() || &a == &b) {
    MarkRoad(a, b);
    return;
  }
  CheckCancelled();
  // The two entries MarkRoad would find are the held one and its twin: one road, recorded once, and a
  // record kept ahead needs neither entry's colour.
  Road& twin = entry.Twin();
  Road& ab = entry.to == &b ? entry : twin;
  const std::size_t id = Network::RoadId(entry);
  lastMarked_ = {&a, &b, id};
  if (ahead_) {
    record_.SetRoadColor(id, kHighlight, aheadScreen_.SetRoadColor(id, kHighlight));
    return;
  }
  // The colour before is read only for a record that keeps it, and the twin is found from the held entry:
  // the writes alone need not wait for the twin to come from memory.
  if (record_.Keeping()) record_.SetRoadColor(id, kHighlight, ab.color);
  entry.color = kHighlight;
  twin.color = kHighlight;
}

void RunScreen::SetLevel(City& city, std::int32_t level) {
  CheckCancelled();
  const std::size_t id = Network::CityId(city);
  if (ahead_) {
    record_.SetCityLevel(id, level, aheadScreen_.SetCityLevel(id, level));
    return;
  }
  if (record_.Keeping()) record_.SetCityLevel(id, level, city.level);
  city.level = level;
}

void RunScreen::SetCityColor(City& city, Color color) {
  const std::size_t id = Network::CityId(city);
  if (ahead_) {
    record_.SetCityColor(id, color, aheadScreen_.SetCityColor(id, color));
    return;
  }
  record_.SetCityColor(id, color, city.color);
  city.color = color;
}

void RunScreen::TakeCity(const City& city, const City* from) {
  // The step's road is usually the one just marked: no second search for it.
  const bool justMarked = from != nullptr && ((lastMarked_.a == &city && lastMarked_.b == from) ||
                                              (lastMarked_.a == from && lastMarked_.b == &city));
  const Road* road = justMarked || from == nullptr ? nullptr : FirstRoadBetween(*from, city);
  const std::size_t cityId = Network::CityId(city);
  const std::size_t roadId = justMarked ? lastMarked_.road : road != nullptr ? Network::RoadId(*road) : kNoId;
  StepFocus& focus = ahead_ ? aheadScreen_.Focus() : focus_;
  record_.TakeCity(cityId, roadId, focus.IsQueued(cityId));
  focus.Take(cityId, roadId);
}

void RunScreen::QueueCity(const City& city) {
  record_.QueueCity(Network::CityId(city));
  (ahead_ ? aheadScreen_.Focus() : focus_).Queue(Network::CityId(city));
}

bool RunScreen::Pause(std::string text) {
  return ShowPause(text);
}

bool RunScreen::PauseJoined(std::initializer_list<std::string_view> pieces) {
  pauseText_.clear();
  for (const std::string_view piece : pieces) pauseText_ += piece;
  return ShowPause(pauseText_);
}

bool RunScreen::ShowPause(std::string_view text) {
  if (!ahead_) return host_.ShowLivePause(text);
  if (host_.StopRequested()) return false;
  record_.SetStatus(text);
  record_.EndStep();
  ++pauseCount_;
  return true;
}

bool RunScreen::ShowRows(const std::shared_ptr<const platform::RowSource>& rows) {
  // Only a run computed ahead takes derived rows: a live run's rows go to the list one at a time, and the
  // batch runner writes each out as it comes.
  if (!ahead_ || !rows || aheadScreen_.RowCount() != 0) return false;
  CheckCancelled();
  aheadScreen_.ShowRows(rows);
  record_.ShowRows(rows);
  return true;
}

}  // namespace velmar
