#include "cli/batch_runner.h"

#include <map>
#include <ostream>

#include "algorithms/command_host.h"
#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "network/number_text.h"
#include "platform/headless/headless_window.h"

namespace velmar::cli {
namespace {

const std::map<std::string, int, std::less<>>& CommandIds() {
  static const std::map<std::string, int, std::less<>> ids = {
      {"list-all", command::kListRoadsAll},
      {"list-from", command::kListRoadsFromStartCity},
      {"dfs-pre", command::kDepthFirstPreorder},
      {"dfs-post", command::kDepthFirstPostorder},
      {"bfs", command::kBreadthFirst},
      {"kruskal", command::kKruskal},
      {"prim", command::kPrim},
      {"dijkstra", command::kDijkstra},
      {"topo", command::kTopologicalSort},
      {"articulation", command::kArticulationPoints},
      {"city-list", command::kCityList},
  };
  return ids;
}

struct Options {
  std::optional<std::string> start;
  std::optional<std::string> destination;
  std::optional<std::string> mapPath;
  bool trace = false;
  std::string mileageFile;
  std::string command;
  std::vector<std::string> arguments;
};

// Returns an error text, empty when the arguments are sound.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::optional<std::string>& into) -> std::string {
      if (i + 1 >= args.size()) return arg + " needs a value";
      into = args[++i];
      return {};
    };
    std::string error;
    if (arg == "--start") {
      error = value(options.start);
    } else if (arg == "--dest") {
      error = value(options.destination);
    } else if (arg == "--map") {
      error = value(options.mapPath);
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--") {
      positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
    if (!error.empty()) return error;
  }
  if (positional.size() < 2) return "a mileage file and a command are needed";
  options.mileageFile = positional[0];
  options.command = positional[1];
  options.arguments.assign(positional.begin() + 2, positional.end());
  const bool isNetwork = options.command == "network";
  if (!isNetwork && CommandIds().find(options.command) == CommandIds().end())
    return "unknown command " + options.command;
  const std::size_t wanted = options.command == "city-list" ? 1 : 0;
  if (options.arguments.size() != wanted)
    return options.command == "city-list" ? "city-list needs the path of the file to write"
                                          : options.command + " takes no argument";
  return {};
}

void PrintNetwork(const Network* network, std::ostream& out) {
  if (network == nullptr) return;
  for (const City* city : network->Cities()) {
    out << "#city\t" << city->name << '\t' << FormatFixed(city->latitude, 5) << '\t'
        << FormatFixed(city->longitude, 5) << '\n';
    for (const Road* road : city->roads) {
      out << "#road\t" << road->from->name << '\t' << road->to->name << '\t' << road->length << '\t'
          << (road->forward ? "forward" : "backward") << '\n';
    }
  }
}

void PrintTable(const platform::ListView& list, std::ostream& out) {
  out << "#columns";
  for (int c = 0; c < list.ColumnCount(); ++c) out << '\t' << list.ColumnTitle(c);
  out << '\n';
  for (int r = 0; r < list.RowCount(); ++r) {
    for (int c = 0; c < std::max(list.ColumnCount(), 1); ++c) {
      if (c > 0) out << '\t';
      out << list.CellText(r, c);
    }
    out << '\n';
  }
}

void PrintMarks(const Network* network, std::ostream& out) {
  if (network == nullptr) return;
  for (const City* city : network->Cities()) {
    for (const Road* road : city->roads) {
      if (road->forward && road->color == kHighlight)
        out << "#highlight\t" << road->from->name << '\t' << road->to->name << '\n';
    }
  }
  for (const City* city : network->Cities()) {
    if (city->level >= 0) out << "#level\t" << city->name << '\t' << city->level << '\n';
  }
}

// Types the picker texts, runs the command and prints its table (and, traced, its pauses and marks).
void RunCommand(platform::HeadlessWindow& window, MainWindowLogic& dlg, const Options& options,
                std::ostream& out) {
  if (options.start) window.startPicker.TypeText(*options.start);
  if (options.destination) window.destinationPicker.TypeText(*options.destination);
  if (options.trace) {
    window.waitLoop.onWait = [&] { out << "#pause\t" << window.statusField.GetText() << '\n'; };
  }
  if (options.command == "city-list") window.fileDialogs.answers = {options.arguments[0]};

  dlg.OnCommand(CommandIds().find(options.command)->second);

  PrintTable(window.resultList, out);
  if (options.trace) PrintMarks(dlg.cityList.get(), out);
}

}  // namespace

