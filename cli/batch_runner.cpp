/*
 * Carries one command line through to an exit status on an in-memory window. RunBatch wraps Run
 * with the last out-of-memory message and the check that the output was really written. Run parses
 * the arguments, checks outputs against inputs, prepares the step outputs, opens the mileage file
 * by the Open command, and then either prints the network itself or lets RunCommands drive the
 * chain. Errors inside a command come back through the message box callback, which sets the flags
 * the exit status is picked from, so it has to be in place before the file is opened.
 */
#include "cli/batch_runner.h"

#include <algorithm>
#include <memory>
#include <new>
#include <ostream>

#include "algorithms/search_ends.h"
#include "algorithms/step_view.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_window_logic.h"
#include "cli/answer_formats.h"
#include "cli/command_chain.h"
#include "cli/network_listing.h"
#include "cli/step_outputs.h"
#include "cli/streaming_list_view.h"
#include "network/coordinates_line.h"
#include "network/number_text.h"
#include "platform/file_error.h"
#include "platform/headless/headless_window.h"
#include "platform/same_file.h"
#include "velmar_version.h"

namespace velmar::cli {
namespace {

// An unset optional means the option was not given, which is not the same as an empty text: an
// empty --start is still typed into the picker. chain is filled by SplitChain alone and stays
// empty for a command the batch runner carries out itself.
struct Options {
  std::optional<std::string> start;
  std::optional<std::string> destination;
  std::optional<std::string> mapPath;
  std::optional<std::string> stepsFolder;
  std::optional<std::string> lessonPath;
  std::optional<std::string> quizPath;
  bool trace = false;
  PictureSize pictureSize;
  OutputFormat format = OutputFormat::Tsv;
  RoadClasses roads = RoadClasses::kAll;
  std::string mileageFile;
  std::string command;
  std::vector<std::string> chain;  // the command split at its '+'
  std::vector<std::string> arguments;
};

// A command the batch runner carries out itself, not on the window (network).
bool IsBatchOwn(std::string_view name) {
  // The whole text is looked up as one name; a chain that holds such a command is left to
  // SplitChain, which refuses it.
  const CommandEntry* entry = FindBatchCommand(name);
  return entry != nullptr && entry->kind == CommandEntry::Kind::kBatch;
}

// WxH with each side a whole number from 1 to the largest side; false when the text is none.
bool ParsePictureSize(const std::string& text, PictureSize& size) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto side = [](std::string_view digits, int& into) {
    // Five digits keep the value below 100000, so the sum cannot overflow an int. Leading zeros
    // count as digits: 00640 is 640, while 000640 is refused.
    if (digits.empty() || digits.size() > 5) return false;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kLargestPictureSide) return false;
    into = value;
    return true;
  };
  PictureSize parsed;
  const std::string_view all(text);
  // The text is cut at its first x, so in 640x480x2 the height would be "480x2", which fails on
  // its second x.
  if (!side(all.substr(0, x), parsed.width) || !side(all.substr(x + 1), parsed.height)) return false;
  // Stored only once both sides are good, so a refused text leaves the caller's size as it was.
  size = parsed;
  return true;
}

