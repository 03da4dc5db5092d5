// A step record's changes as lines of text, one a change, for tests to compare or name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/step_record.h"

namespace velmar {

// Turns the calls made on a step change visitor into text, appending one line per call in call
// order, so comparing two `lines` vectors compares both the changes and their sequence. Cell,
// first-cell and status texts go through one quoting helper, which the mode chosen at construction
// controls. Nothing here empties the log, so a log visited twice holds both visits one after the
// other.
class StepChangeLog : public StepChangeVisitor {
 public:
  enum class Texts { Short, Whole };
  // Short: a text longer than 20 bytes as its ends and length, so that a test can name it; Whole: as it is,
  // for comparing two records change for change.
  explicit StepChangeLog(Texts texts = Texts::Short) : texts_(texts) {}

  std::vector<std::string> lines;

  // Adds a line like the other changes do; the earlier lines stay.
  void ClearList() override { lines.push_back("clear"); }
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) override {
    // The title is neither quoted nor shortened, even in Short mode: "column 0 City left 120".
    lines.push_back("column " + std::to_string(index) + " " + std::string(title) + " " +
                    (alignment == platform::Alignment::Right ? "right " : "left ") + std::to_string(width));
  }
  void InsertRow(int index, std::string_view firstCell) override {
    lines.push_back("row " + std::to_string(index) + " " + Text(firstCell));
  }
  void SetCell(int row, int column, std::string_view text) override {
    lines.push_back("cell " + std::to_string(row) + "," + std::to_string(column) + " " + Text(text));
  }
  void ResetMarks() override { lines.push_back("reset"); }
  void SetRoadColor(std::size_t roadId, Color color) override {
    lines.push_back("road " + std::to_string(roadId) + " " + std::to_string(color));
  }
  void SetCityLevel(std::size_t cityId, std::int32_t level) override {
    lines.push_back("level " + std::to_string(cityId) + " " + std::to_string(level));
  }
  void SetCityColor(std::size_t cityId, Color color) override {
    lines.push_back("city " + std::to_string(cityId) + " " + std::to_string(color));
  }
  void SetStatus(std::string_view text) override { lines.push_back("status " + Text(text)); }
  void TakeCity(std::size_t cityId, std::size_t roadId) override {
    // A city taken without a road reads "take 0 none".
    lines.push_back("take " + Id(cityId) + " " + Id(roadId));
  }
  void QueueCity(std::size_t cityId) override { lines.push_back("queue " + Id(cityId)); }
  void RemoveRow(int index) override { lines.push_back("remove " + std::to_string(index)); }
  void UnqueueCity(std::size_t cityId) override { lines.push_back("unqueue " + Id(cityId)); }

 private:
  // Cuts by bytes: 20 bytes stay whole, while the 26 letters a to z become 'abc...xyz'(26). Long
  // texts that share ends and length give the same line, so Short can't tell them apart.
  std::string Text(std::string_view text) const {
    if (texts_ == Texts::Whole || text.size() <= 20) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, 3)) + "..." + std::string(text.substr(text.size() - 3)) + "'(" +
           std::to_string(text.size()) + ")";
  }
  // Keeps the kNoId marker from showing up as an ordinary number.
  static std::string Id(std::size_t id) { return id == kNoId ? "none" : std::to_string(id); }

  Texts texts_;
};

}  // namespace velmar