std::string UsageText() {
  return R"(Usage: velmar-cli [--start TEXT] [--dest TEXT] [--trace] [--map OUT.png] MILEAGE_FILE COMMAND [ARG]

Opens MILEAGE_FILE (and the coordinates file beside it) as File > Open does, runs one menu command on an
in-memory window and prints the result list: a "#columns" line with the column titles, then one line per row,
cells separated by TABs. Pauses continue at once.

Options:
  --start TEXT   type TEXT into the start picker (default: the entry that Open selected)
  --dest TEXT    type TEXT into the destination picker (default: the entry that Open selected)
  --trace        before the table, print each pause as "#pause<TAB>text" and each message box as
                 "#message<TAB>text", in the order they happen; after the table, "#highlight<TAB>from<TAB>to" per
                 highlighted road (written in its forward direction) and "#level<TAB>city<TAB>n" per city with a
                 level of 0 or more
  --map OUT.png  write the map as the command left it to OUT.png
  --help         show this text

Commands:
  network        print every city ("#city<TAB>name<TAB>latitude<TAB>longitude") and its road list
                 ("#road<TAB>from<TAB>to<TAB>length<TAB>forward|backward") instead of a table
  list-all       List Roads > All              list-from     List Roads > From Start City
  dfs-pre        Depth-first Preorder          dfs-post      Depth-first Postorder
  bfs            Breadth-first                 kruskal       Kruskal
  prim           Prim                          dijkstra      Dijkstra (destination from --dest)
  topo           Topological Sort              articulation  Articulation Points
  city-list OUT.cit   File > City List, saving to OUT.cit

Without --trace, message boxes go to stderr.
Exit status: 0 the command ran (a cycle report included); 1 it ended with "NO SUCH NODE IN LIST OF CITIES";
2 usage error; 3 a file could not be opened, read or written, the output included (the error text on stderr).
)";
}

namespace {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const MapWriter& writeMap) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << UsageText();
      return kExitRan;
    }
    if (arg == "--") break;
  }
  Options options;
  if (const std::string error = ParseOptions(args, options); !error.empty()) {
    err << "velmar-cli: " << error << "\n" << UsageText();
    return kExitUsage;
  }
  if (options.mapPath && !writeMap) {
    err << "velmar-cli: this build cannot write map images\n";
    return kExitUsage;
  }

  platform::HeadlessWindow window;
  MainWindowLogic dlg(window.Controls(), std::string());
  dlg.OnInitDialog();

  bool fileError = false;
  bool noSuchCity = false;
  window.messageBox.onShow = [&](const platform::HeadlessMessageBox::Shown& box) {
    if (box.icon == platform::MessageIcon::Stop) fileError = true;
    if (box.text == velmar::kNoSuchCity) noSuchCity = true;
    if (options.trace) out << "#message\t" << box.text << '\n';
    if (!options.trace || box.icon == platform::MessageIcon::Stop) err << box.text << '\n';
  };

  window.fileDialogs.answers = {options.mileageFile};
  dlg.OnCommand(command::kOpen);
  if (fileError) return kExitFileError;

  if (options.command == "network") {
    PrintNetwork(dlg.cityList.get(), out);
  } else {
    RunCommand(window, dlg, options, out);
  }

  if (options.mapPath) {
    std::string error;
    if (!writeMap(dlg.mapView, *options.mapPath, error)) {
      err << error << '\n';
      return kExitFileError;
    }
  }
  if (fileError) return kExitFileError;
  return noSuchCity ? kExitNoSuchCity : kExitRan;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const MapWriter& writeMap) {
  const int status = Run(args, out, err, writeMap);
  // Rows lost to a full disk or a closed output are a failed write, never a run.
  out.flush();
  if (!out) {
    err << "velmar-cli: the output could not be written\n";
    return kExitFileError;
  }
  return status;
}

}  // namespace velmar::cli
