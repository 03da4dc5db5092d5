// The ids of the menu entries and buttons that reach the main window: one type, so that a command is never
// taken for a row, a count or another number. Their values are the ones menus, keys and tests have always
// used.
#pragma once

namespace velmar {

enum class CommandId : int {
  kNone = 0,  // no command
  kOk = 1,
  kCancel = 2,  // Esc, the close box, Alt+F4: ignored
  kContinue = 1007,
  kHelp = 57670,

  kOpen = 57601,
  kSave = 57603,  // does nothing
  kCityList = 32784,
  kListRoadsAll = 32774,
  kListRoadsFromStartCity = 32775,
  kDepthFirstPreorder = 32776,
  kDepthFirstPostorder = 32777,
  kBreadthFirst = 32778,
  kKruskal = 32779,
  kPrim = 32780,
  kDijkstra = 32781,
  kTopologicalSort = 32782,
  kArticulationPoints = 32783,
  // Shortest Path, after Dijkstra.
  kAStar = 32790,
  kBidirectionalDijkstra = 32791,
  kBellmanFord = 32792,
  kBoruvka = 32820,
  kBridges = 32821,
  kStrongComponents = 32822,
  kConnectedParts = 32823,

  // The Step menu; Continue is the button's id.
  kStepBack = 32800,
  kRunToEnd = 32801,
  kPlayPause = 32802,
  kPlaySpeed4 = 32803,  // steps a second
  kPlaySpeed2 = 32804,
  kPlaySpeed1 = 32805,
  kPlaySpeedHalf = 32806,
};

}  // namespace velmar

namespace velmar::command {

inline constexpr CommandId kOk = CommandId::kOk;
inline constexpr CommandId kCancel = CommandId::kCancel;
inline constexpr CommandId kContinue = CommandId::kContinue;
inline constexpr CommandId kHelp = CommandId::kHelp;
inline constexpr CommandId kOpen = CommandId::kOpen;
inline constexpr CommandId kSave = CommandId::kSave;
inline constexpr CommandId kCityList = CommandId::kCityList;
inline constexpr CommandId kListRoadsAll = CommandId::kListRoadsAll;
inline constexpr CommandId kListRoadsFromStartCity = CommandId::kListRoadsFromStartCity;
inline constexpr CommandId kDepthFirstPreorder = CommandId::kDepthFirstPreorder;
inline constexpr CommandId kDepthFirstPostorder = CommandId::kDepthFirstPostorder;
inline constexpr CommandId kBreadthFirst = CommandId::kBreadthFirst;
inline constexpr CommandId kKruskal = CommandId::kKruskal;
inline constexpr CommandId kPrim = CommandId::kPrim;
inline constexpr CommandId kDijkstra = CommandId::kDijkstra;
inline constexpr CommandId kTopologicalSort = CommandId::kTopologicalSort;
inline constexpr CommandId kArticulationPoints = CommandId::kArticulationPoints;
inline constexpr CommandId kAStar = CommandId::kAStar;
inline constexpr CommandId kBidirectionalDijkstra = CommandId::kBidirectionalDijkstra;
inline constexpr CommandId kBellmanFord = CommandId::kBellmanFord;
inline constexpr CommandId kBoruvka = CommandId::kBoruvka;
inline constexpr CommandId kBridges = CommandId::kBridges;
inline constexpr CommandId kStrongComponents = CommandId::kStrongComponents;
inline constexpr CommandId kConnectedParts = CommandId::kConnectedParts;
inline constexpr CommandId kStepBack = CommandId::kStepBack;
inline constexpr CommandId kRunToEnd = CommandId::kRunToEnd;
inline constexpr CommandId kPlayPause = CommandId::kPlayPause;
inline constexpr CommandId kPlaySpeed4 = CommandId::kPlaySpeed4;
inline constexpr CommandId kPlaySpeed2 = CommandId::kPlaySpeed2;
inline constexpr CommandId kPlaySpeed1 = CommandId::kPlaySpeed1;
inline constexpr CommandId kPlaySpeedHalf = CommandId::kPlaySpeedHalf;

}  // namespace velmar::command
