// What a command showed, kept step by step: the changes to the result list, the map's marks and the status
// text, replayed forward (or undone) one step at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/step_change.h"
#include "map/step_focus.h"
#include "network/color.h"
#include "platform/list_view.h"

namespace velmar {

// "No city" or "no road" where an id is expected.
inline constexpr std::size_t kNoId = StepFocus::kNoFocus;

// What one step of a command changed on screen, replayed in order. Cities and roads go by their ids
// (Network::CityId, Network::RoadId): a city's number in creation order, a road's number in file order.
class StepChangeVisitor {
 public:
  virtual ~StepChangeVisitor() = default;
  virtual void ClearList() {}  // rows and columns removed
  virtual void InsertColumn(int /*index*/, std::string_view /*title*/, platform::Alignment /*alignment*/,
                            int /*width*/) {}
  virtual void InsertRow(int /*index*/, std::string_view /*firstCell*/) {}
  virtual void SetCell(int /*row*/, int /*column*/, std::string_view /*text*/) {}
  // Derived rows given to a list without rows; by default each row inserted, then its cells after the first
  // set, as the command would have.
  virtual void ShowRows(const std::shared_ptr<const platform::RowSource>& rows);
  virtual void ResetMarks() {}  // every city and road back to the reset state
  virtual void SetRoadColor(std::size_t /*roadId*/, Color /*color*/) {}  // both entries of the road
  virtual void SetCityLevel(std::size_t /*cityId*/, std::int32_t /*level*/) {}
  virtual void SetCityColor(std::size_t /*cityId*/, Color /*color*/) {}
  virtual void SetStatus(std::string_view /*text*/) {}
  // The city the step took and the road it came by (kNoId: none); a queued city taken leaves the queue.
  // Undoing a step reports the city and road of the step before it (kNoId, kNoId when it took none).
  virtual void TakeCity(std::size_t /*cityId*/, std::size_t /*roadId*/) {}
  // A city queued and not yet taken (breadth-first).
  virtual void QueueCity(std::size_t /*cityId*/) {}
  // Only while undoing: the inverse of InsertRow and QueueCity.
  virtual void RemoveRow(int /*index*/) {}
  virtual void UnqueueCity(std::size_t /*cityId*/) {}
};

// The record of one command's run. A pause ends a step; the command's end ends the last one (unless nothing
// changed after the last pause). Compact: changes are variable-length byte records with their texts inline,
// kept in fixed-size blocks, so a step of a walk costs some tens of bytes and nothing is copied as it grows.
class StepRecord {
 public:
  StepRecord();
  ~StepRecord();
  StepRecord(const StepRecord&) = delete;
  StepRecord& operator=(const StepRecord&) = delete;

  // ---- Reading ----
  std::size_t StepCount() const { return stepStarts_.size(); }
  bool Empty() const { return StepCount() == 0 && OpenStepEmpty(); }
  // True while nothing was recorded since the last step ended.
  bool OpenStepEmpty() const;
  // True once the command's end closed the record.
  bool Finished() const { return finished_; }
  void ForEachChange(std::size_t step, StepChangeVisitor& visitor) const;
  // As ForEachChange, resumable: visits the step's changes from `at` (a place in the step, 0 its first
  // change) while goOn says so after each one, and leaves `at` where it stopped. True once the step's last
  // change has been visited.
  bool ForEachChangeWhile(std::size_t step, std::uint64_t& at, StepChangeVisitor& visitor,
                          const std::function<bool()>& goOn) const;
  // What the changes of the steps from `from` up to `to` take, in bytes: how long showing them takes.
  std::uint64_t ChangeBytes(std::size_t from, std::size_t to) const;
  // Visits the inverse of the step's changes, last first, ending with the status text and the taken city of
  // the step before. False, visiting nothing, when the step cannot be undone (see CanUndo).
  bool UndoStep(std::size_t step, StepChangeVisitor& visitor) const;
  // A step that cleared the list, added columns or reset the marks cannot be undone, nor can any step
  // before it.
  bool CanUndo(std::size_t step) const;
  // The status text at the end of the step (the one the step's pause showed).
  std::string StatusAfter(std::size_t step) const;
  // The record's size: the bytes of its changes and of its step table.
  std::size_t ByteSize() const;

  // ---- Recording, by the window logic while the command runs ----
  // Whether the recording calls below keep anything (the default). A run that nobody steps through again
  // keeps nothing: its record stays empty however long the run.
  void Keep(bool keeping) { keeping_ = keeping; }
  bool Keeping() const { return keeping_; }
  // Forgets everything; statusBefore is what the status field showed before the command.
  void Begin(std::string_view statusBefore);
  void ClearList();
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width);
  void InsertRow(int index, std::string_view firstCell);
  // before: the cell's text until now.
  void SetCell(int row, int column, std::string_view text, std::string_view before);
  // Derived rows, kept as the source itself; a step that shows them cannot be undone, nor any before it.
  void ShowRows(std::shared_ptr<const platform::RowSource> rows);
  void ResetMarks();
  void SetRoadColor(std::size_t roadId, Color color, Color before);
  void SetCityLevel(std::size_t cityId, std::int32_t level, std::int32_t before);
  void SetCityColor(std::size_t cityId, Color color, Color before);
  void SetStatus(std::string_view text);
  void TakeCity(std::size_t cityId, std::size_t roadId, bool wasQueued);
  void QueueCity(std::size_t cityId);
  // Adds the changes of another record's step to the open step, as they are. A step that holds copied
  // changes cannot be undone, nor can any step before it.
  void AppendStep(const StepRecord& from, std::size_t step);
  // A pause: the open step ends.
  void EndStep();
  // The command's end: the open step ends if it holds any change.
  void Finish();
  // Forgets the steps from the count on (a run ended at its count-th step) and what the open step holds.
  void KeepFirstSteps(std::size_t count);

 private:
  class Blocks;

  std::uint64_t StepBegin(std::size_t step) const;
  std::uint64_t StepEnd(std::size_t step) const;
  // Reads the step's changes one at a time, each with its texts and where it begins, so a step of any size
  // costs one change's worth of memory to read.
  template <class OnChange>
  void Scan(std::size_t step, OnChange&& onChange) const;
  // Replays each change read onto the visitor.
  class Replay;
  // Writes the change into the open step (when the record keeps its changes).
  void Put(const StepChange& change);
  void MarkBarrier();

  std::unique_ptr<Blocks> bytes_;
  std::deque<std::uint64_t> stepStarts_;  // where each ended step begins; a deque grows without copying
  std::uint64_t openStart_ = 0;           // where the open step begins
  std::string statusBefore_;
  std::ptrdiff_t undoBarrier_ = -1;       // the last step holding a change that cannot be undone
  std::vector<std::ptrdiff_t> barriers_;  // every step holding one, in order
  // The derived rows the changes show, by the number a change holds.
  std::vector<std::shared_ptr<const platform::RowSource>> rowSources_;
  bool finished_ = false;
  bool keeping_ = true;
};

}  // namespace velmar
