// What the batch runner keeps of every step besides its output: the --steps folder and the --lesson file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/step_pictures.h"
#include "lesson/lesson_recorder.h"
#include "platform/headless/headless_window.h"

namespace velmar {
class MainWindowLogic;
}

namespace velmar::cli {

class StepOutputs {
 public:
  StepOutputs(std::optional<std::string> stepsFolder, std::optional<std::string> lessonPath,
              const MapWriter& writeMap, std::optional<std::string> quizPath = std::nullopt);
  StepOutputs(const StepOutputs&) = delete;
  StepOutputs& operator=(const StepOutputs&) = delete;
  ~StepOutputs();

  // The step pictures are painted by `paint` and encoded and written on other threads, not written by
  // writeMap.
  void PaintPicturesWith(MapPainter paint) { paintMap_ = std::move(paint); }
  // Before anything runs: refuses a steps folder that holds files of others (refused) or cannot be made.
  bool Prepare(std::string& error, bool& refused);
  // After Open, before the first command: what the window shows now is where the lesson starts.
  void Begin(MainWindowLogic& logic, platform::HeadlessWindow& window, std::string title,
             std::vector<std::string> commands);
  // At every pause.
  void Step();
  // After each command of the chain: what it changed after its last pause is a step of its own (a picture
  // and a lesson step), so that every command shows its result, and the last pause is never shown twice.
  void CommandEnded();
  // After the chain: a run that showed no step at all still gets one, of the screen as it ends.
  void End();
  // Writes the steps page, the lesson and the quiz; false, with the reason, when a file could not be
  // written or memory ran out for the steps.
  bool Finish(std::string& error);

 private:
  void KeepStep();
  void WritePicture();
  // Runs keep; memory running out ends the keeping of steps with the error, the run goes on.
  void Guarded(const std::function<void()>& keep);

  std::optional<StepPictures> pictures_;
  std::optional<std::string> lessonPath_;
  std::optional<std::string> quizPath_;
  std::vector<std::string> chain_;
  std::size_t partsEnded_ = 0;
  const MapWriter& writeMap_;
  MapPainter paintMap_;
  std::unique_ptr<lesson::LessonRecorder> recorder_;
  MainWindowLogic* logic_ = nullptr;
  platform::HeadlessWindow* window_ = nullptr;
  std::size_t taken_ = 0;     // the steps of the window's current record already in the lesson
  std::size_t pictured_ = 0;  // the steps of the window's current record shown when a picture was written
  bool recordBegan_ = false;  // a command began a new record since the last command ended
  std::size_t picturesWritten_ = 0;
  std::string error_;  // the first failure; later steps are not written
  std::string steps_;  // the steps folder, for messages

  // Adds to the lesson the steps the window recorded since the last call.
  void Gather();
};

}  // namespace velmar::cli
