// The main window's logic: the network it owns, the commands of the command table, the data exchange, the
// result list, and the record of the last command's steps with Back, Continue, Run to End and Play.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "algorithms/step_view.h"
#include "app/step_record.h"
#include "map/map_view.h"
#include "map/step_focus.h"
#include "network/import/import_options.h"
#include "network/network.h"
#include "platform/window_controls.h"

namespace velmar {

struct CityPickerLists;
struct CommandEntry;

// Toolkit-free: it reaches the screen only through WindowControls, so the same logic runs in the real window
// and in the batch runner's in-memory one. Commands reach it as the StepView of their run (its overrides are
// private: only a run, holding it as a StepView, calls them).
class MainWindowLogic : public StepView {
 public:
  // sampleDirectory: where the first Open dialog starts.
  MainWindowLogic(platform::WindowControls controls, std::string sampleDirectory);
  ~MainWindowLogic() override;

  // The window opens: the data exchange writes the (empty) texts into the controls.
  void OnWindowOpened();
  // Routes a menu entry or button to its handler. Returns true when the window must close (OK).
  // A menu command chosen while a step waits ends the waiting command first and runs once it has stopped;
  // the Step menu's entries act at once.
  bool OnCommand(int id);
  // The window is destroyed: the record and the network are released.
  void OnWindowClosed();

  // Data exchange: the controls' texts into the fields, and the fields into the controls.
  void ReadControls();
  void WriteControls();

  // Handlers of the window's own commands in the command table.
  void OnOpenNetwork();
  void OnSave() {}
  void OnCityList();
  void OnContinue();
  void OnStepBack();
  void OnRunToEnd();
  void OnPlayPause();
  void OnPlaySpeed4() { SetPlaySpeed(4.0); }
  void OnPlaySpeed2() { SetPlaySpeed(2.0); }
  void OnPlaySpeed1() { SetPlaySpeed(1.0); }
  void OnPlaySpeedHalf() { SetPlaySpeed(0.5); }

  // Steps of the Open command.
  // The lists of the network just opened; none (no network) leaves only "all cities".
  void FillCityPickers(const CityPickerLists* lists);
  // Ends the command that ran out of memory with a message, releasing what it held.
  void OutOfMemory(const CommandEntry& entry);

  // Shows the message in the status field and waits for Continue; the step a command's pause ends. False
  // when the user chose another command during the wait: the command must stop at once, leaving its rows and
  // marks so far.
  [[nodiscard]] virtual bool WaitForContinue(std::string message);

  // ---- The steps of the last command ----
  // Kept from a command's start until the next command that runs an algorithm, or Open.
  const StepRecord& Record() const { return record_; }
  // The id of the command the record holds the steps of; 0 when it holds none.
  int RecordedCommand() const { return recordedCommand_; }
  // The steps shown, counting from 1 (the pause the screen shows); 0 when there are none.
  std::size_t ShownStep() const { return shown_; }
  // The steps kept so far.
  std::size_t StepCount() const { return record_.StepCount(); }
  // Whether commands keep their steps (the default): a run nobody will step through again, as a batch run
  // without step pictures or a lesson, keeps none and so needs no memory for them.
  void KeepSteps(bool keep) { record_.Keep(keep); }
  // A command waits in a pause.
  bool Paused() const { return waiting; }
  // Back, Continue and Play would do something now.
  bool CanGoBack() const;
  bool CanContinue() const;
  // Play: Continue at every Tick until there is nothing left to show.
  bool Playing() const { return playing_; }
  double PlaySpeed() const { return playSpeed_; }  // steps a second
  void SetPlaySpeed(double stepsPerSecond);
  int PlayIntervalMilliseconds() const;
  // The play timer's tick, from the platform layer: one Continue while playing.
  void Tick();
  // What the shown step took and queued, for the map.
  const StepFocus& ShownFocus() const { return focus_; }
  // Called whenever the shown step, the step count, the pause or Play changes.
  void SetStepListener(std::function<void()> listener) { stepListener_ = std::move(listener); }

  // The caption of the program's message boxes.
  static constexpr std::string_view kAppName = "Velmar";

