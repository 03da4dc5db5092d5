#include "cli/step_pictures.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/answer_formats.h"
#include "lesson/html_text.h"
#include "platform/checked_file_writer.h"
#include "platform/fast_png.h"
#include "platform/file_error.h"

namespace velmar::cli {
namespace {

// The mark by which an index.html is known as one this runner wrote, kept for a reader of the page.
constexpr std::string_view kIndexMark = "<meta name=\"generator\" content=\"velmar-cli --steps\">";
constexpr std::string_view kManifestHead = "velmar-cli --steps manifest 1";

// The step number of a name this runner writes (step-NNNN.png or .tsv, the number as StepName prints it);
// 0 for any other name.
std::size_t StepNumber(const std::string& name) {
  static const std::regex pattern("step-([0-9]{4,})\\.(png|tsv)");
  std::smatch match;
  if (!std::regex_match(name, match, pattern)) return 0;
  const std::string digits = match[1].str();
  if (digits.size() > 4 && digits[0] == '0') return 0;  // not as StepName prints it
  std::size_t number = 0;
  const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return failed == std::errc() ? number : 0;
}

// What an earlier run's manifest says: the steps and whether index.html is the runner's. False for a file
// that is no manifest.
bool ReadManifest(const std::filesystem::path& path, std::size_t& steps, bool& index) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kManifestHead) return false;
  steps = 0;
  index = false;
  while (std::getline(in, line)) {
    if (line == "index.html") {
      index = true;
    } else if (line.rfind("steps ", 0) == 0) {
      const auto [end, failed] = std::from_chars(line.data() + 6, line.data() + line.size(), steps);
      if (failed != std::errc() || end != line.data() + line.size()) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The name a file had that a write left behind, half-written, when the run was stopped (the writer's
// temporary: "." + name + "." + six characters); empty for any other name.
std::string LeftoverOf(const std::string& name) {
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return {};
  return name.substr(1, name.size() - 8);
}

bool WriteFile(const std::filesystem::path& path, const std::string& content, std::string& error) {
  try {
    platform::CheckedFileWriter file(path.string());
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

bool StepPictures::WriteManifest(std::size_t steps, bool index, std::string& error) {
  std::string text = std::string(kManifestHead) + "\nsteps " + std::to_string(steps) + "\n";
  if (index) text += "index.html\n";
  return WriteFile(folder_ / kManifestName, text, error);
}

bool StepPictures::Prepare(std::string& error, bool& refused) {
  refused = false;
  std::error_code code;
  const auto status = std::filesystem::status(folder_, code);
  if (!std::filesystem::exists(status)) {
    if (!std::filesystem::create_directories(folder_, code) && code) {
      error = folder_.string() + ": " + code.message();
      return false;
    }
    return true;
  }
  if (!std::filesystem::is_directory(status)) {
    refused = true;
    error = folder_.string() + " is not a folder";
    return false;
  }
  std::size_t steps = 0;
  bool index = false;
  const std::filesystem::path manifest = folder_ / kManifestName;
  const bool known = std::filesystem::is_regular_file(std::filesystem::symlink_status(manifest, code)) &&
                     ReadManifest(manifest, steps, index);
  const auto own = [&](const std::string& name) {
    if (name == kManifestName) return known;
    if (name == "index.html") return index;
    const std::size_t step = StepNumber(name);
    return step > 0 && step <= steps;
  };
  std::vector<std::filesystem::path> leftovers;
  std::filesystem::directory_iterator entries(folder_, code);
  if (code) {
    error = folder_.string() + ": " + code.message();
    return false;
  }
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    const bool regular = entry.is_regular_file(code) && !entry.is_symlink(code);
    const std::string leftover = LeftoverOf(name);
    if (regular && known && !leftover.empty() && (own(leftover) || leftover == "index.html")) {
      leftovers.push_back(entry.path());
      continue;
    }
    if (!regular || !own(name)) {
      refused = true;
      error = folder_.string() + " holds " + name +
              ", which velmar-cli --steps did not write; choose an empty or new folder";
      return false;
    }
  }
  for (const auto& leftover : leftovers) std::filesystem::remove(leftover, code);
  claimed_ = steps;
  // The earlier page goes first: should this run stop halfway, no page shows its pictures as the earlier
  // run's.
  if (index) {
    if (!std::filesystem::remove(folder_ / "index.html", code) && code) {
      error = (folder_ / "index.html").string() + ": " + code.message();
      return false;
    }
    if (!WriteManifest(steps, false, error)) return false;
  }
  return true;
}

StepPictures::~StepPictures() = default;

bool StepPictures::BeginStep(std::string_view status, const platform::ListView& list, std::string& error) {
  const std::size_t step = statuses_.size() + 1;
  // The manifest names a step's files before they are written, so that a run stopped at any point leaves
  // no file of its own that the next run would take for the user's.
  if (step > claimed_) {
    const std::size_t claim = std::max({step, 2 * claimed_, std::size_t{16}});
    if (!WriteManifest(claim, false, error)) return false;
    claimed_ = claim;
  }
  if (!queue_) queue_ = std::make_unique<FileWriteQueue>(workers_, kMostQueuedBytes);
  std::ostringstream table;
  table << "#status\t" << status << '\n';
  WriteTsvTable(list, table);
  std::string text = std::move(table).str();
  const std::size_t size = text.size();
  return queue_->Add((folder_ / StepName(step, "tsv")).string(),
                     [text = std::move(text)](std::string& bytes, std::string&) mutable {
                       bytes.swap(text);
                       return true;
                     },
                     size, error);
}

bool StepPictures::WriteStep(std::string_view status, const platform::ListView& list,
                             const PictureWriter& writePicture, std::string& error) {
  if (!BeginStep(status, list, error)) return false;
  if (!writePicture((folder_ / StepName(statuses_.size() + 1, "png")).string(), error)) return false;
  EndStep(status, list);
  return true;
}

bool StepPictures::WriteStep(std::string_view status, const platform::ListView& list,
                             platform::PixelFrame frame, std::string& error) {
  if (!BeginStep(status, list, error)) return false;
  pictureWidth_ = frame.width;
  pictureHeight_ = frame.height;
  const std::size_t size = frame.pixels.size() * sizeof(std::uint32_t);
  // std::function copies what it holds: the frame is shared, never copied.
  auto pixels = std::make_shared<platform::PixelFrame>(std::move(frame));
  const auto encode = [pixels = std::move(pixels), shelf = shelf_](std::string& png,
                                                                   std::string& failure) mutable {
    const bool encoded = platform::EncodeFastPng(*pixels, png, failure);
    shelf->Give(std::move(*pixels));
    pixels.reset();
    return encoded;
  };
  if (!queue_->Add((folder_ / StepName(statuses_.size() + 1, "png")).string(), encode, size, error))
    return false;
  EndStep(status, list);
  return true;
}

void StepPictures::EndStep(std::string_view status, const platform::ListView& list) {
  statuses_.emplace_back(status);
  if (!tablesShown_) return;
  tableCells_ +=
      static_cast<std::size_t>(list.RowCount()) * static_cast<std::size_t>(std::max(list.ColumnCount(), 1));
  if (tableCells_ > kMostTableCells) {
    tablesShown_ = false;
    tables_.clear();
    return;
  }
  std::vector<std::vector<std::string>>& rows = tables_.emplace_back();
  std::vector<std::string>& titles = rows.emplace_back();
  for (int c = 0; c < list.ColumnCount(); ++c) titles.push_back(list.ColumnTitle(c));
  for (int r = 0; r < list.RowCount(); ++r) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int c = 0; c < std::max(list.ColumnCount(), 1); ++c) cells.push_back(list.CellText(r, c));
  }
}

void StepPictures::WriteQueued() {
  std::string failure;  // the first failure is the one reported
  if (queue_) queue_->Finish(failure);
}

bool StepPictures::Finish(std::string& error) {
  // Every step's files are in place before the page that shows them.
  if (queue_ && !queue_->Finish(error)) return false;
  std::string size;
  if (pictureWidth_ > 0 && pictureHeight_ > 0)
    size =
        " width=\"" + std::to_string(pictureWidth_) + "\" height=\"" + std::to_string(pictureHeight_) + "\"";
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << kIndexMark << "\n<title>Steps</title>\n"
       << "<style>body{font:13px sans-serif;margin:12px}section{margin-bottom:24px}"
          "table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:1px 6px;text-align:left}"
          "img{border:1px solid #888;display:block;margin:6px 0}"
          // Printed: several whole steps a page, each with only the rows it changed.
          "@media print{body{margin:0}section{display:inline-block;vertical-align:top;width:47%;"
          "margin:0 1% 10px;break-inside:avoid;page-break-inside:avoid}h2{font-size:12px;margin:0}"
          "p{font-size:10px;margin:2px 0}img{width:100%;height:auto}table{font-size:9px}"
          "tr.same,p.file{display:none}}</style>\n</head>\n<body>\n";
  for (std::size_t i = 0; i < statuses_.size(); ++i) {
    const std::size_t step = i + 1;
    page << "<section id=\"step-" << step << "\">\n<h2>Step " << step << " of " << statuses_.size()
         << "</h2>\n"
         << "<p>" << lesson::HtmlText(statuses_[i])
         << "</p>\n"
         // A long run's page loads only the pictures scrolled near; their size keeps the page's layout.
         << "<img src=\"" << StepName(step, "png") << "\"" << size
         << " loading=\"lazy\" alt=\"The map at step " << step << "\">\n";
    if (!tablesShown_) {
      page << "<p class=\"file\"><a href=\"" << StepName(step, "tsv") << "\">" << StepName(step, "tsv")
           << "</a></p>\n</section>\n";
      continue;
    }
    page << "<table>\n<tr>";
    const auto& rows = tables_[i];
    for (const std::string& title : rows[0]) page << "<th>" << lesson::HtmlText(title) << "</th>";
    page << "</tr>\n";
    for (std::size_t r = 1; r < rows.size(); ++r) {
      // A row as the step before left it is no part of what this step did.
      const bool same = i > 0 && r < tables_[i - 1].size() && tables_[i - 1][r] == rows[r];
      page << (same ? "<tr class=\"same\">" : "<tr>");
      for (const std::string& cell : rows[r]) page << "<td>" << lesson::HtmlText(cell) << "</td>";
      page << "</tr>\n";
    }
    page << "</table>\n<p class=\"file\"><a href=\"" << StepName(step, "tsv") << "\">"
         << StepName(step, "tsv") << "</a></p>\n</section>\n";
  }
  page << "</body>\n</html>\n";

  // Step files beyond this run's last step are from an earlier run into the same folder, or were claimed
  // ahead and never written.
  std::error_code code;
  for (std::size_t step = statuses_.size() + 1; step <= claimed_; ++step) {
    std::filesystem::remove(folder_ / StepName(step, "png"), code);
    std::filesystem::remove(folder_ / StepName(step, "tsv"), code);
  }
  if (!WriteManifest(statuses_.size(), true, error)) return false;
  return WriteFile(folder_ / "index.html", page.str(), error);
}

}  // namespace velmar::cli
