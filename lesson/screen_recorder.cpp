/*
 * Translates the screen and the recorded steps into LessonChange values that name cities and roads
 * by their place in the lesson's own lists. The constructor fixes those places and builds the
 * tables from ids to places. Begin or BeginAfter fills the prologue straight from the list, the
 * status and the marks. After that, AddRecordedStep runs a record's changes through Translation
 * into open_, and EndStep moves what has gathered there into data_.steps.
 */
#include "lesson/screen_recorder.h"

#include <algorithm>
#include <utility>

namespace velmar::lesson {
namespace {

// The meaning of a, b and value depends on the kind. A cell has its row in a and its column in b;
// a mark has its place in a and its colour or level in value; a column has its index in a, its
// width in b and its alignment in value.
LessonChange Change(LessonChange::Kind kind, std::int32_t a = 0, std::int32_t b = 0, std::int64_t value = 0,
                    std::string text = {}) {
  return {kind, a, b, value, std::move(text)};
}

}  // namespace

ScreenRecorder::ScreenRecorder(const Network* network, const MapView& map, std::string title,
                               std::vector<std::string> commands) {
  data_.title = std::move(title);
  data_.commands = std::move(commands);
  data_.map.citiesPlaced = map.CitiesPlaced();
  data_.map.minLatitude = map.minLatitude;
  data_.map.maxLatitude = map.maxLatitude;
  data_.map.minLongitude = map.minLongitude;
  data_.map.maxLongitude = map.maxLongitude;
  // With no network both id tables stay empty, so Translation drops road and city changes while
  // list and status changes still pass.
  if (network == nullptr) return;
  for (const City* city : network->Cities()) {
    cities_.push_back(city);
    data_.cities.push_back({city->name, city->latitude, city->longitude});
  }
  // The order of this walk defines a road's place. roads_ and data_.roads are filled together and
  // must stay parallel, since later changes carry only the place.
  for (const City* city : cities_) {
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      roads_.push_back(road);
      data_.roads.push_back({static_cast<std::uint32_t>(road->From()->index),
                             static_cast<std::uint32_t>(road->to->index), road->length});
    }
  }
  // Turns the list round, from id to place, with -1 for ids that no city has. Cities with ids 0
  // and 2 give 0, -1, 1.
  for (std::size_t i = 0; i < cities_.size(); ++i) {
    const std::size_t id = Network::CityId(*cities_[i]);
    if (id >= cityById_.size()) cityById_.resize(id + 1, -1);
    cityById_[id] = static_cast<std::int32_t>(i);
  }
  for (std::size_t k = 0; k < roads_.size(); ++k) {
    const std::size_t id = Network::RoadId(*roads_[k]);
    if (id >= roadById_.size()) roadById_.resize(id + 1, -1);
    roadById_[id] = static_cast<std::int32_t>(k);
  }
}

// The record's changes in the lesson's terms: cities and roads by their place in the drawing order.
class ScreenRecorder::Translation : public StepChangeVisitor {
 public:
  // Keeps references to the recorder and the step, so it must not outlive either; AddRecordedStep
  // makes one for a single call.
  Translation(const ScreenRecorder& recorder, LessonStep& out) : recorder_(recorder), out_(out) {}

  void ClearList() override { out_.push_back(Change(LessonChange::Kind::ClearList)); }
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) override {
    // Right alignment becomes 1 and every other alignment 0. The title is copied into a string, so
    // the change doesn't depend on the text behind the view.
    out_.push_back(Change(LessonChange::Kind::InsertColumn, index, width,
                          alignment == platform::Alignment::Right ? 1 : 0, std::string(title)));
  }
  void InsertRow(int index, std::string_view firstCell) override {
    out_.push_back(Change(LessonChange::Kind::InsertRow, index, 0, 0, std::string(firstCell)));
  }
  void SetCell(int row, int column, std::string_view text) override {
    out_.push_back(Change(LessonChange::Kind::SetCell, row, column, 0, std::string(text)));
  }
  void ResetMarks() override { out_.push_back(Change(LessonChange::Kind::ResetMarks)); }
  void SetRoadColor(std::size_t roadId, Color color) override {
    // A road whose id has no place is left out of the step, as the lesson has nothing to colour
    // for it. The two city methods do the same.
    if (const std::int32_t road = Place(recorder_.roadById_, roadId); road >= 0)
      out_.push_back(Change(LessonChange::Kind::RoadColor, road, 0, color));
  }
  void SetCityLevel(std::size_t cityId, std::int32_t level) override {
    if (const std::int32_t city = Place(recorder_.cityById_, cityId); city >= 0)
      out_.push_back(Change(LessonChange::Kind::CityLevel, city, 0, level));
  }
  void SetCityColor(std::size_t cityId, Color color) override {
    if (const std::int32_t city = Place(recorder_.cityById_, cityId); city >= 0)
      out_.push_back(Change(LessonChange::Kind::CityColor, city, 0, color));
  }
  void SetStatus(std::string_view text) override {
    out_.push_back(Change(LessonChange::Kind::Status, 0, 0, 0, std::string(text)));
  }

 private:
  // Gives -1 both for an id past the table's end and for a gap inside it, so callers need one
  // test. With the table 0, -1, 1, id 2 gives 1, while ids 1 and 5 give -1.
  static std::int32_t Place(const std::vector<std::int32_t>& places, std::size_t id) {
    return id < places.size() ? places[id] : -1;
  }
  const ScreenRecorder& recorder_;
  LessonStep& out_;
};

