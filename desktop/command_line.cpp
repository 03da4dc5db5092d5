/*
 * Sorts the arguments into files and options in one pass, then settles on an action: help and
 * version at once, a usage error or a plain run only at the end.
 */
#include "desktop/command_line.h"

#include "velmar_version.h"

namespace velmar::desktop {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-" and an empty argument count as files, as does everything after the first "--".
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      // Returns even after an unknown option, so "-x --help" shows the help. The program relies on
      // this when it parses before the toolkit has removed its own options, which look unknown
      // here.
      return {CommandLine::Action::kHelp, std::nullopt, {}};
    } else if (arg == "--version") {
      return {CommandLine::Action::kVersion, std::nullopt, {}};
    } else if (line.error.empty()) {
      line.error = "unknown option " + arg;
    }
  }
  if (line.error.empty() && files.size() > 1) line.error = "one file at most can be opened at start";
  if (!line.error.empty()) {
    line.action = CommandLine::Action::kUsageError;
    return line;
  }
  if (!files.empty()) line.file = files.front();
  return line;
}

std::string UsageText() {
  return R"(Usage: velmar [OPTION...] [FILE]

Opens the Velmar window, which teaches graph algorithms on a road network. With FILE, opens FILE at start
as File > Open does, with the coordinates file beside it; a file that cannot be read is reported in the window.

Options:
  -h, --help     show this text
  --version      show the version
  --             what follows is the file, even when it begins with "-"

The toolkit's own options, such as -platform NAME or -style NAME, are passed on to it.
velmar-cli runs the same commands from a shell.
)";
}

std::string VersionText() {
  return std::string("velmar ") + kVersion + "\n";
}

}  // namespace velmar::desktop
