// Pixel frames handed back once their pictures are encoded, for the next steps to paint into: a picture's
// pixels are megabytes, which fresh from the system would cost a page fault every few kilobytes.
#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/pixel_frame.h"

namespace velmar::cli {

class FrameShelf {
 public:
  explicit FrameShelf(std::size_t most) : most_(most) {}

  // A frame to paint into, its pixels' room kept from an earlier one when there is one.
  platform::PixelFrame Take() {
    platform::PixelFrame frame;
    const std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      frame.pixels = std::move(spare_.back());
      spare_.pop_back();
    }
    return frame;
  }

  // Any thread. Kept unless `most` frames are already here.
  void Give(platform::PixelFrame&& frame) {
    std::vector<std::uint32_t> pixels = std::move(frame.pixels);
    pixels.clear();
    const std::lock_guard lock(mutex_);
    if (spare_.size() < most_) spare_.push_back(std::move(pixels));
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<std::uint32_t>> spare_;
  std::size_t most_;
};

}  // namespace velmar::cli
