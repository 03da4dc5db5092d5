// The Open and Save As file dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmar::platform {

struct FileFilter {
  std::string label;    // as the list of types shows it
  std::string pattern;  // e.g. "*.osm *.gr"
};

struct FileDialogRequest {
  std::string defaultExtension;         // added when the typed name has none, e.g. "aaa"
  std::string initialFileName;          // e.g. "short.aaa"
  std::string filterLabel;              // e.g. "AAA Mileage Files (.aaa)"
  std::string filterPattern;            // e.g. "*.aaa"
  std::string initialDirectory;         // empty: wherever the dialog was last
  std::vector<FileFilter> moreFilters;  // listed after the first, which is chosen at first
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen full path, or nothing when the user cancels. A name of a file that does not exist is accepted.
  virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;
  // No question before an existing file is replaced.
  virtual std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) = 0;
};

}  // namespace velmar::platform
