// velmar's own command line: [FILE], -h/--help and --version. The toolkit's options (-platform, -style, ...)
// are the toolkit's: they are taken out before what is left is read here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmar::desktop {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::optional<std::string> file;  // opened at start, as File > Open opens the file its dialog gave
  std::string error;                // for kUsageError
};

// args excludes the program name. "--" ends the options: a file named "--help" is `velmar -- --help`.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

}  // namespace velmar::desktop
