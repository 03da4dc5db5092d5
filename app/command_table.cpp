/*
 * Keeps one constant array of command entries and derives every lookup and text here from it by
 * scanning. A caller finds an entry by id or batch name and acts on its kind:
 * MainWindowLogic::RunCommand calls makeRun for an algorithm and handler for a window command. The
 * array's order counts as data too, since the menus and the lines of the batch help follow it. The
 * array is a compile-time constant with static storage, so the pointers, the span and the string
 * views handed out stay valid for the whole run of the program, and the functions may be called in
 * any order.
 */
#include "app/command_table.h"

#include <array>

#include "algorithms/articulation_points.h"
#include "algorithms/astar.h"
#include "algorithms/bellman_ford.h"
#include "algorithms/bidirectional_dijkstra.h"
#include "algorithms/boruvka.h"
#include "algorithms/breadth_first.h"
#include "algorithms/bridges.h"
#include "algorithms/connected_parts.h"
#include "algorithms/depth_first_postorder.h"
#include "algorithms/depth_first_preorder.h"
#include "algorithms/kruskal.h"
#include "algorithms/list_all_roads.h"
#include "algorithms/list_city_roads.h"
#include "algorithms/prim.h"
#include "algorithms/shortest_paths.h"
#include "algorithms/strong_components.h"
#include "algorithms/topological_sort.h"
#include "app/command_ids.h"
#include "app/main_window_logic.h"

