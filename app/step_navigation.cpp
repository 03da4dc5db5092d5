// MainWindowLogic as the StepView of a command's run, and the navigation through the steps it kept: what a
// run changes is shown and recorded; Back undoes a kept step, Continue shows the next one again and then
// lets the live command go on.
#include <algorithm>
#include <cmath>

#include "app/main_window_logic.h"

namespace velmar {

// Replays recorded changes (forward or undone) onto the controls, the network's marks and the focus.
class MainWindowLogic::ScreenChanges : public StepChangeVisitor {
 public:
  explicit ScreenChanges(MainWindowLogic& logic) : logic_(logic), list_(logic.controls_.resultList) {}

  void ClearList() override { logic_.ClearResultList(); }
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) override {
    list_.InsertColumn(index, title, alignment, width);
  }
  void InsertRow(int index, std::string_view firstCell) override {
    list_.InsertRow(index, firstCell);
    logic_.changedRow_ = index;
  }
  void SetCell(int row, int column, std::string_view text) override {
    list_.SetCell(row, column, text);
    logic_.changedRow_ = row;
  }
  void RemoveRow(int index) override {
    list_.RemoveRow(index);
    logic_.changedRow_ = std::min(index, list_.RowCount() - 1);  // the row there now, else the last
  }
  void ResetMarks() override {
    if (Network* network = logic_.cityList.get()) network->ResetMarks();
    logic_.focus_.Clear();
  }
  void SetRoadColor(std::size_t roadId, Color color) override {
    if (Network* network = logic_.cityList.get()) {
      const auto [first, second] = network->RoadEntries(roadId);
      if (first != nullptr) first->color = color;
      if (second != nullptr) second->color = color;
    }
  }
  void SetCityLevel(std::size_t cityId, std::int32_t level) override {
    if (City* city = CityAt(cityId)) city->level = level;
  }
  void SetCityColor(std::size_t cityId, Color color) override {
    if (City* city = CityAt(cityId)) city->color = color;
  }
  void SetStatus(std::string_view text) override {
    logic_.statusText = std::string(text);
    logic_.controls_.statusField.SetText(text);
  }
  void TakeCity(std::size_t cityId, std::size_t roadId) override { logic_.focus_.Take(cityId, roadId); }
  void QueueCity(std::size_t cityId) override { logic_.focus_.Queue(cityId); }
  void UnqueueCity(std::size_t cityId) override { logic_.focus_.Unqueue(cityId); }

 private:
  City* CityAt(std::size_t cityId) {
    Network* network = logic_.cityList.get();
    return network != nullptr ? network->CityById(cityId) : nullptr;
  }

  MainWindowLogic& logic_;
  platform::ListView& list_;
};

// ---- StepView ----

const PickerTexts& MainWindowLogic::ReadPickers() {
  ReadControls();
  pickers_.start = startCityText;
  pickers_.destination = destinationText;
  return pickers_;
}

void MainWindowLogic::ShowColumns(std::initializer_list<ColumnSpec> columns) {
  ClearResultList();
  record_.ClearList();
  int index = 0;
  for (const ColumnSpec& column : columns) {
    controls_.resultList.InsertColumn(index, column.title, column.alignment, column.width);
    record_.InsertColumn(index, column.title, column.alignment, column.width);
    ++index;
  }
}

void MainWindowLogic::InsertRow(int index, std::string_view firstCell) {
  // Recorded where the row went, so that undoing it removes that row.
  const int at = std::clamp(index, 0, controls_.resultList.RowCount());
  controls_.resultList.InsertRow(at, firstCell);
  record_.InsertRow(at, firstCell);
  changedRow_ = at;
}

void MainWindowLogic::SetCell(int row, int column, std::string_view text) {
  changedRow_ = row;
  if (!record_.Keeping()) {  // no copy of the text it replaces
    controls_.resultList.SetCell(row, column, text);
    return;
  }
  const std::string before = controls_.resultList.CellText(row, column);
  controls_.resultList.SetCell(row, column, text);
  record_.SetCell(row, column, text, before);
}

