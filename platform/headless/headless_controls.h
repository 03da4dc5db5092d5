// The small in-memory controls and services: buttons, status field, message boxes, file dialogs, map, waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/background_work.h"
#include "platform/button.h"
#include "platform/file_dialogs.h"
#include "platform/map_surface.h"
#include "platform/message_box.h"
#include "platform/pause_host.h"
#include "platform/sliced_work.h"
#include "platform/status_field.h"

namespace velmar::platform {

class HeadlessButton : public Button {
 public:
  void Enable(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

class HeadlessStatusField : public StatusField {
 public:
  void SetText(std::string_view text) override { text_.assign(text); }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

// Every box is recorded and, when a listener is set, handed to it; nothing waits for a user.
class HeadlessMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    MessageIcon icon;
  };
  void Show(std::string_view text, std::string_view caption, MessageIcon icon) override {
    shown.push_back({std::string(text), std::string(caption), icon});
    if (onShow) onShow(shown.back());
  }
  std::vector<Shown> shown;
  std::function<void(const Shown&)> onShow;
};

// Answers each dialog with the next scripted path; with none scripted the user cancels.
class HeadlessFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override {
    return Answer(request);
  }
  std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override {
    return Answer(request);
  }

  std::vector<std::optional<std::string>> answers;
  std::vector<FileDialogRequest> requests;

 private:
  std::optional<std::string> Answer(const FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

class HeadlessMapSurface : public MapSurface {
 public:
  void Invalidate() override { ++invalidations; }
  void UpdateNow() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  int invalidations = 0;
  int updates = 0;
  std::function<void()> onUpdate;
};

// A wait continues at once; a listener sees each wait first (the batch runner prints it, a test may choose a
// command there, as a user would during the pause).
// Nobody waits at a pause: each one is counted, the listener sees it shown, and it ends when that returns.
class HeadlessPauseHost : public PauseHost {
 public:
  bool PauseShown() override {
    ++waits;
    if (onWait) onWait();
    return !waitForUser;
  }
  void PauseEnded() override {}
  int waits = 0;
  std::function<void()> onWait;
  // A test may have the pause last, as a window's does, until it calls a handler itself.
  bool waitForUser = false;
};

// The work runs in place at once; a listener sees every progress report and may cancel there, as a user
// pressing Cancel would.
class HeadlessBackgroundWork : public BackgroundWork {
 public:
  void Run(std::string_view label, const Work& work) override {
    labels.emplace_back(label);
    work([this](std::uint64_t done, std::uint64_t total) { return !onProgress || onProgress(done, total); });
  }
  std::vector<std::string> labels;
  std::function<bool(std::uint64_t done, std::uint64_t total)> onProgress;
};

// The slices run one after another at once, each of `piecesPerSlice` pieces; a listener sees each slice end
// and may cancel there, as a user pressing Cancel would.
class HeadlessSlicedWork : public SlicedWork {
 public:
  bool Run(std::string_view label, const Slice& slice) override {
    labels.emplace_back(label);
    Progress progress;
    for (;;) {
      int pieces = 0;
      const bool more = slice([&] { return ++pieces < piecesPerSlice; }, progress);
      ++slices;
      if (!more) return true;
      if (onSlice && !onSlice(progress)) return false;
    }
  }
  int piecesPerSlice = 1 << 20;
  int slices = 0;
  std::vector<std::string> labels;
  std::function<bool(const Progress& progress)> onSlice;
};

}  // namespace velmar::platform