// Returns an error text, empty when the arguments are sound.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the value whatever it looks like and moves i past it, so "--start
    // --trace" types "--trace" and turns no trace on. An option given twice keeps its last value.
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
    } else if (arg == "--steps") {
      error = value(options.stepsFolder);
    } else if (arg == "--lesson") {
      error = value(options.lessonPath);
    } else if (arg == "--quiz") {
      error = value(options.quizPath);
    } else if (arg == "--format") {
      std::optional<std::string> name;
      error = value(name);
      // The name is set only when value reported no error, so it must not be read before this
      // test.
      if (error.empty()) {
        const std::optional<OutputFormat> format = ParseOutputFormat(*name);
        if (!format) return "unknown format " + *name + " (tsv, csv or json)";
        options.format = *format;
      }
    } else if (arg == "--size") {
      std::optional<std::string> text;
      error = value(text);
      if (error.empty() && !ParsePictureSize(*text, options.pictureSize)) {
        return "--size takes WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kLargestPictureSide) +
               " (not " + *text + ")";
      }
    } else if (arg == "--roads") {
      std::optional<std::string> name;
      error = value(name);
      if (error.empty()) {
        if (*name != "all" && *name != "drive") return "unknown road classes " + *name + " (all or drive)";
        options.roads = *name == "drive" ? RoadClasses::kDrivable : RoadClasses::kAll;
      }
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--") {
      // Everything after "--" is positional, which lets a mileage file have a name that begins
      // with a dash.
      positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here; it is one character long and counts as positional.
      error = "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
    if (!error.empty()) return error;
  }
  if (positional.size() < 2) return "a mileage file and a command are needed";
  options.mileageFile = positional[0];
  options.command = positional[1];
  // What follows the file and the command belongs to the command: "usa.aaa city-list cities.cit"
  // leaves one argument, cities.cit.
  options.arguments.assign(positional.begin() + 2, positional.end());
  // Returns before SplitChain, which would refuse the name, so the checks on arguments and formats
  // for these commands have to be made here.
  if (IsBatchOwn(options.command)) {
    const std::string& name = options.command;
    if (!options.arguments.empty()) return name + " takes no argument";
    if (options.format != OutputFormat::Tsv) return name + " is printed as tsv only";
    if (options.stepsFolder || options.lessonPath || options.quizPath) return name + " has no steps to show";
    return {};
  }
  if (options.format == OutputFormat::Csv && options.trace)
    return "--trace has no place in csv, which holds the result list only; use --format json";
  // The names are checked with the same lookup that RunCommands uses later, which is why it can
  // use the entries without testing for null.
  return SplitChain(
      options.command, options.arguments.size(), [](std::string_view name) { return FindBatchCommand(name); },
      options.chain);
}

void PrintTable(const platform::ListView& list, std::ostream& out) {
  WriteTsvTable(list, out);
}

void PrintMarks(const Network* network, std::ostream& out) {
  // Without a network there are no marks, and the trace simply ends after the table.
  if (network == nullptr) return;
  for (const City* city : network->Cities()) {
    for (const Road* road : city->roads) {
      if (road->forward && road->color == kHighlight)
        out << "#highlight\t" << road->From()->name << '\t' << road->to->name << '\n';
    }
  }
  // A second pass over the cities, so that all highlight lines come before the first level line.
  for (const City* city : network->Cities()) {
    // A negative level is left out, while level 0 is printed.
    if (city->level >= 0) out << "#level\t" << city->name << '\t' << city->level << '\n';
  }
}

