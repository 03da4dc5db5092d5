// Builds a lesson from what the window showed when it started and the steps the window logic recorded since.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/step_record.h"
#include "lesson/lesson_data.h"
#include "map/map_view.h"
#include "network/network.h"
#include "platform/list_view.h"

namespace velmar::lesson {

// The start is read from the screen once; every step after it is the record's own changes, copied as they
// are kept, so a lesson grows with what its steps change, not with the size of the network at every step.
class LessonRecorder {
 public:
  // The network and map must stay as they are (no Open) until the lesson is taken.
  LessonRecorder(const Network* network, const MapView& map, std::string title,
                 std::vector<std::string> commands);

  // Either of the two first, once. What the window shows before the first command: the lesson's start.
  void Begin(const platform::ListView& list, std::string_view status);
  // For a command that has run already: the start keeps of the screen what the record never changes (the
  // marks a listing kept, the list a failed lookup left); what it changes starts from nothing, as every
  // command clears the list, resets the marks and sets the status before its first pause.
  // steps: the record's steps the screen came through (the first ones).
  void BeginAfter(const platform::ListView& list, std::string_view status, const StepRecord& record,
                  std::size_t steps);
  // Adds the changes of one step of the record to the lesson's next step. A lesson step may gather several
  // recorded ones: the end of one command of a chain and the start of the next up to its first pause.
  void AddRecordedStep(const StepRecord& record, std::size_t step);
  // A pause, or the end of the last command: the changes added since the last one become the next step.
  void EndStep();
  // True while nothing was added since the last step ended.
  bool OpenStepEmpty() const { return data_.changes->OpenStepEmpty(); }
  // The lesson's steps so far, the start not counted.
  std::size_t StepCount() const {
    const std::size_t steps = data_.changes->StepCount();
    return steps > 0 ? steps - 1 : 0;
  }
  // A command of the lesson ended: the steps since the last one ended are its own.
  void EndPart(std::string_view command);
  // The header's network, from the mileage file's path, and its cities, as the pickers name them now.
  void NameHeader(const std::string& path, const std::string& startText, const std::string& destinationText);
  void SetQuiz(bool quiz) { data_.quiz = quiz; }

  LessonData Take() { return std::move(data_); }

 private:
  struct Parts {
    bool status = true;
    bool list = true;
    bool marks = true;
  };
  void Describe(const platform::ListView& list, std::string_view status, Parts parts);
  void DescribeList(const platform::ListView& list);
  void DescribeMarks();

  const Network* network_ = nullptr;
  std::size_t partSteps_ = 0;  // the steps of the parts ended so far
  std::vector<const City*> cities_;
  std::vector<const Road*> roads_;  // forward entries in drawing order
  LessonData data_;
};

}  // namespace velmar::lesson
