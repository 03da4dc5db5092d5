// What the screen will show once the steps computed so far are shown: the list, the map's marks and the focus
// as a run computed ahead has left them, so that each recorded change knows the value it replaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/step_focus.h"
#include "network/color.h"
#include "network/network.h"
#include "platform/list_view.h"
#include "platform/row_store.h"

namespace velmar {

// Starts as the screen shows now (taken from the network and the list only when a change first needs it) and
// follows the run's changes; the network and the list themselves are left alone until a step is shown.
class AheadScreen {
 public:
  // network may be null; list is the window's result list as the run starts.
  void Begin(const Network* network, const platform::ListView& list);
  // Lets go of every copy.
  void Release();

  // ---- The list ----
  void ClearList();
  void InsertColumn(int index);
  int RowCount();
  // At a clamped index; returns it.
  int InsertRow(int index, std::string_view firstCell);
  // The cell's text until now; "" for a cell that does not exist.
  std::string SetCell(int row, int column, std::string_view text);
  // Derived rows in place of every row; a later change to a row copies them first.
  void ShowRows(std::shared_ptr<const platform::RowSource> rows);

  // ---- The marks ----
  void ResetMarks();
  // Each returns the value it replaces.
  Color SetRoadColor(std::size_t roadId, Color color);
  std::int32_t SetCityLevel(std::size_t cityId, std::int32_t level);
  Color SetCityColor(std::size_t cityId, Color color);

  // ---- The focus ----
  StepFocus& Focus() { return focus_; }

 private:
  void TakeList();
  void TakeSourceRows();
  void TakeMarks();

  const Network* network_ = nullptr;
  const platform::ListView* list_ = nullptr;
  bool listTaken_ = false;
  platform::RowStore rows_;
  std::shared_ptr<const platform::RowSource> source_;  // while set, the rows (rows_ is empty)
  int columns_ = 0;
  bool marksTaken_ = false;
  std::vector<Color> roadColors_;     // by road id
  std::vector<std::int32_t> levels_;  // by city id
  std::vector<Color> cityColors_;
  StepFocus focus_;
};

}  // namespace velmar
