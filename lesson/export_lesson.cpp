/*
 * Replays the record of the window's last command into a LessonRecorder and saves what it collects
 * as a page. The checks and the file dialog come first, so a refused or cancelled export returns
 * before a recorder exists. After that the order is fixed: the starting state, the steps, the end
 * of the part, the header and quiz flag, and last Take, which hands the lesson to SaveLessonFile.
 */
#include "lesson/export_lesson.h"

#include <new>
#include <optional>
#include <string>

#include "app/command_table.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_header.h"
#include "lesson/lesson_recorder.h"
#include "platform/file_error.h"

namespace velmar::lesson {

void ExportLesson(const MainWindowLogic& logic, const platform::ListView& list,
                  const platform::StatusField& status, platform::FileDialogs& dialogs,
                  platform::MessageBox& messages, bool quiz) {
  const StepRecord& record = logic.Record();
  // Null when the recorded command has no table entry; the check below must come before
  // command->batchName and command->label are read.
  const CommandEntry* command = FindCommand(logic.RecordedCommand());
  // The steps the command has shown so far: during a pause, those up to it.
  const std::size_t steps = logic.StepCount();
  if (!logic.CurrentNetwork() || command == nullptr || steps == 0) {
    messages.Show("Run a command first: the lesson shows the steps of the last command.",
                  MainWindowLogic::kAppName, platform::MessageIcon::Exclamation);
    return;
  }
  const std::string network = NetworkName(logic.FilePath());
  platform::FileDialogRequest request;
  request.defaultExtension = "html";
  // For maps/usa.lat and kruskal this suggests usa-kruskal.html, or usa-kruskal-quiz.html for a
  // quiz.
  request.initialFileName = network + "-" + std::string(command->batchName) + (quiz ? "-quiz" : "") + ".html";
  request.filterLabel = quiz ? "Quiz page(*.html)" : "Lesson page(*.html)";
  request.filterPattern = "*.html";
  const std::optional<std::string> chosen = dialogs.GetSaveFileName(request);
  if (!chosen) return;

  LessonRecorder recorder(logic.CurrentNetwork(), logic.Map(), network + ": " + std::string(command->label),
                          {std::string(command->batchName)});
  // The screen shows the step the user went to; what the record never changes is the same at every step.
  recorder.BeginAfter(list, status.GetText(), record, steps);
  // Steps are replayed from 0 in recorded order, with one EndStep after each, so the lesson keeps
  // the step boundaries of the record.
  for (std::size_t step = 0; step < steps; ++step) {
    recorder.AddRecordedStep(record, step);
    recorder.EndStep();
  }
  recorder.EndPart(command->batchName);
  recorder.NameHeader(logic.FilePath(), logic.Texts().StartCity(), logic.Texts().Destination());
  recorder.SetQuiz(quiz);
  try {
    // The network's own files go along as inputs, so choosing one of them as the target ends in
    // the FileError below instead of overwriting it.
    SaveLessonFile(recorder.Take(), *chosen, logic.NetworkFiles());
  } catch (const platform::FileError& error) {
    messages.Show(error.what(), MainWindowLogic::kAppName, platform::MessageIcon::Stop);
  } catch (const std::bad_alloc&) {
    messages.Show("There is not enough memory to write the lesson.", MainWindowLogic::kAppName,
                  platform::MessageIcon::Exclamation);
  }
}

}  // namespace velmar::lesson
