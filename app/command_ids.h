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

}  // namespace velmar::command
