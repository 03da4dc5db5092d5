// The main window's logic: the network it owns, the command table, the data exchange and the result list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "algorithms/city_queue.h"
#include "algorithms/city_stack.h"
#include "algorithms/command_host.h"
#include "algorithms/road_heap.h"
#include "map/map_view.h"
#include "network/network.h"
#include "platform/window_controls.h"

namespace velmar {

// Toolkit-free: it reaches the screen only through WindowControls, so the same logic runs in the real window
// and in the batch runner's in-memory one.
class MainWindowLogic : public CommandHost {
 public:
  // sampleDirectory: where the first Open dialog starts.
  MainWindowLogic(platform::WindowControls controls, std::string sampleDirectory);
  ~MainWindowLogic() override;

  // The window opens: the data exchange writes the (empty) texts into the controls.
  void OnInitDialog();
  // Routes a menu entry or button to its handler. Returns true when the window must close (OK).
  // A menu command chosen while a step waits ends the waiting command first and runs once it has stopped.
  bool OnCommand(int id);
  // The window is destroyed: the network is released.
  void OnDestroy();

  // Data exchange: the controls' texts into the fields, and the fields into the controls.
  void ReadControls() override;
  void WriteControls();

  // Handlers of the command table.
  void OnOpenNetwork();
  void OnCityList();
  void OnListRoadsAll();
  void OnListRoadsFromStartCity();
  void OnDepthFirstPreorder();
  void OnDepthFirstPostorder();
  void OnBreadthFirst();
  void OnKruskal();
  void OnPrim();
  void OnDijkstra();
  void OnTopologicalSort();
  void OnArticulationPoints();
  void OnContinue();

  // Steps of the Open command.
  void FillCityPickers();

  // CommandHost.
  Network* LoadedNetwork() override { return cityList.get(); }
  const std::string& StartCityText() const override { return startCityText; }
  const std::string& DestinationText() const override { return destinationText; }
  City* LookUpStartCity() override;
  void ShowWarning(std::string_view text) override;
  void ClearResultList() override;
  void InsertResultColumn(int index, std::string_view title, platform::Alignment alignment,
                          int width) override;
  void InsertResultRow(int index, std::string_view text) override;
  void SetResultCell(int row, int column, std::string_view text) override;
  [[nodiscard]] bool WaitForContinue(std::string message) override;
  void InvalidateMap() override { mapView.Invalidate(); }
  void UpdateMapNow() override { mapView.UpdateNow(); }
  int& VisitCounter() override { return visitCounter; }
  int& RowCounter() override { return rowCounter; }
  RoadHeap& Heap() override { return roadHeap_; }
  CityQueue& Queue() override { return cityQueue_; }
  CityStack& Stack() override { return cityStack_; }

  // The caption of the program's message boxes.
  static constexpr std::string_view kAppName = "Velmar";

  // Fields, named as the window's design names them.
  bool waiting = false;
  int rowCounter = -1;
  std::string filePath;
  int visitCounter = 0;
  std::unique_ptr<Network> cityList;  // null while no network is loaded
  MapView mapView;
  std::string startCityText;
  std::string destinationText;
  std::string statusText;

  // True while a menu command runs (it may be paused in a wait).
  bool CommandRunning() const { return commandRunning_; }

 protected:
  // Runs the handler of one menu command to its end (a subclass may add commands of its own).
  virtual void RunCommand(int id);

 private:
  void ReportFileError(const std::exception& error);

  platform::WindowControls controls_;
  std::string sampleDirectory_;
  bool openedOnce_ = false;
  bool commandRunning_ = false;
  bool stopRequested_ = false;
  std::optional<int> pendingCommand_;
  RoadHeap roadHeap_;
  CityQueue cityQueue_;
  CityStack cityStack_;
};

}  // namespace velmar
