/*
 * Builds a lesson's data from a network, the screen at its start and the steps recorded after it.
 * The constructor copies cities and roads into plain lists and makes tables from ids to places in
 * those lists. Begin or BeginAfter writes the start as ordinary changes and closes it as the first
 * step of data_.changes; AddRecordedStep and EndStep then extend that same record. EndPart divides
 * the steps among the commands by counting from where the last part ended.
 */
#include "lesson/lesson_recorder.h"

#include <algorithm>

#include <utility>

#include "algorithms/length_text.h"
#include "lesson/lesson_header.h"

namespace velmar::lesson {

// Without a network the lists and id tables stay empty, so DescribeMarks later finds nothing to
// write.
LessonRecorder::LessonRecorder(const Network* network, const MapView& map, std::string title,
                               std::vector<std::string> commands) {
  data_.title = std::move(title);
  data_.commands = std::move(commands);
  data_.map.citiesPlaced = map.CitiesPlaced();
  data_.map.minLatitude = map.minLatitude;
  data_.map.maxLatitude = map.maxLatitude;
  data_.map.minLongitude = map.minLongitude;
  data_.map.maxLongitude = map.maxLongitude;
  data_.changes->Begin(std::string_view());
  network_ = network;
  if (network == nullptr) return;
  data_.lengthUnit = std::string(LengthUnitWord(network->Unit()));
  for (const City* city : network->Cities()) {
    cities_.push_back(city);
    data_.cities.push_back({city->name, city->latitude, city->longitude});
  }
  // Walks the cities in the order just stored and takes forward entries only, so roads_ and
  // data_.roads stay parallel: place k means the same road in both. The ends are written as city
  // indexes, not ids.
  for (const City* city : cities_) {
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      roads_.push_back(road);
      data_.roads.push_back({static_cast<std::uint32_t>(road->From()->index),
                             static_cast<std::uint32_t>(road->to->index), road->length});
    }
  }
  // Ids may have gaps, which hold -1. Cities with ids 0 and 3 give the table 0, -1, -1, 1.
  const auto place = [](std::vector<std::int32_t>& places, std::size_t id, std::size_t at) {
    if (id >= places.size()) places.resize(id + 1, -1);
    places[id] = static_cast<std::int32_t>(at);
  };
  for (std::size_t i = 0; i < cities_.size(); ++i) place(data_.cityPlaces, Network::CityId(*cities_[i]), i);
  for (std::size_t k = 0; k < roads_.size(); ++k) place(data_.roadPlaces, Network::RoadId(*roads_[k]), k);
}

void LessonRecorder::Begin(const platform::ListView& list, std::string_view status) {
  Describe(list, status, Parts{});
}

void LessonRecorder::BeginAfter(const platform::ListView& list, std::string_view status,
                                const StepRecord& record, std::size_t steps) {
  // Which parts of the screen the record changes.
  struct Changed : StepChangeVisitor {
    Parts parts{false, false, false};
    void ClearList() override { parts.list = true; }
    void InsertColumn(int, std::string_view, platform::Alignment, int) override { parts.list = true; }
    void InsertRow(int, std::string_view) override { parts.list = true; }
    void SetCell(int, int, std::string_view) override { parts.list = true; }
    // Not each row: a derived list may hold hundreds of millions.
    void ShowRows(const std::shared_ptr<const platform::RowSource>&) override { parts.list = true; }
    void ResetMarks() override { parts.marks = true; }
    void SetRoadColor(std::size_t, Color) override { parts.marks = true; }
    void SetCityLevel(std::size_t, std::int32_t) override { parts.marks = true; }
    void SetCityColor(std::size_t, Color) override { parts.marks = true; }
    void SetStatus(std::string_view) override { parts.status = true; }
  } changed;
  // Steps beyond those the screen came through don't count. With steps = 2, marks first changed by
  // the third step are still read from the screen.
  for (std::size_t step = 0; step < std::min(steps, record.StepCount()); ++step)
    record.ForEachChange(step, changed);
  // The flags are inverted: a part the record touched is left out of the start, an untouched one
  // is described.
  Describe(list, status, {!changed.parts.status, !changed.parts.list, !changed.parts.marks});
}

void LessonRecorder::Describe(const platform::ListView& list, std::string_view status, Parts parts) {
  if (parts.status && !status.empty()) data_.changes->SetStatus(status);
  if (parts.list) DescribeList(list);
  if (parts.marks) DescribeMarks();
  // Closes the start even when nothing was written, because StepCount takes one step off for it.
  data_.changes->EndStep();
}

void LessonRecorder::DescribeList(const platform::ListView& list) {
  StepRecord& changes = *data_.changes;
  for (int c = 0; c < list.ColumnCount(); ++c)
    changes.InsertColumn(c, list.ColumnTitle(c), list.ColumnAlignment(c), list.ColumnWidth(c));
  for (int r = 0; r < list.RowCount(); ++r) {
    changes.InsertRow(r, list.CellText(r, 0));
    for (int c = 1; c < list.ColumnCount(); ++c) {
      // InsertRow has already written column 0, and empty cells are skipped to keep the start
      // small.
      if (const std::string text = list.CellText(r, c); !text.empty()) changes.SetCell(r, c, text, {});
    }
  }
}

void LessonRecorder::DescribeMarks() {
  // The marks an earlier command left, which the first command may keep (a listing, the sort).
  StepRecord& changes = *data_.changes;
  for (const City* city : cities_) {
    if (city->level >= 0) changes.SetCityLevel(Network::CityId(*city), city->level, -1);
    if (city->color != kGreen) changes.SetCityColor(Network::CityId(*city), city->color, kGreen);
  }
  for (const Road* road : roads_) {
    if (road->color != kGreen) changes.SetRoadColor(Network::RoadId(*road), road->color, kGreen);
  }
}

void LessonRecorder::AddRecordedStep(const StepRecord& record, std::size_t step) {
  data_.changes->AppendStep(record, step);
}

void LessonRecorder::EndStep() {
  data_.changes->EndStep();
}

void LessonRecorder::EndPart(std::string_view command) {
  LessonPart part = PartFor(command);
  // Steps are counted from the end of the previous part: if that ended at 5 and the count is now
  // 8, this part has 3.
  part.steps = StepCount() - partSteps_;
  partSteps_ = StepCount();
  data_.parts.push_back(std::move(part));
}

void LessonRecorder::NameHeader(const std::string& path, const std::string& startText,
                                const std::string& destinationText) {
  // The qualifier is needed: inside the class the plain name finds this method, which hides the
  // namespace's function.
  lesson::NameHeader(data_, network_, path, startText, destinationText);
}

}  // namespace velmar::lesson
