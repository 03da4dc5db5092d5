// Run to End a slice at a time: the steps a run computed ahead are shown on the window's thread (they change
// the list and the marks), a slice of them between two turns of the window's event loop, so that a million
// steps never hold the window still and the user can cancel them.
#include <string>

#include "app/step_player.h"

namespace velmar {

void StepPlayer::RunToEndInSlices() {
  inSlices_ = true;
  const bool finished = controls_.slicedWork->Run(
      host_.RunningLabel(),
      [this](const platform::SlicedWork::TimeLeft& timeLeft, platform::SlicedWork::Progress& progress) {
        // As ContinueRun's loop while running to the end: no step waits.
        do {
          if (!runActive_) return false;
          if (host_.StopWanted()) {
            StopRun();
            return false;
          }
          if (reached_ >= record_.StepCount()) {
            EndRun();
            return false;
          }
          const std::size_t step = reached_;
          // A step of very many changes is shown over several slices.
          quietStatus_ = true;
          const bool whole = ShowChangesInSlice(step, timeLeft);
          quietStatus_ = false;
          if (!whole) break;
          AfterStepChanges(step);
          reached_ = shown_ = step + 1;
          if (step < screen_->PauseCount()) skippedPause_ = true;
        } while (timeLeft());
        progress = {reached_, record_.StepCount()};
        return true;
      });
  if (stepAt_ != 0 && runActive_) {
    // Cancelled within a step: it is shown whole.
    quietStatus_ = true;
    ShowChangesInSlice(reached_, [] { return true; });
    quietStatus_ = false;
    AfterStepChanges(reached_);
    reached_ = shown_ = reached_ + 1;
  }
  stepAt_ = 0;
  inSlices_ = false;
  if (finished || !runActive_) return;
  if (reached_ >= record_.StepCount()) {
    EndRun();  // cancelled after the last step: only the end was left
    return;
  }
  // Cancelled: the run waits at the pause of the step shown last, as if Run to End had not been chosen.
  runToEnd_ = false;
  skippedPause_ = false;
  ShowChangedRow();
  map_.Invalidate();
  // A window without a user goes on at once.
  if (!WaitAtPause()) ContinueRun();
}

}  // namespace velmar
