// The player of a command's steps: Continue, Back, Run to End and Play over the steps its run recorded, the
// waits at its pauses (the window's own handlers, never a loop of its own) and the input budget that ends a
// wait by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/run_screen.h"
#include "app/step_record.h"
#include "app/window_texts.h"
#include "map/map_view.h"
#include "map/step_focus.h"
#include "network/network.h"
#include "platform/window_controls.h"

namespace velmar {

class StepPlayer : public RunScreen::Host {
 public:
  // What the player needs of the one who runs the commands.
  class Host {
   public:
    virtual ~Host() = default;
    // A menu command's handler is running (its steps may be waiting in a pause).
    virtual bool HandlerRunning() const = 0;
    // Another command was chosen during a pause: the shown one stops at its next pause.
    virtual bool StopWanted() const = 0;
    // A pause is shown and the window waits there for its user.
    virtual void PauseShown() = 0;
    // The steps of a run have all been shown (stopped false) or it was ended at a pause (stopped true).
    virtual void RunEnded(bool stopped) = 0;
    // What the busy box says while Run to End shows a long run's steps.
    virtual std::string RunningLabel() const = 0;
  };

  StepPlayer(StepRecord& record, StepFocus& focus, platform::WindowControls controls, WindowTexts& texts,
             MapView& map, const std::shared_ptr<Network>& network, Host& host)
      : record_(record),
        focus_(focus),
        controls_(controls),
        texts_(texts),
        map_(map),
        network_(network),
        host_(host) {}
  // The screen the runs write to, once it is made (it is made after the player).
  void SetScreen(RunScreen& screen) { screen_ = &screen; }

  // ---- A command's steps ----
  // A command starts: the record and the screen begin anew.
  void BeginSteps();
  // A run computed from first step to last: now its steps are shown, up to the first pause.
  void ShowComputedRun();
  // A run shown as it went (no steps kept ahead) has ended.
  void FinishSteps();
  // The record and everything shown of it are forgotten (Open, the window's close, a cancelled run).
  void ForgetSteps();
  // The run ends at the step it has shown last; the steps computed after it are dropped.
  void StopRun();
  // The wait at a pause ends (the run goes on, or stops, from there).
  void LeavePause();

  // ---- Reading ----
  std::size_t ShownStep() const { return shown_; }
  std::size_t StepCount() const { return screen_->Ahead() ? reached_ : record_.StepCount(); }
  bool RunActive() const { return runActive_; }
  bool Paused() const { return waiting_; }
  bool CanGoBack() const;
  bool CanContinue() const;
  bool Playing() const { return playing_; }
  double PlaySpeed() const { return playSpeed_; }
  int PlayIntervalMilliseconds() const;
  void SetStepListener(std::function<void()> listener) { stepListener_ = std::move(listener); }
  // Changes of more bytes than this, shown at once, are shown a slice at a time with the window's events
  // handled between slices (when the platform can).
  static constexpr std::uint64_t kSliceAboveBytes = std::uint64_t{1} << 16;
  void SetSliceAbove(std::uint64_t bytes) { sliceAboveBytes_ = bytes; }

  // ---- The user's steps ----
  void OnContinue();
  void OnStepBack();
  void OnRunToEnd();
  void OnPlayPause();
  void SetPlaySpeed(double stepsPerSecond);
  void Tick();
  void OnPauseInputSpent();
  void GoOnAfterInputSpent();

  // RunScreen::Host
  bool StopRequested() const override { return host_.StopWanted(); }
  bool RunningToEnd() const override { return runToEnd_; }
  // A live (not computed ahead) command's pause: it never waits.
  bool ShowLivePause(std::string_view text) override;

 private:
  class ScreenChanges;

  // Shows the run's steps from its newest one on: each step's changes, repaints and warnings, up to the next
  // pause, where it waits unless the platform goes on at once, or to the end.
  void ContinueRun();
  void ShowLiveStep(std::size_t step);
  // The step's changes, a slice at a time when they are many; a cancel shows the rest of them at once (the
  // step is shown whole, a consistent screen).
  void ShowStepChanges(std::size_t step);
  // What follows a step's changes: its repaints, its paints at once and its warnings.
  void AfterStepChanges(std::size_t step);
  // Shows the step's changes from stepAt_ on while the slice has time left; true once the step's last one is
  // shown (stepAt_ is then back at 0).
  bool ShowChangesInSlice(std::size_t step, const std::function<bool()>& timeLeft);
  bool SlicesWanted(std::size_t from, std::size_t to) const;
  void EnterPause();
  // Shows the pause and tells the platform: true while the window waits there for its user, false once the
  // wait has ended (a window without a user goes on at once).
  bool WaitAtPause();
  // Run to End through the platform's sliced work, the window's events handled between slices; cancelled,
  // the run waits at the pause of the step shown last.
  void RunToEndInSlices();
  // The run reached its end: what it did after its last step, then the end of the command.
  void EndRun();
  void WriteSkippedPause();
  // Lets go of what showing a run's steps holds (its copy of the screen, its repaints and warnings).
  void ReleaseRun();
  bool NavigationAllowed() const { return !host_.HandlerRunning() || waiting_; }
  void ShowNextKeptStep();
  // Shows the kept steps up to the count (those the command has shown, by default): many of them a slice at
  // a time. False when the user cancelled that: the screen then shows the kept step reached, whole.
  bool ShowKeptStepsTo(std::size_t count);
  bool ShowKeptStepsInSlices(std::size_t count);
  bool ShowKeptStepsToTheEnd() { return ShowKeptStepsTo(StepCount()); }
  // The wait at a pause ends, nothing shown yet.
  void EndWait();
  void NotifySteps();
  // Brings the row the shown step changed last into sight: a walk's newest row, or after Back the row there.
  void ShowChangedRow();

  StepRecord& record_;
  StepFocus& focus_;
  platform::WindowControls controls_;
  WindowTexts& texts_;
  MapView& map_;
  const std::shared_ptr<Network>& network_;
  Host& host_;
  RunScreen* screen_ = nullptr;

  bool waiting_ = false;
  std::size_t shown_ = 0;
  bool runToEnd_ = false;      // the running command's pauses do not wait
  bool inSlices_ = false;      // Run to End is showing the steps a slice at a time
  bool skippedPause_ = false;  // a pause did not wait, so its texts are not in the controls yet
  bool playing_ = false;
  bool waitedOnce_ = false;  // a command has waited for Continue since the window opened
  bool runActive_ = false;
  std::size_t reached_ = 0;      // the steps shown as the run went (the furthest it got)
  bool insideHost_ = false;      // the platform is told of a pause shown (and may act from there)
  bool quietStatus_ = false;     // replayed status texts go into the field once, at the end
  bool goOnAfterInput_ = false;  // a pause's input budget ended it: the run goes on
  double playSpeed_ = 2.0;
  std::uint64_t sliceAboveBytes_ = kSliceAboveBytes;
  std::uint64_t stepAt_ = 0;     // where in the step being shown its changes stand
  bool statusReplayed_ = false;  // a quiet replay changed the status text
  std::function<void()> stepListener_;
};

}  // namespace velmar