void MainWindowLogic::ResetMarks() {
  cityList->ResetMarks();
  record_.ResetMarks();
  focus_.Clear();
  marksUnpainted_ = true;
}

void MainWindowLogic::RequestRepaint() {
  marksUnpainted_ = false;
  mapView.Invalidate();
}

void MainWindowLogic::ShowWarning(std::string_view text) {
  // A command that stops at its warning (no such start city) after resetting the marks has asked for no
  // repaint: the map must not keep showing the marks of the command before.
  if (marksUnpainted_) RequestRepaint();
  controls_.messageBox.Show(text, kAppName, platform::MessageIcon::Exclamation);
}

Road* MainWindowLogic::FirstRoadBetween(const City& a, const City& b) const {
  return cityList ? cityList->FirstRoadBetween(a, b) : Network::FindRoad(a, b);
}

void MainWindowLogic::MarkRoad(const City& a, const City& b) {
  // As Network::MarkTreeRoad: the first entry each way. Both are entries of one road, recorded once.
  Road* ab = FirstRoadBetween(a, b);
  Road* ba = FirstRoadBetween(b, a);
  if (ab != nullptr) record_.SetRoadColor(Network::RoadId(*ab), kHighlight, ab->color);
  if (ba != nullptr && (ab == nullptr || Network::RoadId(*ba) != Network::RoadId(*ab)))
    record_.SetRoadColor(Network::RoadId(*ba), kHighlight, ba->color);
  if (ab != nullptr) ab->color = kHighlight;
  if (ba != nullptr) ba->color = kHighlight;
  lastMarked_ = {&a, &b, ab != nullptr ? ab : ba};
}

void MainWindowLogic::SetLevel(City& city, std::int32_t level) {
  record_.SetCityLevel(Network::CityId(city), level, city.level);
  city.level = level;
}

void MainWindowLogic::SetCityColor(City& city, Color color) {
  record_.SetCityColor(Network::CityId(city), color, city.color);
  city.color = color;
}

void MainWindowLogic::TakeCity(const City& city, const City* from) {
  // The step's road is usually the one just marked: no second search for it.
  const bool justMarked = from != nullptr && ((lastMarked_.a == &city && lastMarked_.b == from) ||
                                              (lastMarked_.a == from && lastMarked_.b == &city));
  const Road* road = justMarked        ? lastMarked_.road
                     : from != nullptr ? FirstRoadBetween(*from, city)
                                       : nullptr;
  const std::size_t cityId = Network::CityId(city);
  const std::size_t roadId = road != nullptr ? Network::RoadId(*road) : kNoId;
  record_.TakeCity(cityId, roadId, focus_.IsQueued(cityId));
  focus_.Take(cityId, roadId);
}

void MainWindowLogic::QueueCity(const City& city) {
  record_.QueueCity(Network::CityId(city));
  focus_.Queue(Network::CityId(city));
}

void MainWindowLogic::RepaintNow() {
  marksUnpainted_ = false;
  if (!runToEnd_) mapView.UpdateNow();  // running to the end, the map is painted once, at the end
}

bool MainWindowLogic::WaitForContinue(std::string message) {
  if (stopRequested_) return false;
  statusText = std::move(message);
  record_.SetStatus(statusText);
  record_.EndStep();
  shown_ = record_.StepCount();
  if (runToEnd_) {
    // No wait and no picker work per step: the texts go into the controls once the command ends.
    skippedPause_ = true;
    return true;
  }
  WriteControls();
  ShowChangedRow();
  waiting = true;
  waitedOnce_ = true;
  controls_.continueButton.Enable(true);
  controls_.okButton.Enable(false);
  NotifySteps();
  controls_.waitLoop.RunWaitLoop(waiting);
  // OK on first, so that a Continue with the focus hands it to OK, not to a picker.
  controls_.okButton.Enable(true);
  controls_.continueButton.Enable(false);
  // Steps the user went back over are shown again before the command goes on or stops.
  ShowKeptStepsToTheEnd();
  NotifySteps();
  return !stopRequested_;
}

// ---- Navigation ----

bool MainWindowLogic::CanGoBack() const {
  return NavigationAllowed() && shown_ >= 2 && record_.CanUndo(shown_ - 1);
}

