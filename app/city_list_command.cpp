#include <optional>
#include <string>

#include "app/main_window_logic.h"
#include "network/field_split.h"
#include "platform/checked_file_writer.h"
#include "platform/file_dialogs.h"
#include "platform/file_error.h"

namespace velmar {

// File > City List: the start picker's entries, one per line, as a file the old one is replaced by only once
// it is whole.
void MainWindowLogic::OnCityList() {
  platform::FileDialogRequest request;
  request.defaultExtension = "cit";
  request.initialFileName = "usa.cit";
  request.filterLabel = "City list(*.cit)";
  request.filterPattern = "*.cit";
  const std::optional<std::string> chosen = controls_.fileDialogs.GetSaveFileName(request);
  if (!chosen) return;

  try {
    // The list never goes over the files the network was read from (its own .lat, say).
    platform::CheckedFileWriter file(*chosen, NetworkFiles());
    const int count = controls_.startPicker.EntryCount();
    for (int i = 0; i < count; ++i) {
      file.Write(TrimWhiteSpace(controls_.startPicker.EntryText(i)));
      file.Write("\r\n");
    }
    file.Commit();
  } catch (const platform::FileError& error) {
    ReportFileError(error);
  }
}

}  // namespace velmar
