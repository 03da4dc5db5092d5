// The main window's command runner: the network it owns, the commands of the command table and what starting
// one does (end the paused one, make its run, hand its steps to the StepPlayer), and File > Open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "algorithms/step_view.h"
#include "app/command_ids.h"
#include "app/run_screen.h"
#include "app/step_player.h"
#include "app/step_record.h"
#include "app/window_texts.h"
#include "map/map_view.h"
#include "map/step_focus.h"
#include "network/import/import_options.h"
#include "network/network.h"
#include "platform/window_controls.h"

namespace velmar {

struct CityPickerLists;
struct CommandEntry;

// Toolkit-free: it reaches the screen only through WindowControls, so the same logic runs in the real window
// and in the batch runner's in-memory one. A command's run writes to its RunScreen; the StepPlayer shows the
// steps (the step queries and handlers below are the player's).
class MainWindowLogic : private StepPlayer::Host {
 public:
  // sampleDirectory: where the first Open dialog starts.
  MainWindowLogic(platform::WindowControls controls, std::string sampleDirectory);
  ~MainWindowLogic() override;

  // The window opens: the (empty) texts go into the controls.
  void OnWindowOpened();
  // Routes a menu entry or button to its handler. Returns true when the window must close (OK).
  // A menu command chosen while a step waits ends the waiting command first and runs once it has stopped;
  // the Step menu's entries act at once.
  bool OnCommand(CommandId id);
  // The window is destroyed: the record and the network are released.
  void OnWindowClosed();

  // The pickers' and the status field's texts as the logic holds them.
  WindowTexts& Texts() { return texts_; }
  const WindowTexts& Texts() const { return texts_; }

  // Handlers of the window's own commands in the command table.
  void OnOpenNetwork();
  void OnSave() {}
  void OnCityList();
  void OnContinue() { player_.OnContinue(); }
  void OnStepBack() { player_.OnStepBack(); }
  void OnRunToEnd() { player_.OnRunToEnd(); }
  void OnPlayPause() { player_.OnPlayPause(); }

  // Steps of the Open command.
  // The lists of the network just opened; none (no network) leaves only "all cities".
  void FillCityPickers(const CityPickerLists* lists);
  // Ends the command that ran out of memory with a message, releasing what it held.
  void OutOfMemory(const CommandEntry& entry);

  // The pause's input budget is spent (a hundred inputs reached the window during it): the wait ends as
  // Continue at the run's newest step would end it; the command goes on at GoOnAfterInputSpent, once the
  // input has been handled.
  void OnPauseInputSpent() { player_.OnPauseInputSpent(); }
  // How many bytes of changes shown at once are shown a slice at a time (the tests lower it).
  void SetSliceAbove(std::uint64_t bytes) { player_.SetSliceAbove(bytes); }
  void GoOnAfterInputSpent() { player_.GoOnAfterInputSpent(); }

  // ---- The steps of the last command ----
  // Kept from a command's start until the next command that runs an algorithm, or Open.
  const StepRecord& Record() const { return record_; }
  // The command the record holds the steps of; CommandId::kNone when it holds none.
  CommandId RecordedCommand() const { return recordedCommand_; }
  // The steps shown, counting from 1 (the pause the screen shows); 0 when there are none.
  std::size_t ShownStep() const { return player_.ShownStep(); }
  // The steps kept so far: those the command has shown (Continue goes on through them), all of them once it
  // has ended.
  std::size_t StepCount() const { return player_.StepCount(); }
  // The steps the last command takes from its first to its last, computed when it started; 0 when none.
  std::size_t StepTotal() const { return record_.StepCount(); }
  // A command's steps are being shown: it waits in a pause or has steps left to show.
  bool RunActive() const { return player_.RunActive(); }
  // Whether commands keep their steps (the default): a run nobody will step through again, as a batch run
  // without step pictures or a lesson, keeps none and so needs no memory for them.
  void KeepSteps(bool keep) { record_.Keep(keep); }
  // A command waits in a pause.
  bool Paused() const { return player_.Paused(); }
  // Back, Continue and Play would do something now.
  bool CanGoBack() const { return player_.CanGoBack(); }
  bool CanContinue() const { return player_.CanContinue(); }
  // Play: Continue at every Tick until there is nothing left to show.
  bool Playing() const { return player_.Playing(); }
  double PlaySpeed() const { return player_.PlaySpeed(); }  // steps a second
  void SetPlaySpeed(double stepsPerSecond) { player_.SetPlaySpeed(stepsPerSecond); }
  int PlayIntervalMilliseconds() const { return player_.PlayIntervalMilliseconds(); }
  // The play timer's tick, from the platform layer: one Continue while playing.
  void Tick() { player_.Tick(); }
  // What the shown step took and queued, for the map.
  const StepFocus& ShownFocus() const { return focus_; }
  // Called whenever the shown step, the step count, the pause or Play changes.
  void SetStepListener(std::function<void()> listener) { player_.SetStepListener(std::move(listener)); }