  // Fields, named as the window's design names them.
  bool waiting = false;
  std::string filePath;
  std::shared_ptr<Network> cityList;  // null while no network is loaded
  MapView mapView;
  std::string startCityText;
  std::string destinationText;
  std::string statusText;
  // How Open reads another program's road network (which OpenStreetMap ways become roads).
  ImportOptions importOptions;

  // The mileage file the loaded network was read from; empty before the first Open that read one.
  const std::string& NetworkFilePath() const { return networkFilePath_; }
  // What the last Open said of a coordinates file that is there but could not be read; empty when none.
  const std::string& CoordinatesWarning() const { return coordinatesWarning_; }
  // The files the loaded network was read from (the mileage file and its coordinates file), which no output
  // may be written over; none before the first Open that read one.
  std::vector<std::string> NetworkFiles() const;

  // True while a menu command runs (it may be paused in a wait).
  bool CommandRunning() const { return commandRunning_; }
  // The run of the command that is running; null between commands.
  const CommandRun* CurrentRun() const { return run_.get(); }

 protected:
  // Runs the handler of one menu command to its end (a subclass may add commands of its own).
  virtual void RunCommand(int id);

 private:
  class ScreenChanges;
  // What WriteControls last asked of a picker and what the picker then showed.
  struct PickerText {
    bool valid = false;
    std::string written;
    std::string shown;
  };
  struct {
    PickerText start;
    PickerText destination;
  } pickerTexts_;

  void ReportFileError(const std::exception& error);
  void ShowWarning(std::string_view text);
  void ClearResultList();

  // StepView: what a command's run changes is shown and recorded.
  Network* LoadedNetwork() override { return cityList.get(); }
  const PickerTexts& ReadPickers() override;
  void Warn(std::string_view text) override { ShowWarning(text); }
  void ShowColumns(std::initializer_list<ColumnSpec> columns) override;
  void InsertRow(int index, std::string_view firstCell) override;
  void SetCell(int row, int column, std::string_view text) override;
  void ResetMarks() override;
  void MarkRoad(const City& a, const City& b) override;
  // Network::FindRoad(a, b) through the shorter list of the two.
  Road* FirstRoadBetween(const City& a, const City& b) const;
  void SetLevel(City& city, std::int32_t level) override;
  void SetCityColor(City& city, Color color) override;
  void TakeCity(const City& city, const City* from) override;
  void QueueCity(const City& city) override;
  void RequestRepaint() override;
  void RepaintNow() override;
  [[nodiscard]] bool Pause(std::string text) override { return WaitForContinue(std::move(text)); }

  // Navigation.
  bool NavigationAllowed() const { return !commandRunning_ || waiting; }
  void BeginSteps();
  void FinishSteps();
  void ForgetSteps();
  void ShowNextKeptStep();
  void ShowKeptStepsToTheEnd();
  void NotifySteps();
  // Brings the row the shown step changed last into sight: a walk's newest row, or after Back the row there.
  void ShowChangedRow();

  platform::WindowControls controls_;
  std::string sampleDirectory_;
  bool openedOnce_ = false;
  std::string networkFilePath_;
  std::string coordinatesWarning_;
  bool commandRunning_ = false;
  bool stopRequested_ = false;
  std::optional<int> pendingCommand_;
  std::unique_ptr<CommandRun> run_;
  PickerTexts pickers_;

  // The road MarkRoad last highlighted, between a and b.
  struct MarkedRoad {
    const City* a = nullptr;
    const City* b = nullptr;
    const Road* road = nullptr;
  };
  MarkedRoad lastMarked_;

  StepRecord record_;
  int recordedCommand_ = 0;
  std::size_t shown_ = 0;
  StepFocus focus_;
  bool marksUnpainted_ = false;  // the marks were reset and no repaint was asked for since
  bool runToEnd_ = false;        // the running command's pauses do not wait
  bool skippedPause_ = false;    // a pause did not wait, so its texts are not in the controls yet
  bool playing_ = false;
  bool waitedOnce_ = false;
  int changedRow_ = -1;  // the row the changes since the last pause or shown step touched last; -1 none  // a
                         // command has waited for Continue since the window opened
  double playSpeed_ = 2.0;
  std::function<void()> stepListener_;
};

}  // namespace velmar