namespace velmar {
namespace {

// Gives each run class a plain function of the type makeRun expects, so that a constant entry can
// hold its address. The class must derive from CommandRun and be constructible from a StepView
// reference. Each call makes a fresh run that the caller owns; its steps start only when StartRun
// calls Run on it.
template <class Run>
std::unique_ptr<CommandRun> Make(StepView& view) {
  return std::make_unique<Run>(view);
}

using Kind = CommandEntry::Kind;
using Logic = MainWindowLogic;

using Place = CommandEntry::Place;

// Entries without field names go by the order of CommandEntry's fields, so a field added in the
// middle there shifts their values: in kPlaySpeedHalf's, 0.5 is playSpeed and true is checkable.
// An id or batch name must stand once, as the lookups return the first match. RunCommand calls
// makeRun for kAlgorithm and handler for kWindow without a null test, so those entries must set
// them. The speed entries need no handler: RunStepCommand looks at playSpeed first, which is why
// Play/Pause passes 0 to get as far as checkable.
constexpr auto kTable = std::to_array<CommandEntry>({
    // Found outside the menus. The batch runner's own commands come first in its list.
    {.id = command::kNetwork,
     .label = "network",
     .kind = Kind::kBatch,
     .batchName = "network",
     .batchHelp = "print every city (\"#city<TAB>name<TAB>latitude<TAB>longitude\") and its road list\n"
                  "(\"#road<TAB>from<TAB>to<TAB>length<TAB>forward|backward\") instead of a table",
     .place = Place::kBatchRunner},
    {.id = command::kOk, .label = "OK", .kind = Kind::kClose, .place = Place::kButton},
    {.id = command::kCancel, .label = "Cancel", .kind = Kind::kDesktop, .place = Place::kFrame},  // ignored
    {.id = command::kHelp, .label = "Help", .kind = Kind::kDesktop, .keys = "F1", .place = Place::kKey},
    // The menus.
    {command::kOpen, "File", "", "Open", Kind::kWindow, nullptr, &Logic::OnOpenNetwork, "", "", "", "Ctrl+O"},
    {command::kSave, "File", "", "Save", Kind::kStep, nullptr, &Logic::OnSave, "", "", "", "Ctrl+S"},
    {command::kCityList, "File", "", "City List", Kind::kWindow, nullptr, &Logic::OnCityList, "city-list",
     "OUT.cit", "File > City List, saving to OUT.cit"},
    {command::kListRoadsAll, "List Roads", "", "All", Kind::kAlgorithm, &Make<ListAllRoadsRun>, nullptr,
     "list-all", "", "List Roads > All"},
    {command::kListRoadsFromStartCity, "List Roads", "", "From Start City", Kind::kAlgorithm,
     &Make<ListCityRoadsRun>, nullptr, "list-from", "", "List Roads > From Start City"},
    {command::kDepthFirstPreorder, "Traverse", "", "Depth-first Preorder", Kind::kAlgorithm,
     &Make<DepthFirstPreorderRun>, nullptr, "dfs-pre", "", "Depth-first Preorder"},
    {command::kDepthFirstPostorder, "Traverse", "", "Depth-first Postorder", Kind::kAlgorithm,
     &Make<DepthFirstPostorderRun>, nullptr, "dfs-post", "", "Depth-first Postorder"},
    {command::kBreadthFirst, "Traverse", "", "Breadth-first", Kind::kAlgorithm, &Make<BreadthFirstRun>,
     nullptr, "bfs", "", "Breadth-first"},
    {command::kKruskal, "Minimum Spanning Tree", "", "Kruskal", Kind::kAlgorithm, &Make<KruskalRun>, nullptr,
     "kruskal", "", "Kruskal"},
    {command::kPrim, "Minimum Spanning Tree", "", "Prim", Kind::kAlgorithm, &Make<PrimRun>, nullptr, "prim",
     "", "Prim"},
    {command::kDijkstra, "Shortest Path", "", "Dijkstra", Kind::kAlgorithm, &Make<DijkstraRun>, nullptr,
     "dijkstra", "", "Dijkstra (destination from --dest)"},
    {command::kAStar, "Shortest Path", "", "A* (straight-line estimate)", Kind::kAlgorithm, &Make<AStarRun>,
     nullptr, "astar", "", "A* (destination from --dest)"},
    {command::kBidirectionalDijkstra, "Shortest Path", "", "Bidirectional Dijkstra", Kind::kAlgorithm,
     &Make<BidirectionalDijkstraRun>, nullptr, "bidijkstra", "",
     "Bidirectional Dijkstra (destination from --dest)"},
    {command::kBellmanFord, "Shortest Path", "", "Bellman\u2013Ford", Kind::kAlgorithm, &Make<BellmanFordRun>,
     nullptr, "bellman-ford", "", "Bellman-Ford (forward roads)"},
    {command::kTopologicalSort, "", "", "Topological Sort", Kind::kAlgorithm, &Make<TopologicalSortRun>,
     nullptr, "topo", "", "Topological Sort"},
    {command::kArticulationPoints, "", "", "Articulation Points", Kind::kAlgorithm,
     &Make<ArticulationPointsRun>, nullptr, "articulation", "", "Articulation Points"},
    {command::kBridges, "Connectivity", "", "Bridges", Kind::kAlgorithm, &Make<BridgesRun>, nullptr,
     "bridges", "", "Bridges"},
    {command::kStrongComponents, "Connectivity", "", "Strongly Connected Components", Kind::kAlgorithm,
     &Make<StrongComponentsRun>, nullptr, "scc", "", "Strongly Connected Components"},
    {command::kConnectedParts, "Connectivity", "", "Connected Parts", Kind::kAlgorithm,
     &Make<ConnectedPartsRun>, nullptr, "parts", "", "Connected Parts"},
    // Added to a menu made above: last in it, and after the older commands in the batch runner's list.
    {command::kBoruvka, "Minimum Spanning Tree", "", "Bor\u016Fvka", Kind::kAlgorithm, &Make<BoruvkaRun>,
     nullptr, "boruvka", "", "Bor\u016Fvka"},
    // The File menu's entries the window carries out itself; they act at once, during a pause too, and leave
    // the command as it is. Quit ends the program as OK does.
    {.id = command::kExportLesson, .menu = "File", .label = "Export Lesson\u2026", .kind = Kind::kDesktop},
    {.id = command::kSaveNetworkAs, .menu = "File", .label = "Save Network As\u2026", .kind = Kind::kDesktop},
    {.id = command::kExportQuiz, .menu = "File", .label = "Export Quiz\u2026", .kind = Kind::kDesktop},
    {.id = command::kQuit, .menu = "File", .label = "Quit", .kind = Kind::kDesktop, .keys = "Ctrl+Q"},
    // The View menu: the map's zoom and what it shows, and what the next Open reads; before the Step menu.
    {.id = command::kZoomIn,
     .menu = "View",
     .label = "Zoom In",
     .kind = Kind::kDesktop,
     .keys = "Ctrl++; Ctrl+="},
    {.id = command::kZoomOut, .menu = "View", .label = "Zoom Out", .kind = Kind::kDesktop, .keys = "Ctrl+-"},
    {.id = command::kFit, .menu = "View", .label = "Fit", .kind = Kind::kDesktop, .keys = "Ctrl+0"},
    {.id = command::kUnclutteredLabels,
     .menu = "View",
     .label = "Uncluttered labels",
     .kind = Kind::kDesktop,
     .checkable = true,
     .separatorBefore = true},
    {.id = command::kShowCurrentStep,
     .menu = "View",
     .label = "Show the current step",
     .kind = Kind::kDesktop,
     .checkable = true},
    {.id = command::kShowAnswer,
     .menu = "View",
     .label = "Show the answer",
     .kind = Kind::kDesktop,
     .checkable = true},
    {.id = command::kOpenDrivableRoadsOnly,
     .menu = "View",
     .label = "Open Drivable Roads Only",
     .kind = Kind::kDesktop,
     .checkable = true,
     .separatorBefore = true},
    {command::kStepBack, "Step", "", "Back", Kind::kStep, nullptr, &Logic::OnStepBack, "", "", "",
     "Left; Backspace"},
    {command::kContinue, "Step", "", "Continue", Kind::kStep, nullptr, &Logic::OnContinue, "", "", "",
     "Space; Right"},
    {command::kRunToEnd, "Step", "", "Run to End", Kind::kStep, nullptr, &Logic::OnRunToEnd, "", "", "",
     "End"},
    {command::kPlayPause, "Step", "", "Play/Pause", Kind::kStep, nullptr, &Logic::OnPlayPause, "", "", "",
     "P", 0, true},
    {command::kPlaySpeed4, "Step", "Speed", "4 steps a second", Kind::kStep, nullptr, nullptr, "", "", "", "",
     4.0, true},
    {command::kPlaySpeed2, "Step", "Speed", "2 steps a second", Kind::kStep, nullptr, nullptr, "", "", "", "",
     2.0, true},
    {command::kPlaySpeed1, "Step", "Speed", "1 step a second", Kind::kStep, nullptr, nullptr, "", "", "", "",
     1.0, true},
    {command::kPlaySpeedHalf, "Step", "Speed", "1 step in 2 seconds", Kind::kStep, nullptr, nullptr, "", "",
     "", "", 0.5, true},
    // On, a hundred inputs in one pause end it, mouse moves among them, as the pause always did; off, a user
    // may move the pointer about (to read the map's tooltips) without stepping.
    {.id = command::kMouseMovesTakeSteps,
     .menu = "Step",
     .label = "Mouse moves take steps",
     .kind = Kind::kDesktop,
     .checkable = true,
     .separatorBefore = true},
});

// Pads to a width in characters: a UTF-8 text's continuation bytes take no column.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  std::size_t columns = 0;
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  // The test keeps the unsigned subtraction from wrapping round; a text wider than the width comes
  // back whole, never cut.
  if (columns < width) padded.append(width - columns, ' ');
  return padded;
}

}  // namespace

