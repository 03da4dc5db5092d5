// The steps a run recorded are shown a step at a time, waiting at each pause for Continue; Back undoes a
// shown step, Continue shows the next one again and then the run's next one.
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/step_player.h"

#include "app/main_window_logic.h"

namespace velmar {

// Replays recorded changes (forward or undone) onto the controls, the network's marks and the focus.
class StepPlayer::ScreenChanges : public StepChangeVisitor {
 public:
  explicit ScreenChanges(StepPlayer& logic) : logic_(logic), list_(logic.controls_.resultList) {}

  void ClearList() override { logic_.screen_->ClearResultList(); }
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) override {
    list_.InsertColumn(index, title, alignment, width);
  }
  void InsertRow(int index, std::string_view firstCell) override {
    list_.InsertRow(index, firstCell);
    logic_.screen_->NoteChangedRow(index);
  }
  void SetCell(int row, int column, std::string_view text) override {
    list_.SetCell(row, column, text);
    logic_.screen_->NoteChangedRow(row);
  }
  void ShowRows(const std::shared_ptr<const platform::RowSource>& rows) override {
    list_.ShowRows(rows);
    logic_.screen_->NoteChangedRow(list_.RowCount() - 1);  // as if the rows were inserted one after another
  }
  void RemoveRow(int index) override {
    list_.RemoveRow(index);
    logic_.screen_->NoteChangedRow(
        std::min(index, list_.RowCount() - 1));  // the row there now, else the last
  }
  void ResetMarks() override {
    if (Network* network = logic_.network_.get()) network->ResetMarks();
    logic_.focus_.Clear();
  }
  void SetRoadColor(std::size_t roadId, Color color) override {
    if (Network* network = logic_.network_.get()) {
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
    logic_.texts_.SetStatus(text);
    if (logic_.quietStatus_) {
      logic_.statusReplayed_ = true;
    } else {
      logic_.controls_.statusField.SetText(text);
    }
  }
  void TakeCity(std::size_t cityId, std::size_t roadId) override { logic_.focus_.Take(cityId, roadId); }
  void QueueCity(std::size_t cityId) override { logic_.focus_.Queue(cityId); }
  void UnqueueCity(std::size_t cityId) override { logic_.focus_.Unqueue(cityId); }

 private:
  City* CityAt(std::size_t cityId) {
    Network* network = logic_.network_.get();
    return network != nullptr ? network->CityById(cityId) : nullptr;
  }

  StepPlayer& logic_;
  platform::ListView& list_;
};

bool StepPlayer::ShowLivePause(std::string_view text) {
  // Nothing is kept to show later: the pause is shown as it comes and goes on at once.
  if (host_.StopWanted()) return false;
  texts_.SetStatus(text);
  record_.SetStatus(texts_.Status());
  record_.EndStep();
  shown_ = record_.StepCount();
  if (runToEnd_) {
    skippedPause_ = true;
    return true;
  }
  EnterPause();
  insideHost_ = true;
  controls_.pauseHost.PauseShown();
  insideHost_ = false;
  LeavePause();
  return !host_.StopWanted();
}

// ---- Playing the steps ----

void StepPlayer::ShowComputedRun() {
  record_.Finish();
  screen_->FinishComputing();
  runActive_ = true;
  ContinueRun();
}

void StepPlayer::ContinueRun() {
  if (!ShowKeptStepsTo(reached_)) {
    // Cancelled: the run waits at the kept step shown, as if stepped back there (a window without a user
    // goes on at once).
    runToEnd_ = false;
    skippedPause_ = false;
    if (!waiting_ && !WaitAtPause()) ContinueRun();
    return;
  }
  if (runToEnd_ && controls_.slicedWork != nullptr && !inSlices_) {
    RunToEndInSlices();
    return;
  }
  while (runActive_) {
    if (host_.StopWanted()) {
      StopRun();
      return;
    }
    if (reached_ >= record_.StepCount()) {
      EndRun();
      return;
    }
    const std::size_t step = reached_;
    ShowLiveStep(step);
    reached_ = shown_ = step + 1;
    if (step >= screen_->PauseCount()) continue;  // the run's last step, after its last pause
    if (runToEnd_) {
      // No wait and no picker work per step: the texts go into the controls once the command ends.
      skippedPause_ = true;
      continue;
    }
    if (WaitAtPause()) return;  // the window waits for its user
  }
}

bool StepPlayer::WaitAtPause() {
  EnterPause();
  insideHost_ = true;
  const bool goesOn = controls_.pauseHost.PauseShown();
  insideHost_ = false;
  if (!goesOn && waiting_) {
    host_.PauseShown();
    return true;
  }
  LeavePause();
  return false;
}

void StepPlayer::ShowLiveStep(std::size_t step) {
  ShowStepChanges(step);
  AfterStepChanges(step);
}

bool StepPlayer::SlicesWanted(std::size_t from, std::size_t to) const {
  return controls_.slicedWork != nullptr && !inSlices_ && record_.ChangeBytes(from, to) > sliceAboveBytes_;
}

void StepPlayer::ShowStepChanges(std::size_t step) {
  if (step >= record_.StepCount()) return;
  quietStatus_ = runToEnd_;
  if (!SlicesWanted(step, step + 1)) {
    ScreenChanges screen(*this);
    record_.ForEachChange(step, screen);
  } else {
    inSlices_ = true;
    stepAt_ = 0;
    const std::uint64_t total = record_.ChangeBytes(step, step + 1);
    controls_.slicedWork->Run(host_.RunningLabel(), [&](const platform::SlicedWork::TimeLeft& timeLeft,
                                                        platform::SlicedWork::Progress& progress) {
      if (ShowChangesInSlice(step, timeLeft)) return false;
      progress = {stepAt_, total};
      return true;
    });
    if (stepAt_ != 0) ShowChangesInSlice(step, [] { return true; });  // cancelled: the rest at once
    inSlices_ = false;
  }
  quietStatus_ = false;
}

bool StepPlayer::ShowChangesInSlice(std::size_t step, const std::function<bool()>& timeLeft) {
  ScreenChanges screen(*this);
  std::uint32_t changes = 0;
  // The time is asked once every so many changes: a change costs far less than asking.
  const bool whole =
      record_.ForEachChangeWhile(step, stepAt_, screen, [&] { return ++changes % 4096 != 0 || timeLeft(); });
  if (whole) stepAt_ = 0;
  return whole;
}

void StepPlayer::AfterStepChanges(std::size_t step) {
  // Running to the end a slice at a time, the map is painted once, at the end.
  if (!inSlices_) {
    for (std::uint32_t n = screen_->RepaintsAt(step); n > 0; --n) map_.Invalidate();
  }
  if (!runToEnd_) {
    for (std::uint32_t n = screen_->PaintsNowAt(step); n > 0; --n) map_.UpdateNow();
  }
  for (const auto& [at, text] : screen_->Warnings()) {
    if (at == step)
      controls_.messageBox.Show(text, MainWindowLogic::kAppName, platform::MessageIcon::Exclamation);
  }
}

void StepPlayer::EnterPause() {
  texts_.PutIntoControls();
  ShowChangedRow();
  waiting_ = true;
  waitedOnce_ = true;
  controls_.continueButton.Enable(true);
  controls_.okButton.Enable(false);
  NotifySteps();
}

void StepPlayer::LeavePause() {
  goOnAfterInput_ = false;
  if (!waiting_) return;
  EndWait();
  // Steps the user went back over are shown again before the command goes on or stops.
  ShowKeptStepsTo(reached_);
  NotifySteps();
}

void StepPlayer::EndWait() {
  waiting_ = false;
  controls_.pauseHost.PauseEnded();
  // OK on first, so that a Continue with the focus hands it to OK, not to a picker.
  controls_.okButton.Enable(true);
  controls_.continueButton.Enable(false);
}

void StepPlayer::EndRun() {
  // What the run did after its last step: a repaint, a warning.
  ShowLiveStep(record_.StepCount());
  runActive_ = false;
  WriteSkippedPause();
  FinishSteps();
  host_.RunEnded(false);
}

void StepPlayer::StopRun() {
  LeavePause();
  ShowKeptStepsTo(reached_);  // the input budget may have ended the wait before they were shown again
  // A cancel while they were shown ends the run at the kept step shown.
  reached_ = std::min(reached_, shown_);
  record_.KeepFirstSteps(reached_);
  runActive_ = false;
  WriteSkippedPause();
  FinishSteps();
  host_.RunEnded(true);
}

void StepPlayer::WriteSkippedPause() {
  if (!skippedPause_) return;
  texts_.PutIntoControls();  // as the last pause would have
  ShowChangedRow();
  map_.Invalidate();
  skippedPause_ = false;
}

void StepPlayer::OnPauseInputSpent() {
  if (!waiting_ || insideHost_ || !runActive_ || host_.HandlerRunning()) return;
  // Inside the input's delivery: the wait ends now; the steps gone back over are shown again when the run
  // goes on, from the event loop.
  goOnAfterInput_ = false;
  EndWait();
  NotifySteps();
  goOnAfterInput_ = true;
}

void StepPlayer::GoOnAfterInputSpent() {
  // Another command, Run to End or Continue may have come first.
  if (!std::exchange(goOnAfterInput_, false) || waiting_ || !runActive_ || host_.HandlerRunning()) return;
  ContinueRun();
}

// ---- Navigation ----

bool StepPlayer::CanGoBack() const {
  return NavigationAllowed() && shown_ >= 2 && record_.CanUndo(shown_ - 1);
}

bool StepPlayer::CanContinue() const {
  return NavigationAllowed() && (shown_ < StepCount() || waiting_);
}

void StepPlayer::OnContinue() {
  if (NavigationAllowed() && shown_ < StepCount()) {
    ShowNextKeptStep();
    NotifySteps();
    return;
  }
  if (!waiting_) return;
  LeavePause();
  // Told of the pause, the platform goes on itself when it returns.
  if (!insideHost_ && runActive_) ContinueRun();
}

void StepPlayer::OnStepBack() {
  if (!CanGoBack()) return;
  playing_ = false;
  ScreenChanges screen(*this);
  record_.UndoStep(shown_ - 1, screen);
  --shown_;
  ShowChangedRow();
  map_.Invalidate();
  NotifySteps();
}

void StepPlayer::OnRunToEnd() {
  if (!NavigationAllowed()) return;
  playing_ = false;
  if (!ShowKeptStepsToTheEnd()) {
    NotifySteps();  // cancelled: the window stays at the kept step shown
    return;
  }
  if (waiting_) {
    runToEnd_ = true;
    LeavePause();
    if (!insideHost_ && runActive_) ContinueRun();
  }
  NotifySteps();
}

void StepPlayer::OnPlayPause() {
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

void StepPlayer::Tick() {
  // A tick that comes while the command is busy (a message box of its own, say) waits for the next one.
  if (!playing_ || !NavigationAllowed()) return;
  if (!CanContinue()) {
    playing_ = false;
    NotifySteps();
    return;
  }
  OnContinue();
}

void StepPlayer::SetPlaySpeed(double stepsPerSecond) {
  if (!(stepsPerSecond > 0.0) || !std::isfinite(stepsPerSecond)) return;
  playSpeed_ = stepsPerSecond;
  NotifySteps();
}

int StepPlayer::PlayIntervalMilliseconds() const {
  return std::max(1, static_cast<int>(std::lround(1000.0 / playSpeed_)));
}

void StepPlayer::BeginSteps() {
  record_.Begin(texts_.Status());
  shown_ = 0;
  focus_.Clear();
  runToEnd_ = false;
  skippedPause_ = false;
  playing_ = false;
  screen_->Begin();
  runActive_ = false;
  reached_ = 0;
  NotifySteps();
}

void StepPlayer::FinishSteps() {
  record_.Finish();
  shown_ = record_.StepCount();
  reached_ = shown_;
  if (skippedPause_) {
    texts_.PutIntoControls();  // as the last pause would have
    map_.Invalidate();
  }
  runToEnd_ = false;
  skippedPause_ = false;
  playing_ = false;  // nothing is left to show
  ReleaseRun();
  NotifySteps();
}

void StepPlayer::ReleaseRun() {
  runActive_ = false;
  screen_->Release();
}

void StepPlayer::ForgetSteps() {
  if (waiting_) LeavePause();
  record_.Begin(std::string_view());
  screen_->ForgetMarkedRoad();
  shown_ = 0;
  reached_ = 0;
  runToEnd_ = false;
  skippedPause_ = false;
  ReleaseRun();
  focus_.Clear();
  playing_ = false;
  NotifySteps();
}

void StepPlayer::ShowNextKeptStep() {
  ShowKeptStepsTo(shown_ + 1);
}

bool StepPlayer::ShowKeptStepsTo(std::size_t count) {
  if (shown_ >= count) return true;
  if (SlicesWanted(shown_, count)) return ShowKeptStepsInSlices(count);
  ScreenChanges screen(*this);
  while (shown_ < count) record_.ForEachChange(shown_++, screen);
  ShowChangedRow();
  map_.Invalidate();
  return true;
}

void StepPlayer::ShowChangedRow() {
  if (const int row = screen_->TakeChangedRow(); row >= 0) controls_.resultList.ShowRow(row);
}

void StepPlayer::NotifySteps() {
  // Outside a wait, Continue goes forward through the kept steps: the button is on exactly while there is
  // one ahead (from the first wait on; before it, it stays on as the window opened).
  if (waitedOnce_ && !waiting_) controls_.continueButton.Enable(CanContinue());
  if (stepListener_) stepListener_();
}

}  // namespace velmar
