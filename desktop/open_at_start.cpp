#include "desktop/open_at_start.h"

#include <QAction>

#include <filesystem>
#include <system_error>

#include "app/command_ids.h"
#include "desktop/main_window.h"

namespace velmar::desktop {

void OpenAtStart(MainWindow& window, const std::string& path) {
  QAction* open = window.ActionFor(command::kOpen);
  if (open == nullptr) return;
  std::error_code failed;
  std::filesystem::path absolute = std::filesystem::absolute(path, failed);
  if (failed) absolute = path;  // no working folder: the path as given, for Open to report
  window.FileDialogs().AnswerOpenDuring(absolute.string(), [open] { open->trigger(); });
}

}  // namespace velmar::desktop