std::span<const CommandEntry> CommandTable() {
  return kTable;
}

// Gives null for an id without an entry, such as kNone. Callers rely on that: RunCommand does
// nothing then, and RunningLabel falls back to a general text.
const CommandEntry* FindCommand(CommandId id) {
  for (const CommandEntry& entry : kTable) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const CommandEntry* FindBatchCommand(std::string_view name) {
  // An empty batchName marks an entry the batch runner does not offer. Without this test an empty
  // name would match the first of those, the OK button.
  if (name.empty()) return nullptr;
  for (const CommandEntry& entry : kTable) {
    if (entry.batchName == name) return &entry;
  }
  return nullptr;
}

// The submenu is left out: kPlaySpeed4 gives "Step > 4 steps a second", without "Speed". The
// window also puts this text into its progress labels and its out-of-memory message.
std::string MenuPath(const CommandEntry& entry) {
  return entry.menu.empty() ? std::string(entry.label)
                            : std::string(entry.menu) + " > " + std::string(entry.label);
}

// Three passes over the table, each keeping its order. Their conditions exclude one another and
// together take in every entry with a batchName, so a new named command shows up without a change
// here.
std::string BatchCommandHelp() {
  // The batch runner's own commands a line each, their help going on below itself; then the window's commands
  // without an argument two a line, in two columns; each command with one on a line of its own.
  std::string help;
  for (const CommandEntry& entry : kTable) {
    if (entry.kind != Kind::kBatch) continue;
    // Two blanks and a 15-column name put the help at column 17, the same 17 blanks that follow a
    // line break in the help below. The two numbers must change together.
    help += "  " + Padded(entry.batchName, 15);
    for (const char c : entry.batchHelp) help += c == '\n' ? "\n" + std::string(17, ' ') : std::string(1, c);
    help += "\n";
  }
  // True while a line has its left half written and waits for a right one. Skipped entries leave
  // it alone, so pairs form only among the commands listed here.
  bool second = false;
  for (const CommandEntry& entry : kTable) {
    if (entry.batchName.empty() || !entry.batchArgument.empty() || entry.kind == Kind::kBatch) continue;
    if (!second) {
      // At least two blanks before the second column, which the help's readers look for.
      std::string left = Padded(entry.batchHelp, 30);
      while (left.size() < entry.batchHelp.size() + 2) left += ' ';
      // The help of scc is 29 columns wide: padding to 30 leaves one blank, so the loop above adds
      // another and its right half starts one column later than on other lines.
      help += "  " + Padded(entry.batchName, 15) + left;
    } else {
      help += Padded(entry.batchName, 14) + std::string(entry.batchHelp) + "\n";
    }
    second = !second;
  }
  // An odd number of commands leaves the last line open. The 17 here leave boruvka alone on the
  // left, so its padding is trimmed before the line is ended.
  if (second) {
    while (!help.empty() && help.back() == ' ') help.pop_back();
    help += "\n";
  }
  // An argument makes the left part too long for the columns, so these lines are not aligned: "
  // city-list OUT.cit   File > City List, saving to OUT.cit".
  for (const CommandEntry& entry : kTable) {
    if (entry.batchName.empty() || entry.batchArgument.empty() || entry.kind == Kind::kBatch) continue;
    help += "  " + std::string(entry.batchName) + " " + std::string(entry.batchArgument) + "   " +
            std::string(entry.batchHelp) + "\n";
  }
  return help;
}

}  // namespace velmar