bool MainWindowLogic::CanContinue() const {
  return NavigationAllowed() && (shown_ < record_.StepCount() || waiting);
}

void MainWindowLogic::OnContinue() {
  if (NavigationAllowed() && shown_ < record_.StepCount()) {
    ShowNextKeptStep();
    NotifySteps();
    return;
  }
  waiting = false;
  controls_.waitLoop.Wake();
}

void MainWindowLogic::OnStepBack() {
  if (!CanGoBack()) return;
  playing_ = false;
  ScreenChanges screen(*this);
  record_.UndoStep(shown_ - 1, screen);
  --shown_;
  ShowChangedRow();
  mapView.Invalidate();
  NotifySteps();
}

void MainWindowLogic::OnRunToEnd() {
  if (!NavigationAllowed()) return;
  playing_ = false;
  ShowKeptStepsToTheEnd();
  if (waiting) {
    runToEnd_ = true;
    waiting = false;
    controls_.waitLoop.Wake();
  }
  NotifySteps();
}

void MainWindowLogic::OnPlayPause() {
  if (playing_) {
    playing_ = false;
  } else if (CanContinue()) {
    playing_ = true;
    // The first step at once, the next ones at the play's interval: waiting a whole interval first (two
    // seconds at the slowest speed) looked as if Play did nothing.
    Tick();
  }
  NotifySteps();
}

void MainWindowLogic::Tick() {
  // A tick that comes while the command is busy (a message box of its own, say) waits for the next one.
  if (!playing_ || !NavigationAllowed()) return;
  if (!CanContinue()) {
    playing_ = false;
    NotifySteps();
    return;
  }
  OnContinue();
}

void MainWindowLogic::SetPlaySpeed(double stepsPerSecond) {
  if (!(stepsPerSecond > 0.0) || !std::isfinite(stepsPerSecond)) return;
  playSpeed_ = stepsPerSecond;
  NotifySteps();
}

int MainWindowLogic::PlayIntervalMilliseconds() const {
  return std::max(1, static_cast<int>(std::lround(1000.0 / playSpeed_)));
}

void MainWindowLogic::BeginSteps() {
  record_.Begin(statusText);
  lastMarked_ = {};
  shown_ = 0;
  focus_.Clear();
  runToEnd_ = false;
  skippedPause_ = false;
  playing_ = false;
  NotifySteps();
}

void MainWindowLogic::FinishSteps() {
  record_.Finish();
  shown_ = record_.StepCount();
  if (skippedPause_) {
    WriteControls();  // as the last pause would have
    mapView.Invalidate();
  }
  runToEnd_ = false;
  skippedPause_ = false;
  playing_ = false;  // nothing is left to show
  NotifySteps();
}

void MainWindowLogic::ForgetSteps() {
  record_.Begin(std::string_view());
  recordedCommand_ = 0;
  lastMarked_ = {};
  shown_ = 0;
  focus_.Clear();
  playing_ = false;
  NotifySteps();
}

void MainWindowLogic::ShowNextKeptStep() {
  ScreenChanges screen(*this);
  record_.ForEachChange(shown_, screen);
  ++shown_;
  ShowChangedRow();
  mapView.Invalidate();
}

void MainWindowLogic::ShowKeptStepsToTheEnd() {
  if (shown_ >= record_.StepCount()) return;
  ScreenChanges screen(*this);
  while (shown_ < record_.StepCount()) record_.ForEachChange(shown_++, screen);
  ShowChangedRow();
  mapView.Invalidate();
}

void MainWindowLogic::ShowChangedRow() {
  if (changedRow_ >= 0) controls_.resultList.ShowRow(changedRow_);
  changedRow_ = -1;
}

void MainWindowLogic::NotifySteps() {
  // Outside a wait, Continue goes forward through the kept steps: the button is on exactly while there is
  // one ahead (from the first wait on; before it, it stays on as the window opened).
  if (waitedOnce_ && !waiting) controls_.continueButton.Enable(CanContinue());
  if (stepListener_) stepListener_();
}

}  // namespace velmar
