// What a command's run works through: the network, the pickers' texts, the result list, the map's marks, the
// message box and the pauses between steps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "network/network.h"
#include "platform/list_view.h"

namespace velmar {

inline constexpr std::string_view kNoSuchCity = "NO SUCH NODE IN LIST OF CITIES";
inline constexpr std::string_view kCycleFound = "THERE IS A CYCLE IN THE GRAPH";

// A column of the result list: its title, alignment and width in pixels.
struct ColumnSpec {
  std::string_view title;
  platform::Alignment alignment;
  int width;
};

// The pickers' texts as they were read from the controls.
struct PickerTexts {
  std::string start;
  std::string destination;
};

// Every change a run makes that the user can see goes through here, so that the window can keep it step by
// step. A run reads and changes its own working marks (parent, visited, key, order) on the network directly.
class StepView {
 public:
  virtual ~StepView() = default;

  // The loaded network; null while none is loaded.
  virtual Network* LoadedNetwork() = 0;
  // The pickers' texts as the controls show them now. A pause writes the texts last read back into the
  // pickers.
  virtual const PickerTexts& ReadPickers() = 0;
  // A modal warning box with an OK button, e.g. kNoSuchCity.
  virtual void Warn(std::string_view text) = 0;

  // The result list: every row and column removed, then these columns.
  virtual void ShowColumns(std::initializer_list<ColumnSpec> columns) = 0;
  // A row whose first cell holds the text; an index past the last row appends.
  virtual void InsertRow(int index, std::string_view firstCell) = 0;
  // A row or column that does not exist is left alone.
  virtual void SetCell(int row, int column, std::string_view text) = 0;
  // Rows the run can derive, for a list that has none yet (just after ShowColumns): shown as if each were
  // inserted in order and its cells after the first set. False when the view wants the rows one at a time
  // (the run then inserts them itself), as a view that writes each row out as it comes does.
  virtual bool ShowRows(const std::shared_ptr<const platform::RowSource>& /*rows*/) { return false; }

  // The marks on the map. ResetMarks is Network::ResetMarks: every working mark as well.
  virtual void ResetMarks() = 0;
  // Highlights the road between a and b as Network::MarkTreeRoad does.
  virtual void MarkRoad(const City& a, const City& b) = 0;
  // The same, for a run that holds the entry MarkRoad(a, b) would search for: the first of a's entries
  // that leads to b, or the first of b's entries that leads to a (a and b differ). A view that can use it
  // saves the search; its changes are those of MarkRoad(a, b).
  virtual void MarkRoadByEntry(const City& a, const City& b, Road& /*entry*/) { MarkRoad(a, b); }
  // The number shown in red beside the city; -1 shows none.
  virtual void SetLevel(City& city, std::int32_t level) = 0;
  virtual void SetCityColor(City& city, Color color) = 0;

  // What the current step is about, for a map that shows it: the city the step took and the city it came
  // from (the road between them is the step's road; null from: no road). A queued city taken leaves the
  // queue.
  virtual void TakeCity(const City& city, const City* from) = 0;
  // A city the walk has queued and not yet taken (breadth-first).
  virtual void QueueCity(const City& city) = 0;

  // Asks for a repaint of the map; it happens when events are next handled (during a pause at the latest).
  virtual void RequestRepaint() = 0;
  // Repaints the map before returning.
  virtual void RepaintNow() = 0;

  // Ends a step: the text goes into the status field and the run waits for Continue. False when the user
  // chose another command meanwhile: the run must stop at once, leaving its rows and marks so far.
  [[nodiscard]] virtual bool Pause(std::string text) = 0;
  // The same pause, its text the pieces one after another: a view that can take them as they are saves
  // building a new text each step.
  [[nodiscard]] virtual bool PauseJoined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) text += piece;
    return Pause(std::move(text));
  }
};

// A command's run: the algorithm with its working data (heap, queue, stack, counters), made for one run.
class CommandRun {
 public:
  virtual ~CommandRun() = default;
  virtual void Run() = 0;
  // The cities or roads still held in the run's working container; 0 when it holds none.
  virtual std::size_t Pending() const { return 0; }
};

}  // namespace velmar
