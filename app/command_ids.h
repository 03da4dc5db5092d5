// The ids of the menu entries and buttons that reach the main window.
#pragma once

namespace velmar::command {

inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;  // Esc, the close box, Alt+F4: ignored
inline constexpr int kContinue = 1007;
inline constexpr int kHelp = 57670;

inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;  // does nothing
inline constexpr int kCityList = 32784;
inline constexpr int kListRoadsAll = 32774;
inline constexpr int kListRoadsFromStartCity = 32775;
inline constexpr int kDepthFirstPreorder = 32776;
inline constexpr int kDepthFirstPostorder = 32777;
inline constexpr int kBreadthFirst = 32778;
inline constexpr int kKruskal = 32779;
inline constexpr int kPrim = 32780;
inline constexpr int kDijkstra = 32781;
inline constexpr int kTopologicalSort = 32782;
inline constexpr int kArticulationPoints = 32783;
// Shortest Path, after Dijkstra.
inline constexpr int kAStar = 32790;
inline constexpr int kBidirectionalDijkstra = 32791;
inline constexpr int kBellmanFord = 32792;
inline constexpr int kBoruvka = 32820;
inline constexpr int kBridges = 32821;
inline constexpr int kStrongComponents = 32822;
inline constexpr int kConnectedParts = 32823;

// The Step menu; Continue is the button's id.
inline constexpr int kStepBack = 32800;
inline constexpr int kRunToEnd = 32801;
inline constexpr int kPlayPause = 32802;
inline constexpr int kPlaySpeed4 = 32803;  // steps a second
inline constexpr int kPlaySpeed2 = 32804;
inline constexpr int kPlaySpeed1 = 32805;
inline constexpr int kPlaySpeedHalf = 32806;

}  // namespace velmar::command
