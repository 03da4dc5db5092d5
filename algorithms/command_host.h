// What a menu command needs from the main window: the network, the pickers, the result list, pauses and the
// map.
#pragma once

#include <string>
#include <string_view>

#include "network/network.h"
#include "platform/list_view.h"

namespace velmar {

class RoadHeap;
class CityQueue;
class CityStack;

inline constexpr std::string_view kNoSuchCity = "NO SUCH NODE IN LIST OF CITIES";
inline constexpr std::string_view kCycleFound = "THERE IS A CYCLE IN THE GRAPH";

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // The loaded network; null while none is loaded.
  virtual Network* LoadedNetwork() = 0;

  // Data exchange from the controls: the pickers' texts into StartCityText and DestinationText.
  virtual void ReadControls() = 0;
  virtual const std::string& StartCityText() const = 0;
  virtual const std::string& DestinationText() const = 0;
  // The start-city lookup: ReadControls, then FindCity with the start text; null when no city matches (the
  // caller shows kNoSuchCity).
  virtual City* LookUpStartCity() = 0;
  // A modal warning box with an OK button, e.g. kNoSuchCity.
  virtual void ShowWarning(std::string_view text) = 0;

  virtual void ClearResultList() = 0;
  virtual void InsertResultColumn(int index, std::string_view title, platform::Alignment alignment,
                                  int width) = 0;
  virtual void InsertResultRow(int index, std::string_view text) = 0;
  virtual void SetResultCell(int row, int column, std::string_view text) = 0;

  // Shows the message in the status field and waits for Continue. False when the user chose another command
  // during the wait: the command must stop at once, leaving its rows and marks so far.
  [[nodiscard]] virtual bool WaitForContinue(std::string message) = 0;

  // Asks for a repaint of the whole map; it happens when events are next handled (during a wait at the
  // latest).
  virtual void InvalidateMap() = 0;
  // Repaints the map before returning.
  virtual void UpdateMapNow() = 0;

  virtual int& VisitCounter() = 0;
  virtual int& RowCounter() = 0;

  virtual RoadHeap& Heap() = 0;
  virtual CityQueue& Queue() = 0;
  virtual CityStack& Stack() = 0;
};

}  // namespace velmar