  // The caption of the program's message boxes.
  static constexpr std::string_view kAppName = "Velmar";

  // The loaded network; null while none is.
  Network* CurrentNetwork() const { return network_.get(); }
  // The same, shared: one who holds it keeps the network alive past the next Open.
  const std::shared_ptr<Network>& SharedNetwork() const { return network_; }
  // Makes the network the loaded one, as an Open that read it would (without touching the pickers).
  void UseNetwork(std::shared_ptr<Network> network);
  MapView& Map() { return map_; }
  const MapView& Map() const { return map_; }
  // The file the last Open chose; once it was read, its coordinates file's path.
  const std::string& FilePath() const { return filePath_; }
  // How Open reads another program's road network (which OpenStreetMap ways become roads).
  const ImportOptions& Imports() const { return importOptions_; }
  void SetImports(const ImportOptions& options) { importOptions_ = options; }

  // The mileage file the loaded network was read from; empty before the first Open that read one.
  const std::string& NetworkFilePath() const { return networkFilePath_; }
  // What the last Open said of a coordinates file that is there but could not be read; empty when none.
  const std::string& CoordinatesWarning() const { return coordinatesWarning_; }
  // The files the loaded network was read from (the mileage file and its coordinates file), which no output
  // may be written over; none before the first Open that read one.
  std::vector<std::string> NetworkFiles() const;

  // True while a menu command runs: its handler, or its steps being shown (it may wait in a pause).
  bool CommandRunning() const { return commandRunning_ || player_.RunActive(); }
  // The run of the command while it computes its steps; null between commands (a run's working values go
  // with it once its steps are computed).
  const CommandRun* CurrentRun() const { return run_.get(); }
  // What a command's run writes to.
  StepView& Screen() { return screen_; }

 protected:
  // Runs the handler of one menu command (a subclass may add commands of its own). A command with steps
  // returns at its first pause when the platform waits there.
  virtual void RunCommand(CommandId id);
  // A Step menu entry: its handler, or the play speed it chooses.
  void RunStepCommand(const CommandEntry& entry);
  // The command's steps: the run computes them all, then they are shown up to the first pause.
  void StartRun(CommandId id, std::unique_ptr<CommandRun> run);
  // A pause is shown and the window waits there for its user: for a subclass that follows what the window
  // shows step by step.
  void PauseShown() override {}
  // The steps of a run have all been shown (stopped false) or it was ended at a pause (stopped true).
  void RunEnded(bool /*stopped*/) override {}

 private:
  void ReportFileError(const std::exception& error);
  // The record and everything shown of it are forgotten.
  void ForgetSteps();

  // StepPlayer::Host
  bool HandlerRunning() const override { return commandRunning_; }
  bool StopWanted() const override { return stopRequested_; }
  std::string RunningLabel() const override;

  std::string filePath_;
  std::shared_ptr<Network> network_;  // null while no network is loaded
  MapView map_;
  ImportOptions importOptions_;
  platform::WindowControls controls_;
  WindowTexts texts_;
  std::string sampleDirectory_;
  bool openedOnce_ = false;
  std::string networkFilePath_;
  std::string coordinatesWarning_;
  bool commandRunning_ = false;
  bool stopRequested_ = false;
  std::optional<CommandId> pendingCommand_;
  std::unique_ptr<CommandRun> run_;

  StepRecord record_;
  CommandId recordedCommand_ = CommandId::kNone;
  StepFocus focus_;
  StepPlayer player_;
  RunScreen screen_;  // last: it works on the members above
};

}  // namespace velmar
