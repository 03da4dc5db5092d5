// The StepView a command's run writes to. What the run shows goes into the step record and, when the record
// keeps steps, into a copy of the screen ahead of it (the steps are shown later, one at a time); when it
// keeps none, straight onto the controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "algorithms/step_view.h"
#include "app/ahead_screen.h"
#include "app/step_record.h"
#include "app/window_texts.h"
#include "map/map_view.h"
#include "map/step_focus.h"
#include "network/network.h"
#include "platform/background_work.h"
#include "platform/list_view.h"
#include "platform/message_box.h"

namespace velmar {

class RunScreen : public StepView {
 public:
  // What a run shown as it goes (its steps not kept) needs of the one who shows the steps.
  class Host {
   public:
    virtual ~Host() = default;
    // Another command was chosen during a pause: the run stops at its next pause.
    virtual bool StopRequested() const = 0;
    // The run goes to its end without showing each step.
    virtual bool RunningToEnd() const = 0;
    // Shows a pause of a run whose steps are not kept; false: the run must stop.
    virtual bool ShowLivePause(std::string_view text) = 0;
  };
  // Thrown through a run computed away from the window once its user asked to cancel it.
  struct Cancelled {};

  RunScreen(StepRecord& record, platform::ListView& list, platform::MessageBox& messageBox,
            WindowTexts& texts, StepFocus& focus, MapView& map, const std::shared_ptr<Network>& network,
            Host& host)
      : record_(record),
        list_(list),
        messageBox_(messageBox),
        texts_(texts),
        focus_(focus),
        map_(map),
        network_(network),
        host_(host) {}

  // ---- A run's start and end ----
  // A run starts: its changes go ahead of the screen when the record keeps steps.
  void Begin();
  // The run has computed every step: the copy of the screen goes.
  void FinishComputing() { aheadScreen_.Release(); }
  // Lets go of what the run's steps hold besides the record: the copy of the screen, repaints and warnings.
  void Release();
  // The road last marked is forgotten (the record it belonged to went).
  void ForgetMarkedRoad() { lastMarked_ = {}; }

  // The run's changes go into the record ahead of the screen (they are shown step by step) when the record
  // keeps them; a record that keeps nothing shows each change at once, and its pauses do not wait.
  bool Ahead() const { return ahead_; }
  // The run's first steps, each ending in a pause.
  std::size_t PauseCount() const { return pauseCount_; }
  // By step (and one more for what came after the last one): the repaints and the paints at once asked for.
  std::uint32_t RepaintsAt(std::size_t step) const { return step < repaints_.size() ? repaints_[step] : 0; }
  std::uint32_t PaintsNowAt(std::size_t step) const {
    return step < paintsNow_.size() ? paintsNow_[step] : 0;
  }
  // The warnings, by step, in order.
  const std::vector<std::pair<std::size_t, std::string>>& Warnings() const { return warnings_; }

  // ---- Computing away from the window's thread ----
  // The run reads these in place of the controls; progress, when given, is told now and then and cancels.
  void BeginOffThread(PickerTexts pickers, std::string status);
  void SetProgress(const platform::BackgroundWork::Progress* progress) { offThread_.progress = progress; }
  // Ends it; true when the run read the pickers: the texts read are then PickersRead and StatusRead.
  bool EndOffThread();
  const PickerTexts& PickersRead() const { return pickers_; }
  const std::string& StatusRead() const { return offThreadStatus_; }

  // ---- The result list ----
  void ClearResultList();
  // The row the changes since it was last taken touched last; -1 none.
  int TakeChangedRow() { return std::exchange(changedRow_, -1); }
  void NoteChangedRow(int row) { changedRow_ = row; }

  // ---- StepView ----
  Network* LoadedNetwork() override { return network_.get(); }
  const PickerTexts& ReadPickers() override;
  void Warn(std::string_view text) override;
  void ShowColumns(std::initializer_list<ColumnSpec> columns) override;
  void InsertRow(int index, std::string_view firstCell) override;
  void SetCell(int row, int column, std::string_view text) override;
  bool ShowRows(const std::shared_ptr<const platform::RowSource>& rows) override;
  void ResetMarks() override;
  void MarkRoad(const City& a, const City& b) override;
  void MarkRoadByEntry(const City& a, const City& b, Road& entry) override;
  void SetLevel(City& city, std::int32_t level) override;
  void SetCityColor(City& city, Color color) override;
  void TakeCity(const City& city, const City* from) override;
  void QueueCity(const City& city) override;
  void RequestRepaint() override;
  void RepaintNow() override;
  [[nodiscard]] bool Pause(std::string text) override;
  [[nodiscard]] bool PauseJoined(std::initializer_list<std::string_view> pieces) override;

 private:
  bool ShowPause(std::string_view text);
  // A warning shown at once; the marks reset and not yet painted are painted first.
  void ShowWarning(std::string_view text);
  // Network::FindRoad(a, b) through the shorter list of the two.
  Road* FirstRoadBetween(const City& a, const City& b) const;
  // The number of the open step's repaints (or paints) asked for.
  std::uint32_t& OpenStepCount(std::vector<std::uint32_t>& counts);
  // Off the window's thread, now and then: tells the progress and ends the run if its user cancelled it.
  void CheckCancelled();

  StepRecord& record_;
  platform::ListView& list_;
  platform::MessageBox& messageBox_;
  WindowTexts& texts_;
  StepFocus& focus_;
  MapView& map_;
  const std::shared_ptr<Network>& network_;
  Host& host_;

  bool ahead_ = false;
  AheadScreen aheadScreen_;
  // The road MarkRoad last highlighted, between a and b (kNoId: none was found).
  struct MarkedRoad {
    const City* a = nullptr;
    const City* b = nullptr;
    std::size_t road = kNoId;
  };
  MarkedRoad lastMarked_;
  std::string pauseText_;        // a joined pause's text, its room kept from pause to pause
  bool marksUnpainted_ = false;  // the marks were reset and no repaint was asked for since
  std::size_t pauseCount_ = 0;
  std::vector<std::uint32_t> repaints_;
  std::vector<std::uint32_t> paintsNow_;
  std::vector<std::pair<std::size_t, std::string>> warnings_;
  int changedRow_ = -1;

  // A run computed away from the window's thread: what it may use there.
  struct OffThread {
    bool on = false;
    bool pickersRead = false;
    PickerTexts pickers;  // as the controls read when the command started
    std::string status;
    const platform::BackgroundWork::Progress* progress = nullptr;
    std::uint32_t calls = 0;  // view calls since progress was last told
  };
  OffThread offThread_;
  std::string offThreadStatus_;
  PickerTexts pickers_;
};

}  // namespace velmar
