#include "cli/step_pictures.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/answer_formats.h"
#include "lesson/html_text.h"
#include "platform/file_error.h"
#include "platform/text_file_writer.h"

namespace velmar::cli {
namespace {

// The mark by which an index.html is known as one this runner wrote.
constexpr std::string_view kIndexMark = "<meta name=\"generator\" content=\"velmar-cli --steps\">";

bool IsStepFile(const std::string& name) {
  static const std::regex pattern("step-[0-9]{4,}\\.(png|tsv)");
  return std::regex_match(name, pattern);
}

bool IsOwnIndex(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head.find(kIndexMark) != std::string::npos;
}

bool WriteFile(const std::filesystem::path& path, const std::string& content, std::string& error) {
  try {
    platform::TextFileWriter file(path.string());
    file.Write(content);
    file.Commit();
    return true;
  } catch (const platform::FileError& failure) {
    error = failure.what();
    return false;
  }
}

}  // namespace

std::string StepPictures::StepName(std::size_t step, std::string_view extension) const {
  char name[32];
  std::snprintf(name, sizeof name, "step-%04zu.", step);
  return std::string(name) + std::string(extension);
}

bool StepPictures::Prepare(std::string& error, bool& refused) {
  refused = false;
  std::error_code code;
  const auto status = std::filesystem::status(folder_, code);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) {
      refused = true;
      error = folder_.string() + " is not a folder";
      return false;
    }
    std::filesystem::directory_iterator entries(folder_, code);
    if (code) {
      error = folder_.string() + ": " + code.message();
      return false;
    }
    for (const auto& entry : entries) {
      const std::string name = entry.path().filename().string();
      const bool regular = entry.is_regular_file(code) && !entry.is_symlink(code);
      const bool own = regular && (IsStepFile(name) || (name == "index.html" && IsOwnIndex(entry.path())));
      if (!own) {
        refused = true;
        error = folder_.string() + " holds " + name +
                ", which velmar-cli --steps did not write; choose an empty or new folder";
        return false;
      }
    }
    return true;
  }
  if (!std::filesystem::create_directories(folder_, code) && code) {
    error = folder_.string() + ": " + code.message();
    return false;
  }
  return true;
}

bool StepPictures::WriteStep(std::string_view status, const platform::ListView& list,
                             const PictureWriter& writePicture, std::string& error) {
  const std::size_t step = statuses_.size() + 1;
  std::ostringstream table;
  table << "#status\t" << status << '\n';
  WriteTsvTable(list, table);
  if (!WriteFile(folder_ / StepName(step, "tsv"), table.str(), error)) return false;
  if (!writePicture((folder_ / StepName(step, "png")).string(), error)) return false;

  statuses_.emplace_back(status);
  if (!tablesShown_) return true;
  tableCells_ +=
      static_cast<std::size_t>(list.RowCount()) * static_cast<std::size_t>(std::max(list.ColumnCount(), 1));
  if (tableCells_ > kMostTableCells) {
    tablesShown_ = false;
    tables_.clear();
    return true;
  }
  std::vector<std::vector<std::string>>& rows = tables_.emplace_back();
  std::vector<std::string>& titles = rows.emplace_back();
  for (int c = 0; c < list.ColumnCount(); ++c) titles.push_back(list.ColumnTitle(c));
  for (int r = 0; r < list.RowCount(); ++r) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int c = 0; c < std::max(list.ColumnCount(), 1); ++c) cells.push_back(list.CellText(r, c));
  }
  return true;
}

bool StepPictures::Finish(std::string& error) {
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << kIndexMark << "\n<title>Steps</title>\n"
       << "<style>body{font:13px sans-serif;margin:12px}section{margin-bottom:24px}"
          "table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:1px 6px;text-align:left}"
          "img{border:1px solid #888;display:block;margin:6px 0}</style>\n</head>\n<body>\n";
  for (std::size_t i = 0; i < statuses_.size(); ++i) {
    const std::size_t step = i + 1;
    page << "<section id=\"step-" << step << "\">\n<h2>Step " << step << " of " << statuses_.size()
         << "</h2>\n"
         << "<p>" << lesson::HtmlText(statuses_[i]) << "</p>\n"
         << "<img src=\"" << StepName(step, "png") << "\" alt=\"The map at step " << step << "\">\n";
    if (!tablesShown_) {
      page << "<p><a href=\"" << StepName(step, "tsv") << "\">" << StepName(step, "tsv")
           << "</a></p>\n</section>\n";
      continue;
    }
    page << "<table>\n<tr>";
    const auto& rows = tables_[i];
    for (const std::string& title : rows[0]) page << "<th>" << lesson::HtmlText(title) << "</th>";
    page << "</tr>\n";
    for (std::size_t r = 1; r < rows.size(); ++r) {
      page << "<tr>";
      for (const std::string& cell : rows[r]) page << "<td>" << lesson::HtmlText(cell) << "</td>";
      page << "</tr>\n";
    }
    page << "</table>\n<p><a href=\"" << StepName(step, "tsv") << "\">" << StepName(step, "tsv")
         << "</a></p>\n</section>\n";
  }
  page << "</body>\n</html>\n";
  if (!WriteFile(folder_ / "index.html", page.str(), error)) return false;

  // Step files beyond this run's last step are from an earlier run into the same folder.
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, code)) {
    const std::string name = entry.path().filename().string();
    if (!IsStepFile(name)) continue;
    std::size_t number = 0;
    const auto [end, failed] = std::from_chars(name.data() + 5, name.data() + name.size(), number);
    if (failed == std::errc::result_out_of_range || number > statuses_.size())
      std::filesystem::remove(entry.path(), code);
  }
  return true;
}

}  // namespace velmar::cli
