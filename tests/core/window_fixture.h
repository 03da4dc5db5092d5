// A main window on the in-memory controls, with a network opened from text written to a temporary folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "platform/headless/headless_window.h"

namespace velmar::testing {

// The whole content of a file, as bytes.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder, e.g. to see that no temporary file was left behind.
inline std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A fresh folder that is removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmar-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

struct WindowFixture {
  WindowFixture() : logic(window.Controls(), "/samples") { logic.OnWindowOpened(); }

  // Opens the mileage text (and the coordinates text, when given) as File > Open would.
  void Open(const std::string& mileage, const std::string& coordinates = {}) {
    const std::string path = dir.Write("net.aaa", mileage);
    if (!coordinates.empty()) dir.Write("net.lat", coordinates);
    OpenPath(path);
  }
  void OpenPath(const std::string& path) {
    window.fileDialogs.answers = {path};
    logic.OnCommand(command::kOpen);
  }
  void Run(CommandId commandId) { logic.OnCommand(commandId); }

  // The result list as rows of cells.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < window.resultList.RowCount(); ++r) rows.push_back(Row(r));
    return rows;
  }
  std::vector<std::string> Row(int r) const {
    std::vector<std::string> cells;
    for (int c = 0; c < window.resultList.ColumnCount(); ++c)
      cells.push_back(window.resultList.CellText(r, c));
    return cells;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int c = 0; c < window.resultList.ColumnCount(); ++c)
      titles.push_back(window.resultList.ColumnTitle(c));
    return titles;
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& box : window.messageBox.shown) texts.push_back(box.text);
    return texts;
  }
  City* CityNamed(const std::string& name) const {
    if (!logic.CurrentNetwork()) return nullptr;
    for (City* city : logic.CurrentNetwork()->Cities())
      if (city->name == name) return city;
    return nullptr;
  }

  TempDir dir;
  platform::HeadlessWindow window;
  MainWindowLogic logic;
};

}  // namespace velmar::testing
