// The kept steps shown again a slice at a time: after many Backs, Continue, Run to End, the end of a wait or
// another command show every step gone back over again, and a million of them never hold the window still.
// A cancel leaves the window at the kept step reached, as if stepped there one at a time.
#include "app/step_player.h"

namespace velmar {

bool StepPlayer::ShowKeptStepsInSlices(std::size_t count) {
  inSlices_ = true;
  // The status field is written once, at the end: the texts in between are never seen.
  quietStatus_ = true;
  statusReplayed_ = false;
  stepAt_ = 0;
  const bool finished = controls_.slicedWork->Run(
      host_.RunningLabel(),
      [&](const platform::SlicedWork::TimeLeft& timeLeft, platform::SlicedWork::Progress& progress) {
        do {
          if (!ShowChangesInSlice(shown_, timeLeft)) break;
          ++shown_;
        } while (shown_ < count && timeLeft());
        progress = {shown_, count};
        return shown_ < count;
      });
  if (stepAt_ != 0) {
    // Cancelled within a step: it is shown whole.
    ShowChangesInSlice(shown_, [] { return true; });
    ++shown_;
  }
  quietStatus_ = false;
  inSlices_ = false;
  if (statusReplayed_) controls_.statusField.SetText(texts_.Status());
  ShowChangedRow();
  map_.Invalidate();
  return finished || shown_ >= count;
}

}  // namespace velmar