void ScreenRecorder::Begin(const platform::ListView& list, std::string_view status) {
  Describe(list, status, Parts{});
}

void ScreenRecorder::BeginAfter(const platform::ListView& list, std::string_view status,
                                const StepRecord& record) {
  // Which parts of the screen the record changes.
  struct Changed : StepChangeVisitor {
    // Parts has its flags true by default, so they are set to false here and each change seen
    // raises its own.
    Parts parts{false, false, false};
    void ClearList() override { parts.list = true; }
    void InsertColumn(int, std::string_view, platform::Alignment, int) override { parts.list = true; }
    void InsertRow(int, std::string_view) override { parts.list = true; }
    void SetCell(int, int, std::string_view) override { parts.list = true; }
    void ResetMarks() override { parts.marks = true; }
    void SetRoadColor(std::size_t, Color) override { parts.marks = true; }
    void SetCityLevel(std::size_t, std::int32_t) override { parts.marks = true; }
    void SetCityColor(std::size_t, Color) override { parts.marks = true; }
    void SetStatus(std::string_view) override { parts.status = true; }
  } changed;
  // Looks through the whole record: one change in any step is enough to leave that part of the
  // screen out of the prologue.
  for (std::size_t step = 0; step < record.StepCount(); ++step) record.ForEachChange(step, changed);
  Describe(list, status, {!changed.parts.status, !changed.parts.list, !changed.parts.marks});
}

void ScreenRecorder::Describe(const platform::ListView& list, std::string_view status, Parts parts) {
  using Kind = LessonChange::Kind;
  LessonStep& changes = data_.prologue;
  // Describing the start again replaces the earlier prologue instead of adding to it.
  changes.clear();
  if (parts.status && !status.empty()) changes.push_back(Change(Kind::Status, 0, 0, 0, std::string(status)));
  if (parts.list) DescribeList(list, changes);
  if (parts.marks) DescribeMarks(changes);
}

void ScreenRecorder::DescribeList(const platform::ListView& list, LessonStep& changes) const {
  using Kind = LessonChange::Kind;
  // Columns go in before the rows, whose cells refer to them by index. Width and alignment are
  // packed as in Translation, so both sources read alike.
  for (int c = 0; c < list.ColumnCount(); ++c) {
    changes.push_back(Change(Kind::InsertColumn, c, list.ColumnWidth(c),
                             list.ColumnAlignment(c) == platform::Alignment::Right ? 1 : 0,
                             list.ColumnTitle(c)));
  }
  for (int r = 0; r < list.RowCount(); ++r) {
    changes.push_back(Change(Kind::InsertRow, r, 0, 0, list.CellText(r, 0)));
    for (int c = 1; c < list.ColumnCount(); ++c) {
      // The first cell came with its row. An empty cell gets no change, so a row with texts in
      // columns 0 and 2 only takes two changes.
      if (std::string text = list.CellText(r, c); !text.empty())
        changes.push_back(Change(Kind::SetCell, r, c, 0, std::move(text)));
    }
  }
}

void ScreenRecorder::DescribeMarks(LessonStep& changes) const {
  using Kind = LessonChange::Kind;
  // The marks an earlier command left, which the first command may keep (a listing, the sort).
  for (std::size_t i = 0; i < cities_.size(); ++i) {
    // The index is already the place, so no id lookup is needed here. Levels below 0 and green are
    // left out as the unmarked state.
    const auto place = static_cast<std::int32_t>(i);
    if (cities_[i]->level >= 0) changes.push_back(Change(Kind::CityLevel, place, 0, cities_[i]->level));
    if (cities_[i]->color != kGreen) changes.push_back(Change(Kind::CityColor, place, 0, cities_[i]->color));
  }
  for (std::size_t k = 0; k < roads_.size(); ++k) {
    if (roads_[k]->color != kGreen)
      changes.push_back(Change(Kind::RoadColor, static_cast<std::int32_t>(k), 0, roads_[k]->color));
  }
}

void ScreenRecorder::AddRecordedStep(const StepRecord& record, std::size_t step) {
  // Appends to open_ without clearing it, so several recorded steps can be gathered into one
  // lesson step before EndStep.
  Translation translation(*this, open_);
  record.ForEachChange(step, translation);
}

void ScreenRecorder::EndStep() {
  // A step is added even when open_ is empty, so a pause without changes still counts.
  data_.steps.push_back(std::move(open_));
  // A moved-from vector is valid but its contents are unspecified; clearing it makes sure the next
  // step starts empty.
  open_.clear();
}

}  // namespace velmar::lesson
