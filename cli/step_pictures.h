// The --steps folder: a picture and a table for every pause and for the end, and a page showing them in
// order.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_view.h"

namespace velmar::cli {

class StepPictures {
 public:
  // Writes the map as it is now to the path; false, with the reason, when it cannot.
  using PictureWriter = std::function<bool(const std::string& path, std::string& error)>;

  explicit StepPictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Makes the folder when it is missing. Refuses (false, with the reason) a folder that holds anything this
  // runner did not write there: only step-NNNN.png, step-NNNN.tsv and an index.html of its own are ever
  // replaced. `refused` tells a refusal (the user's files are in the way) from a failure to make the folder.
  bool Prepare(std::string& error, bool& refused);

  // The next step: step-NNNN.tsv (a "#status" line with the status text, then the result list as the batch
  // runner prints it) and step-NNNN.png.
  bool WriteStep(std::string_view status, const platform::ListView& list, const PictureWriter& writePicture,
                 std::string& error);

  // index.html with every step in order; removes the step files a longer earlier run left.
  bool Finish(std::string& error);

  std::size_t StepCount() const { return statuses_.size(); }

 private:
  std::string StepName(std::size_t step, std::string_view extension) const;

  std::filesystem::path folder_;
  std::vector<std::string> statuses_;
  // The page shows each step's table as long as all of them together stay small; past that it links the
  // step files instead, so that a long run never keeps every table of every step in memory.
  static constexpr std::size_t kMostTableCells = 1'000'000;
  std::vector<std::vector<std::vector<std::string>>> tables_;  // per step: the titles, then the rows
  std::size_t tableCells_ = 0;
  bool tablesShown_ = true;
};

}  // namespace velmar::cli
