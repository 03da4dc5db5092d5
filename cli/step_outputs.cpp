#include "cli/step_outputs.h"

#include <utility>

#include "app/main_window_logic.h"
#include "lesson/lesson_file.h"
#include "platform/file_error.h"

namespace velmar::cli {

StepOutputs::StepOutputs(std::optional<std::string> stepsFolder, std::optional<std::string> lessonPath,
                         const MapWriter& writeMap, std::optional<std::string> quizPath)
    : lessonPath_(std::move(lessonPath)), quizPath_(std::move(quizPath)), writeMap_(writeMap) {
  if (stepsFolder) {
    pictures_.emplace(*stepsFolder);
    steps_ = *stepsFolder;
  }
}

StepOutputs::~StepOutputs() = default;

bool StepOutputs::Prepare(std::string& error, bool& refused) {
  refused = false;
  return !pictures_ || pictures_->Prepare(error, refused);
}

void StepOutputs::Begin(MainWindowLogic& logic, platform::HeadlessWindow& window, std::string title,
                        std::vector<std::string> commands) {
  logic_ = &logic;
  window_ = &window;
  // Each command starts a new record: its steps are counted from the first again.
  logic.SetStepListener([this] {
    if (logic_->StepCount() != 0) return;
    taken_ = 0;
    pictured_ = 0;
    recordBegan_ = true;
  });
  if (!lessonPath_ && !quizPath_) return;
  chain_ = commands;
  recorder_ = std::make_unique<lesson::LessonRecorder>(logic.CurrentNetwork(), logic.Map(), std::move(title),
                                                       std::move(commands));
  recorder_->Begin(window.resultList, window.statusField.GetText());
}

void StepOutputs::Gather() {
  const StepRecord& record = logic_->Record();
  // The steps the command has shown: a run's later ones are computed already but not yet shown.
  for (; taken_ < logic_->StepCount(); ++taken_) recorder_->AddRecordedStep(record, taken_);
}

void StepOutputs::CommandEnded() {
  if (logic_ == nullptr || !error_.empty()) return;
  // A step the command showed after its last picture: its end (a command without pauses: its only step).
  const bool ended = std::exchange(recordBegan_, false) && logic_->StepCount() > pictured_;
  if (pictures_ && ended) Guarded([this] { WritePicture(); });
  if (!recorder_ || !error_.empty()) return;
  Guarded([this] {
    Gather();
    if (!recorder_->OpenStepEmpty()) recorder_->EndStep();
    if (partsEnded_ < chain_.size()) recorder_->EndPart(chain_[partsEnded_++]);
  });
}

void StepOutputs::Step() {
  if (logic_ == nullptr || !error_.empty()) return;
  Guarded([this] { KeepStep(); });
}

void StepOutputs::Guarded(const std::function<void()>& keep) {
  try {
    keep();
  } catch (const std::bad_alloc&) {
    // What was kept is let go at once; the run goes on and ends with this error.
    recorder_.reset();
    pictures_.reset();
    error_ = "There is not enough memory to keep the steps for " +
             (lessonPath_ ? *lessonPath_
              : quizPath_ ? *quizPath_
                          : steps_) +
             ".";
  }
}

void StepOutputs::End() {
  if (logic_ == nullptr || !error_.empty()) return;
  Guarded([this] {
    if (pictures_ && picturesWritten_ == 0) WritePicture();
    if (recorder_) {
      Gather();
      if (!recorder_->OpenStepEmpty() || recorder_->StepCount() == 0) recorder_->EndStep();
    }
  });
}

void StepOutputs::WritePicture() {
  const std::string status = window_->statusField.GetText();
  if (paintMap_) {
    platform::PixelFrame frame = pictures_->SpareFrame();
    if (!paintMap_(logic_->Map(), PictureSize{}, frame, error_)) return;
    if (!pictures_->WriteStep(status, window_->resultList, std::move(frame), error_)) return;
  } else {
    const auto picture = [&](const std::string& path, std::string& error) {
      return writeMap_(logic_->Map(), PictureSize{}, path, error);
    };
    if (!pictures_->WriteStep(status, window_->resultList, picture, error_)) return;
  }
  pictured_ = logic_->StepCount();
  ++picturesWritten_;
}

void StepOutputs::KeepStep() {
  if (pictures_) {
    WritePicture();
    if (!error_.empty()) return;
  }
  if (recorder_) {
    Gather();
    // At the end nothing may have changed since the last pause: that step is not shown twice.
    if (!recorder_->OpenStepEmpty() || recorder_->StepCount() == 0) recorder_->EndStep();
  }
}

bool StepOutputs::Finish(std::string& error) {
  if (logic_ != nullptr) logic_->SetStepListener(nullptr);
  if (error_.empty() && pictures_) {
    pictures_->Finish(error_);
  } else if (pictures_) {
    pictures_->WriteQueued();
  }
  if (error_.empty() && recorder_) {
    recorder_->NameHeader(logic_->FilePath(), logic_->Texts().StartCity(), logic_->Texts().Destination());
    lesson::LessonData data = recorder_->Take();
    // A step the end added after the last command's own belongs to it.
    std::size_t parted = 0;
    for (const lesson::LessonPart& part : data.parts) parted += part.steps;
    const std::size_t steps = data.changes->StepCount() - 1;
    if (!data.parts.empty() && parted < steps) data.parts.back().steps += steps - parted;
    const auto save = [&](const std::optional<std::string>& path, bool quiz) {
      if (!path || !error_.empty()) return;
      data.quiz = quiz;
      try {
        lesson::SaveLessonFile(data, *path);
      } catch (const platform::FileError& failure) {
        error_ = failure.what();
      } catch (const std::bad_alloc&) {
        error_ = "There is not enough memory to write " + *path + ".";
      }
    };
    save(lessonPath_, false);
    save(quizPath_, true);
  }
  error = error_;
  return error_.empty();
}

}  // namespace velmar::cli