std::string FileName(const std::string& path) {
  // Only the part after the last slash is kept: "maps/usa.aaa" gives "usa.aaa", and a path without
  // a slash comes back whole.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Types the picker texts, runs the commands of the chain one after the other and prints the table as the
// last one left it (and, traced, the pauses of all of them and the marks). Returns what failed, if anything.
std::string RunCommands(platform::HeadlessWindow& window, MainWindowLogic& logic, const Options& options,
                        std::ostream& out, std::ostream& warnings, JsonReport& json, StepOutputs& steps,
                        StreamingListView* streaming) {
  // The pickers are filled once, before the first command, and not again between the commands of a
  // chain.
  if (options.start) window.startPicker.TypeText(*options.start);
  if (options.destination) {
    window.destinationPicker.TypeText(*options.destination);
    // A destination that names no city lists every city, as the window does; the shell is told.
    const std::string typed = window.destinationPicker.Text();
    // Only the two routing commands cause the warning, wherever they stand in the chain; with any
    // other command an unknown destination passes without one.
    const bool routed =
        std::find(options.chain.begin(), options.chain.end(), "dijkstra") != options.chain.end() ||
        std::find(options.chain.begin(), options.chain.end(), "bellman-ford") != options.chain.end();
    if (routed && typed != "all cities" && logic.CurrentNetwork() &&
        logic.CurrentNetwork()->FindCity(typed) == nullptr)
      warnings << "velmar-cli: warning: no city named " << typed << "; listing all cities\n";
  }
  // Runs at each pause of each command. It uses the report and the step outputs by reference, and
  // the window lives longer than the report, so the callback is taken off again when the chain has
  // ended.
  window.pauseHost.onWait = [&] {
    // The status is copied only where it is printed: a million-pause walk would otherwise copy every text.
    if (options.trace && options.format == OutputFormat::Tsv)
      out << "#pause\t" << window.statusField.GetText() << '\n';
    // Only the JSON report lists the pauses: kept for the others, a million-step walk's texts would hold
    // more memory than its network.
    if (options.format == OutputFormat::Json) json.AddPause(window.statusField.GetText());
    steps.Step();
  };
  // Has to come before the first command, whose pauses already call Step. The title joins file and
  // chain, as in "usa.aaa: bfs+list-all".
  steps.Begin(logic, window, FileName(options.mileageFile) + ": " + options.command, options.chain);

  for (const std::string& name : options.chain) {
    // The answer is laid out before the command asks for its path. SplitChain let city-list
    // through only with exactly one argument, so the first one exists.
    if (name == "city-list") window.fileDialogs.answers = {options.arguments[0]};
    logic.OnCommand(FindBatchCommand(name)->id);
    // Told after each command, not just the last, so that a change made after a command's last
    // pause can still become a step of its own.
    steps.CommandEnded();
  }
  steps.End();
  window.pauseHost.onWait = nullptr;

  switch (options.format) {
    case OutputFormat::Tsv:
      if (streaming != nullptr) {
        // The command's rows went to the streaming view instead of the window's own list, so
        // printing that list here would miss them.
        streaming->Finish();
      } else {
        PrintTable(window.resultList, out);
      }
      if (options.trace) PrintMarks(logic.CurrentNetwork(), out);
      break;
    case OutputFormat::Csv:
      WriteCsvTable(window.resultList, out);
      break;
    case OutputFormat::Json:
      try {
        json.Write(window.resultList, logic.CurrentNetwork(), out);
      } catch (const std::bad_alloc&) {
        // Caught here rather than in RunBatch so that the message can name the report; Run turns
        // the text into the file error status.
        return "There is not enough memory to write the JSON report.";
      }
      break;
  }
  return {};
}

}  // namespace

