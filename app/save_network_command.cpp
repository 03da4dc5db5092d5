/*
 * Saves the open network under a name the user picks; that name's ending alone, not the filter
 * chosen in the dialog, decides which writer runs.
 */
#include "app/save_network_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "network/export/network_writers.h"
#include "platform/file_error.h"

namespace velmar {
namespace {

bool EndsWithMileage(const std::string& path) {
  // On a shorter name size() - 4 would wrap around and substr would throw.
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  // Folds ASCII letters only, whatever the locale, so "MAP.AAA" matches too.
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".aaa";
}

}  // namespace

void SaveNetworkAs(const MainWindowLogic& logic, platform::FileDialogs& dialogs,
                   platform::MessageBox& messages) {
  if (!logic.CurrentNetwork()) {
    messages.Show("There is no network to save: open one first.", MainWindowLogic::kAppName,
                  platform::MessageIcon::Exclamation);
    return;
  }
  platform::FileDialogRequest request;
  request.defaultExtension = "graphml";
  const std::string stem = std::filesystem::path(logic.NetworkFilePath()).filename().string();
  // Cut at the first dot: "roads.v2.aaa" proposes "roads.graphml". Without a dot, find returns
  // npos and substr keeps the whole name.
  request.initialFileName = stem.substr(0, stem.find('.')) + ".graphml";
  request.filterLabel = "GraphML (*.graphml)";
  request.filterPattern = "*.graphml";
  request.moreFilters = {{"Mileage file and coordinates (*.aaa)", "*.aaa"}};
  const std::optional<std::string> chosen = dialogs.GetSaveFileName(request);
  if (!chosen) return;
  try {
    const bool placed = logic.Map().CitiesPlaced();
    if (EndsWithMileage(*chosen)) {
      WriteMileageFiles(*logic.CurrentNetwork(), placed, *chosen);
    } else {
      WriteGraphMl(*logic.CurrentNetwork(), placed, *chosen);
    }
  } catch (const platform::FileError& error) {
    messages.Show(error.what(), MainWindowLogic::kAppName, platform::MessageIcon::Stop);
  }
}

}  // namespace velmar
