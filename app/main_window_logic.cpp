#include "app/main_window_logic.h"

#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "app/city_picker_entries.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "network/coordinates_line.h"
#include "network/network_loader.h"
#include "network/number_text.h"
#include "platform/file_error.h"

namespace velmar {

MainWindowLogic::MainWindowLogic(platform::WindowControls controls, std::string sampleDirectory)
    : map_(controls.mapSurface),
      controls_(controls),
      texts_(controls.startPicker, controls.destinationPicker, controls.statusField),
      sampleDirectory_(std::move(sampleDirectory)),
      player_(record_, focus_, controls, texts_, map_, network_, *this),
      screen_(record_, controls.resultList, controls.messageBox, texts_, focus_, map_, network_, player_) {
  player_.SetScreen(screen_);
  map_.SetStepFocus(&focus_);
}

void MainWindowLogic::ForgetSteps() {
  recordedCommand_ = CommandId::kNone;
  player_.ForgetSteps();
}

void MainWindowLogic::UseNetwork(std::shared_ptr<Network> network) {
  ForgetSteps();
  map_.SetNetwork(nullptr);
  network_ = std::move(network);
  map_.SetNetwork(network_.get());
}

MainWindowLogic::~MainWindowLogic() = default;

void MainWindowLogic::OnWindowOpened() {
  texts_.PutIntoControls();
}

void MainWindowLogic::OnWindowClosed() {
  ForgetSteps();
  map_.SetNetwork(nullptr);
  network_.reset();
}

bool MainWindowLogic::OnCommand(CommandId id) {
  const CommandEntry* entry = FindCommand(id);
  if (entry != nullptr) {
    switch (entry->kind) {
      case CommandEntry::Kind::kDesktop:  // Cancel, Help and the rest: the window carries them out itself
      case CommandEntry::Kind::kBatch:
        return false;
      case CommandEntry::Kind::kClose:
        if (player_.Paused()) return false;  // OK is disabled during a wait
        texts_.TakeFromControls();
        return true;
      default:
        break;
    }
  }
  if (entry != nullptr && entry->kind == CommandEntry::Kind::kStep) {
    try {
      RunStepCommand(*entry);
    } catch (const std::bad_alloc&) {
      OutOfMemory(*entry);
    }
    return false;
  }
  if (commandRunning_) {
    // Never nested inside the wait: the waiting command stops at this step, then the chosen one runs.
    if (player_.Paused()) {
      pendingCommand_ = id;
      stopRequested_ = true;
      player_.LeavePause();
    }
    return false;
  }
  // A command chosen while another one's steps are shown ends that one at the step the screen shows.
  if (player_.RunActive()) player_.StopRun();
  std::optional<CommandId> next = id;
  while (next) {
    commandRunning_ = true;
    stopRequested_ = false;
    try {
      RunCommand(*next);
    } catch (const std::bad_alloc&) {
      if (const CommandEntry* ran = FindCommand(*next)) OutOfMemory(*ran);
    }
    commandRunning_ = false;
    next = std::exchange(pendingCommand_, std::nullopt);
    // A command chosen during a pause told of inside this one's handler runs once this one has stopped.
    if (next && player_.RunActive()) player_.StopRun();
  }
  return false;
}

void MainWindowLogic::RunCommand(CommandId id) {
  const CommandEntry* entry = FindCommand(id);
  if (entry == nullptr) return;  // an id the table does not know
  switch (entry->kind) {
    case CommandEntry::Kind::kAlgorithm:
      StartRun(id, entry->makeRun(screen_));
      return;
    case CommandEntry::Kind::kWindow:
      (this->*entry->handler)();
      return;
    case CommandEntry::Kind::kStep:
      RunStepCommand(*entry);
      return;
    case CommandEntry::Kind::kClose:
    case CommandEntry::Kind::kDesktop:
    case CommandEntry::Kind::kBatch:
      return;  // never run here: OnCommand answers them
  }
}

void MainWindowLogic::RunStepCommand(const CommandEntry& entry) {
  if (entry.playSpeed > 0) {
    SetPlaySpeed(entry.playSpeed);
  } else if (entry.handler != nullptr) {
    (this->*entry.handler)();
  }
}

void MainWindowLogic::StartRun(CommandId id, std::unique_ptr<CommandRun> run) {
  player_.BeginSteps();
  recordedCommand_ = id;
  run_ = std::move(run);
  if (screen_.Ahead() && controls_.runWork != nullptr) {
    // Computed away from the window's events: the run touches nothing the window shows until its steps are
    // shown; the pickers it reads are read now.
    screen_.BeginOffThread({controls_.startPicker.Text(), controls_.destinationPicker.Text()},
                           controls_.statusField.GetText());
    const CommandEntry* entry = FindCommand(id);
    const std::string label =
        entry == nullptr ? std::string("Running the command") : "Running " + MenuPath(*entry);
    bool cancelled = false;
    try {
      controls_.runWork->Run(label, [this](const platform::BackgroundWork::Progress& progress) {
        screen_.SetProgress(&progress);
        run_->Run();
        screen_.SetProgress(nullptr);
      });
    } catch (const RunScreen::Cancelled&) {
      cancelled = true;
    } catch (...) {
      screen_.EndOffThread();
      throw;
    }
    const bool pickersRead = screen_.EndOffThread();
    if (cancelled) {
      // Nothing of it was shown: the screen stays as the command found it.
      run_.reset();
      ForgetSteps();
      return;
    }
    if (pickersRead) {
      texts_.SetStartCity(screen_.PickersRead().start);
      texts_.SetDestination(screen_.PickersRead().destination);
      texts_.SetStatus(screen_.StatusRead());
    }
  } else {
    run_->Run();
  }
  run_.reset();
  if (!screen_.Ahead()) {
    player_.FinishSteps();
    RunEnded(false);
    return;
  }
  // Computed from first step to last: now they are shown, up to the first pause.
  player_.ShowComputedRun();
}

void MainWindowLogic::OutOfMemory(const CommandEntry& entry) {
  // What the command held is released first: its run and its kept steps; the network and what the window
  // shows stay as they were when memory ran out.
  run_.reset();
  ForgetSteps();
  pendingCommand_.reset();
  controls_.messageBox.Show("There is not enough memory to run " + MenuPath(entry) + ".", kAppName,
                            platform::MessageIcon::Stop);
}

void MainWindowLogic::ReportFileError(const std::exception& error) {
  controls_.messageBox.Show(error.what(), kAppName, platform::MessageIcon::Stop);
}

// ---- File > Open ----

void MainWindowLogic::OnOpenNetwork() {
  // The current network stays until the new file has been read: a cancel or a failed Open leaves the
  // network, the pickers and the map as they were.
  platform::FileDialogRequest request;
  request.defaultExtension = "aaa";
  request.initialFileName = "short.aaa";
  request.filterLabel = "AAA Mileage Files (.aaa)";
  request.filterPattern = "*.aaa";
  request.moreFilters = {{"Road networks (*.aaa *.osm *.osm.pbf *.osm.bz2 *.graphml *.gr *.csv)",
                          "*.aaa *.osm *.osm.pbf *.osm.bz2 *.graphml *.gr *.csv"}};
  if (!openedOnce_) request.initialDirectory = sampleDirectory_;
  const std::optional<std::string> chosen = controls_.fileDialogs.ChooseFileToOpen(request);
  if (!chosen) return;
  openedOnce_ = true;
  filePath_ = *chosen;

  // Read away from the window's events where the platform can: nothing the window shows or uses is touched
  // until the whole file has been read.
  // The pickers' lists are made there too, before anything is replaced: their sort is part of the load the
  // progress shows and a cancel ends, and running out of memory for them keeps the previous network.
  LoadResult loaded;
  std::shared_ptr<Network> network;
  std::optional<CityPickerLists> lists;
  const std::string path = filePath_;
  const auto read = [&](const platform::BackgroundWork::Progress& progress) {
    loaded = LoadNetwork(path, importOptions_, progress);
    if (loaded.outcome != LoadOutcome::kLoaded) return;
    network = std::move(loaded.network);
    try {
      if (network) lists = MakeCityPickerLists(network);
    } catch (const std::bad_alloc&) {
      network.reset();
      loaded.outcome = LoadOutcome::kFailed;
      loaded.error = platform::FileError(platform::FileErrorKind::OutOfMemory, path);
      return;
    }
    if (progress && !progress(1, 1)) {
      lists.reset();
      network.reset();
      loaded.outcome = LoadOutcome::kCancelled;
    }
  };
  if (controls_.backgroundWork != nullptr) {
    controls_.backgroundWork->Run("Reading " + std::filesystem::path(path).filename().string(), read);
  } else {
    read({});
  }
  if (loaded.outcome != LoadOutcome::kLoaded) {
    if (loaded.error) ReportFileError(*loaded.error);
    return;
  }
  filePath_ = CoordinatesPathFor(filePath_);
  // Without a coordinates file the map keeps the box it had.
  const BoundingBox box = loaded.coordinatesRead ? loaded.box
                                                 : BoundingBox{map_.minLatitude, map_.maxLatitude,
                                                               map_.minLongitude, map_.maxLongitude};
  networkFilePath_ = *chosen;
  ForgetSteps();  // the steps of the old network go with it
  map_.SetNetwork(nullptr);
  network_ = std::move(network);
  FillCityPickers(lists ? &*lists : nullptr);
  map_.SetBoundingBox(box, loaded.citiesPlaced);
  map_.SetNetwork(network_.get());
  map_.Invalidate();
  // A coordinates file that is there but could not be read is said in the status field; the next Open
  // takes the saying away again.
  const std::string said = std::exchange(
      coordinatesWarning_, loaded.coordinatesError ? std::string(loaded.coordinatesError->what()) +
                                                         " The cities have no coordinates."
                                                   : std::string());
  if (!coordinatesWarning_.empty() || (!said.empty() && controls_.statusField.GetText() == said)) {
    texts_.SetStatus(coordinatesWarning_);
    controls_.statusField.SetText(texts_.Status());
  }
}

std::vector<std::string> MainWindowLogic::NetworkFiles() const {
  if (networkFilePath_.empty()) return {};
  return {networkFilePath_, CoordinatesPathFor(networkFilePath_)};
}

void MainWindowLogic::FillCityPickers(const CityPickerLists* lists) {
  texts_.ForgetShown();
  if (network_ && lists != nullptr) {
    // Sorted once by the cities' places; the pickers make each entry's text when it is asked for.
    controls_.startPicker.SetEntryList(lists->start);
    controls_.destinationPicker.SetEntryList(lists->destination);
  } else {
    controls_.startPicker.Clear();
    controls_.destinationPicker.Clear();
    controls_.destinationPicker.AddEntry("all cities");
  }
  controls_.startPicker.Select(0);
  controls_.destinationPicker.Select(0);
}

std::string MainWindowLogic::RunningLabel() const {
  const CommandEntry* entry = FindCommand(recordedCommand_);
  return entry == nullptr ? std::string("Running to the end") : "Running " + MenuPath(*entry);
}

}  // namespace velmar