std::string UsageText() {
  // The list of commands comes from BatchCommandHelp, set between two raw strings. The whole text
  // goes to the normal output for --help and to the error output after a usage error.
  return R"(Usage: velmar-cli [--start TEXT] [--dest TEXT] [--trace] [--map OUT.png] [--size WxH]
                  [--format tsv|csv|json] [--steps DIR] [--lesson OUT.html] [--quiz OUT.html]
                  [--roads all|drive] MILEAGE_FILE COMMAND[+COMMAND...] [ARG]

Opens MILEAGE_FILE (and the coordinates file beside it) as File > Open does, runs one menu command on an
in-memory window and prints the result list: a "#columns" line with the column titles, then one line per row,
cells separated by TABs. Pauses continue at once.

MILEAGE_FILE may also be another program's road network, known by its content and extension: an
OpenStreetMap extract (.osm, .osm.pbf, .osm.bz2), GraphML (.graphml), a shortest-path graph (.gr, with the
.co coordinates file beside it) or a CSV edge list (.csv, columns from, to, length); its lengths are whole
metres, shown as "m".

Commands joined by "+" (bfs+list-all) run one after the other on the same window, as menu choices would: the
pauses and messages of all of them are printed in order, then the list, highlights and levels as the last one
left them.

Options:
  --start TEXT   type TEXT into the start picker (default: the entry that Open selected)
  --dest TEXT    type TEXT into the destination picker (default: the entry that Open selected)
  --trace        before the table, print each pause as "#pause<TAB>text" and each message box as
                 "#message<TAB>text", in the order they happen; after the table, "#highlight<TAB>from<TAB>to" per
                 highlighted road (written in its forward direction) and "#level<TAB>city<TAB>n" per city with a
                 level of 0 or more
  --map OUT.png  write the map as the command left it to OUT.png
  --size WxH     draw the --map and --steps pictures W x H pixels large (default: 656x567, the window's map
                 area at its default size)
  --format F     tsv (the default, as above); csv: the result list as RFC 4180 CSV, the column titles as the
                 header, every field quoted, CR LF line ends; json: one object with "columns", "rows",
                 "pauses", "messages", "highlights" ({"from", "to"}) and "levels" ({"city", "level"}), texts in
                 UTF-8 (bytes that are not UTF-8 read as Latin-1)
  --steps DIR    for every step (each pause, and each command's end that changed something after its last
                 pause), write DIR/step-0001.png (the map, as --map draws
                 it) and DIR/step-0001.tsv (a "#status<TAB>text" line, then the result list), and
                 DIR/index.html showing them in order; DIR is made when missing and refused when it holds
                 files that --steps did not write (those it wrote are named in DIR/.velmar-steps)
  --lesson OUT.html  write one self-contained page that steps through the run in any browser: the map, the
                 result list and the status at every pause, with First/Back/Next/Last, a slider and Play
  --quiz OUT.html  the same page as a quiz: before each step the student chooses the city or road the
                 command takes next, and the page says whether it was right and keeps the score
  --roads R      all (the default): every way tagged highway of an OpenStreetMap file becomes roads;
                 drive: only the drivable ones (motorway to residential and their links, unclassified,
                 service, living_street, road), not footways, cycleways, paths, steps or tracks
  -h, --help     show this text
  --version      show the version

Commands:
)" + BatchCommandHelp() +
         R"(
Without --trace (or json), message boxes go to stderr.

Exit status:
  0  the command ran (a cycle report included)
  1  it ended with "NO SUCH NODE IN LIST OF CITIES" or "NO SUCH DESTINATION IN LIST OF CITIES"
  2  usage error (a --steps folder holding other files included)
  3  a file could not be opened, read or written, the output included, or an output is one of the files
     read (the error text on stderr)

Examples:
  velmar-cli --trace --start Boston short.aaa bfs
  velmar-cli --map kruskal.png usa.aaa kruskal
  velmar-cli --start Boston --lesson kruskal.html short.aaa kruskal
  velmar-cli --start Boston --steps kruskal-steps short.aaa kruskal
  velmar-cli --format csv usa.aaa list-all > roads.csv
  velmar-cli usa.aaa city-list cities.cit
)";
}

