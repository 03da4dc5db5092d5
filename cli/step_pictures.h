// The --steps folder: a picture and a table for every step (each pause, and a command's end that changed
// something after its last pause), and a page showing them in order.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/file_write_queue.h"
#include "cli/frame_shelf.h"
#include "platform/list_view.h"
#include "platform/pixel_frame.h"

namespace velmar::cli {

class StepPictures {
 public:
  // Writes the map as it is now to the path; false, with the reason, when it cannot.
  using PictureWriter = std::function<bool(const std::string& path, std::string& error)>;

  // The files are written by `workers` threads (see FileWriteQueue), in step order.
  explicit StepPictures(std::filesystem::path folder, unsigned workers = FileWriteQueue::WorkersForMachine())
      : folder_(std::move(folder)), workers_(workers) {}
  ~StepPictures();

  // Makes the folder when it is missing. Refuses (false, with the reason) a folder that holds anything this
  // runner did not write there: the folder's manifest (kManifestName, written into it) names the files an
  // earlier run may have written, and only those are ever replaced; a file is not the runner's for its name
  // alone. `refused` tells a refusal (the user's files are in the way) from a failure to make the folder.
  // An index.html of an earlier run is removed here, so that it never shows this run's pictures.
  bool Prepare(std::string& error, bool& refused);

  // The next step: step-NNNN.tsv (a "#status" line with the status text, then the result list as the batch
  // runner prints it) and step-NNNN.png.
  // The picture is written by writePicture, at once.
  bool WriteStep(std::string_view status, const platform::ListView& list, const PictureWriter& writePicture,
                 std::string& error);
  // The picture is the frame, encoded and written on another thread while the run goes on. A failure may
  // be told only by a later step or by Finish.
  bool WriteStep(std::string_view status, const platform::ListView& list, platform::PixelFrame frame,
                 std::string& error);

  // After a failure elsewhere: the steps queued so far are written all the same, as far as they can be; no
  // page is written.
  void WriteQueued();

  // A frame to paint the next step's picture into (its room reused from a written one).
  platform::PixelFrame SpareFrame() { return shelf_->Take(); }

  // Removes the step files a longer earlier run left, then writes index.html with every step in order, last.
  bool Finish(std::string& error);

  // The manifest's file name in the folder.
  static constexpr const char* kManifestName = ".velmar-steps";

  std::size_t StepCount() const { return statuses_.size(); }

 private:
  std::string StepName(std::size_t step, std::string_view extension) const;
  // Claims the next step in the manifest and queues its table; the picture is the caller's.
  bool BeginStep(std::string_view status, const platform::ListView& list, std::string& error);
  // Keeps what the page shows of the step.
  void EndStep(std::string_view status, const platform::ListView& list);
  // Writes the manifest: the step files up to `steps` and, with `index`, index.html are the runner's.
  bool WriteManifest(std::size_t steps, bool index, std::string& error);

  std::filesystem::path folder_;
  unsigned workers_;
  // The files still to be written hold at most this many bytes (a score of pictures at the window's size).
  static constexpr std::size_t kMostQueuedBytes = std::size_t{32} << 20;
  std::shared_ptr<FrameShelf> shelf_ = std::make_shared<FrameShelf>(8);
  std::unique_ptr<FileWriteQueue> queue_;  // made with the first step; its workers end before the shelf
  // The pictures' size in pixels, for the page to lay them out before they load; 0 when not known.
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  // The steps whose files the manifest names: those of an earlier run, and this run's claimed ahead (a
  // doubling share, so that a long run rewrites the manifest only a few dozen times).
  std::size_t claimed_ = 0;
  std::vector<std::string> statuses_;
  // The page shows each step's table as long as all of them together stay small; past that it links the
  // step files instead, so that a long run never keeps every table of every step in memory.
  static constexpr std::size_t kMostTableCells = 1'000'000;
  std::vector<std::vector<std::vector<std::string>>> tables_;  // per step: the titles, then the rows
  std::size_t tableCells_ = 0;
  bool tablesShown_ = true;
};

}  // namespace velmar::cli
