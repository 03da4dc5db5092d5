// Builds a lesson from what the window shows at each pause: the list, the status text and the map's marks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson_data.h"
#include "map/map_view.h"
#include "network/network.h"
#include "platform/list_view.h"

namespace velmar::lesson {

// Compares what the window shows with what it showed at the last step and keeps only the differences, so
// a lesson grows with what its steps change, not with the size of the network at every step.
class ScreenRecorder {
 public:
  // The network and map must stay as they are (no Open) until the recorder is taken.
  ScreenRecorder(const Network* network, const MapView& map, std::string title,
                 std::vector<std::string> commands);

  // What the window shows before the first command: becomes the lesson's prologue.
  void Begin(const platform::ListView& list, std::string_view status);
  // A pause, or the end of the last command: becomes the next step.
  void EndStep(const platform::ListView& list, std::string_view status);

  std::size_t StepCount() const { return data_.steps.size(); }
  LessonData Take() { return std::move(data_); }

 private:
  struct Column {
    std::string title;
    platform::Alignment alignment = platform::Alignment::Left;
    int width = 0;
    bool operator==(const Column&) const = default;
  };
  struct Screen {
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    std::string status;
    std::vector<std::int32_t> levels;
    std::vector<Color> cityColors;
    std::vector<Color> roadColors;
  };

  Screen Read(const platform::ListView& list, std::string_view status) const;
  Screen Blank() const;
  static void DiffList(const Screen& before, const Screen& after, LessonStep& changes);
  static void DiffMarks(const Screen& before, const Screen& after, LessonStep& changes);
  void Diff(const Screen& before, const Screen& after, LessonStep& changes) const;

  std::vector<const City*> cities_;
  std::vector<const Road*> roads_;  // forward entries in drawing order
  LessonData data_;
  Screen last_;
};

}  // namespace velmar::lesson
