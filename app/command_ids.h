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

  // Carried out by the window itself (the File menu's later entries, the View menu, Step's option) or by the
  // batch runner alone.
  kExportLesson = 32830,
  kSaveNetworkAs = 32831,
  kExportQuiz = 32832,
  kQuit = 32833,
  kZoomIn = 32840,
  kZoomOut = 32841,
  kFit = 32842,
  kUnclutteredLabels = 32843,
  kShowCurrentStep = 32844,
  kShowAnswer = 32845,
  kOpenDrivableRoadsOnly = 32846,
  kMouseMovesTakeSteps = 32850,
  kNetwork = 32860,  // velmar-cli's listing of the network
};

}  // namespace velmar

// The ids by their names: command::kOpen and the rest.
namespace velmar::command {

using enum CommandId;

}  // namespace velmar::command