namespace {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const MapWriter& writeMap,
        bool freeAtEnd, const MapPainter& paintMap) {
  // Looked for before the options are parsed, so help and version work without a file or a command
  // and even beside arguments that would be refused.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << UsageText();
      return kExitRan;
    }
    if (arg == "--version") {
      out << "velmar-cli " << kVersion << '\n';
      return kExitRan;
    }
    // Past "--" an argument such as -h is a file or command name, as it is in ParseOptions.
    if (arg == "--") break;
  }
  Options options;
  if (const std::string error = ParseOptions(args, options); !error.empty()) {
    err << "velmar-cli: " << error << "\n" << UsageText();
    return kExitUsage;
  }
  // No output goes over a file the run reads; the city list's file is checked by its command.
  const std::vector<std::string> inputs = {options.mileageFile, CoordinatesPathFor(options.mileageFile)};
  for (const std::optional<std::string>* output :
       {&options.mapPath, &options.lessonPath, &options.quizPath}) {
    if (!*output) continue;
    for (const std::string& input : inputs) {
      // The coordinates file counts as an input too, so a map picture cannot replace it any more
      // than the mileage file.
      if (!platform::IsSameFile(**output, input)) continue;
      err << "velmar-cli: " << platform::FileErrorMessage(platform::FileErrorKind::IsInput, **output) << '\n';
      return kExitFileError;
    }
  }

  if (options.mapPath && !writeMap) {
    err << "velmar-cli: this build cannot write map images\n";
    return kExitUsage;
  }

  // writeMap is required for --steps even when paintMap is given. The lesson and the quiz are not
  // refused for want of it.
  if (options.stepsFolder && !writeMap) {
    err << "velmar-cli: this build cannot write map images\n";
    return kExitUsage;
  }
  // The size the step outputs pass is ignored in favour of --size, so their pictures are as large
  // as the --map picture. The lambda refers to options, which is declared earlier and so outlives
  // steps.
  const MapWriter writeAtSize = [&](MapView& mapView, PictureSize, const std::string& path,
                                    std::string& error) {
    return writeMap(mapView, options.pictureSize, path, error);
  };
  StepOutputs steps(options.stepsFolder, options.lessonPath, writeAtSize, options.quizPath);
  if (paintMap)
    steps.PaintPicturesWith(
        [&](MapView& mapView, PictureSize, platform::PixelFrame& frame, std::string& error) {
          return paintMap(mapView, options.pictureSize, frame, error);
        });
  {
    std::string error;
    bool refused = false;
    // Done before the network is opened, so an unusable folder ends the run early. A refused
    // folder is a usage error, status 2; any other failure here is a file error, status 3.
    if (!steps.Prepare(error, refused)) {
      err << "velmar-cli: " << error << '\n';
      return refused ? kExitUsage : kExitFileError;
    }
  }

  // A plain table of one command with nothing else to show goes out row by row as the command makes it.
  const bool stream = options.format == OutputFormat::Tsv && !options.trace && options.chain.size() == 1 &&
                      !options.stepsFolder && !options.lessonPath && !options.quizPath;
  // Held through pointers rather than as plain locals so that Keep can let go of the objects
  // without destroying them.
  auto windowOwner = std::make_unique<platform::HeadlessWindow>();
  platform::HeadlessWindow& window = *windowOwner;
  // Null unless the table is streamed. A printed row cannot be taken back, which is why a chain
  // such as bfs+list-all, where only the last list counts, uses the window's list.
  auto streaming = stream ? std::make_unique<StreamingListView>(out) : nullptr;
  platform::ListView& resultList =
      streaming ? static_cast<platform::ListView&>(*streaming) : window.resultList;
  const platform::WindowControls controls{
      window.okButton,    window.continueButton, window.mapSurface,  window.destinationPicker,
      resultList,         window.startPicker,    window.statusField, window.messageBox,
      window.fileDialogs, window.pauseHost};
  // Created after the window and the list it works on, so that it is destroyed before them.
  auto logicOwner = std::make_unique<MainWindowLogic>(controls, std::string());
  MainWindowLogic& logic = *logicOwner;
  logic.OnWindowOpened();
  // Only the step pictures and the lesson read the steps back.
  logic.KeepSteps(options.stepsFolder || options.lessonPath || options.quizPath);
  // A process that ends right after the run leaves the network to the system, which frees all of the memory
  // at once, faster than a million cities released one by one.
  struct Keep {
    bool keep;
    std::unique_ptr<platform::HeadlessWindow>& window;
    std::unique_ptr<MainWindowLogic>& logic;
    std::unique_ptr<StreamingListView>& streaming;
    // Runs on every return from here on and before the three owners are destroyed, because keep is
    // declared after them. Once released they are empty and free nothing.
    ~Keep() {
      if (!keep) return;
      (void)logic.release();
      (void)streaming.release();
      (void)window.release();
    }
  } keep{!freeAtEnd, windowOwner, logicOwner, streaming};

  bool fileError = false;
  bool noSuchCity = false;
  JsonReport json;
  // JSON holds the message boxes itself, as a trace does.
  const bool traced = options.trace || options.format == OutputFormat::Json;
  // Must be set before Open runs, as a file that cannot be opened is known only by its Stop box.
  // Messages of the opening are traced like those of the commands.
  window.messageBox.onShow = [&](const platform::HeadlessMessageBox::Shown& box) {
    if (box.icon == platform::MessageIcon::Stop) fileError = true;
    if (box.text == velmar::kNoSuchCity || box.text == velmar::kNoSuchDestination) noSuchCity = true;
    if (options.trace && options.format == OutputFormat::Tsv) out << "#message\t" << box.text << '\n';
    json.AddMessage(box.text);
    // A Stop box is written to the error output even when it is already in the trace or the JSON
    // report, so the reason for a file error shows there in every format.
    if (!traced || box.icon == platform::MessageIcon::Stop) err << box.text << '\n';
  };

  // The answer to the file dialog and the choice of road classes both have to be set before Open,
  // which uses them while it runs.
  window.fileDialogs.answers = {options.mileageFile};
  logic.SetImports({options.roads});
  logic.OnCommand(command::kOpen);
  // Set by the message box callback during the command above, not by a return value.
  if (fileError) return kExitFileError;
  if (!logic.CoordinatesWarning().empty())
    err << "velmar-cli: warning: " << logic.CoordinatesWarning() << '\n';

  if (IsBatchOwn(options.command)) {
    // The batch runner's own commands, bound here by their ids.
    switch (FindBatchCommand(options.command)->id) {
      case command::kNetwork:
        PrintNetwork(logic.CurrentNetwork(), out);
        break;
      default:
        break;
    }
  } else {
    if (const std::string failed =
            RunCommands(window, logic, options, out, err, json, steps, streaming.get());
        !failed.empty()) {
      err << "velmar-cli: " << failed << '\n';
      return kExitFileError;
    }
    // The rows are already printed and cannot be corrected, so the run can only warn and end with
    // the file error status.
    if (streaming && streaming->Misuses() > 0) {
      err << "velmar-cli: the command changed rows already written; the table above is not reliable\n";
      return kExitFileError;
    }
  }
  if (std::string error; !steps.Finish(error)) {
    err << error << '\n';
    return kExitFileError;
  }

  // Written after the last command, so the picture shows the map as the whole chain left it; for
  // network it shows the map as opened.
  if (options.mapPath) {
    std::string error;
    if (!writeMap(logic.Map(), options.pictureSize, *options.mapPath, error)) {
      err << error << '\n';
      return kExitFileError;
    }
  }
  // Tested only now, so a command's Stop box does not keep the steps and the map from being
  // written. A file error outranks an unknown city: with both flags set the status is 3, not 1.
  if (fileError) return kExitFileError;
  return noSuchCity ? kExitNoSuchCity : kExitRan;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const MapWriter& writeMap, bool freeAtEnd, const MapPainter& paintMap) {
  // Preset to the file error status, which is what the run returns when memory runs out and Run
  // gives no status.
  int status = kExitFileError;
  try {
    status = Run(args, out, err, writeMap, freeAtEnd, paintMap);
  } catch (const std::bad_alloc&) {
    // Where no step of its own catches it: the run ends with a message, never an abort.
    err << "velmar-cli: There is not enough memory to finish the run.\n";
  }
  // Rows lost to a full disk or a closed output are a failed write, never a run.
  out.flush();
  // Tested after the flush, since buffered rows may fail only then. This outranks the status of
  // the run: even --help into a full disk returns 3, not 0.
  if (!out) {
    err << "velmar-cli: the output could not be written\n";
    return kExitFileError;
  }
  return status;
}

}  // namespace velmar::cli
