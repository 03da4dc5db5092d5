/*
 * Builds the lesson page in one pass over the output stream. WriteLessonPage copies the viewer's
 * page and puts title, style, script and data in place of its markers; for the data it calls
 * WriteLessonJson. That function writes keys and punctuation by hand through JsonOut::Raw and lets
 * the JSON library format the values in JsonOut::Value. StepJson receives the recorded changes as
 * a visitor and writes to the same JsonOut, so the order of the calls is the order of the
 * document, and a missing comma or bracket in a Raw text breaks the whole page.
 */
#include "lesson/lesson_page.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

#include "lesson/display_text.h"
#include "lesson/html_text.h"
#include "lesson/lesson_assets.h"

namespace velmar::lesson {
namespace {

using nlohmann::json;

// Written piece by piece, so that a lesson of many steps never stands in memory as one JSON tree. '<' only
// occurs inside JSON strings, where \u003c means the same, and so the data can never close its script
// element.
class JsonOut {
 public:
  explicit JsonOut(std::ostream& out) : out_(out) {}
  void Raw(std::string_view text) { out_ << text; }
  void Value(const json& value) {
    // dump throws on a string that is not valid UTF-8, which is why program text goes through
    // ToUtf8Text before it gets here.
    const std::string text = value.dump();
    std::size_t from = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', from)) {
      out_.write(text.data() + from, static_cast<std::streamsize>(at - from));
      out_ << "\\u003c";
      from = at + 1;
    }
    out_.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
  }

 private:
  std::ostream& out_;
};

// Writes a step's changes as the viewer reads them, [code, ...] each, in one JSON array; the codes are the
// viewer's own, short to keep big lessons small. Cities and roads go by their place in the lesson's lists.
class StepJson : public StepChangeVisitor {
 public:
  StepJson(const LessonData& lesson, JsonOut& out) : lesson_(lesson), out_(out) {}

  // ForEachChange calls back into the overrides below, and they append to the open array through
  // Put. Resetting first_ lets one StepJson write many steps, with no comma after an opening
  // bracket.
  void Write(std::size_t step) {
    out_.Raw("[");
    first_ = true;
    lesson_.changes->ForEachChange(step, *this);
    out_.Raw("]");
  }

  void ClearList() override { Put(json::array({0})); }
  void InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) override {
    Put(json::array({1, index, ToUtf8Text(title), alignment == platform::Alignment::Right ? 1 : 0, width}));
  }
  void InsertRow(int index, std::string_view firstCell) override {
    Put(json::array({2, index, ToUtf8Text(firstCell)}));
  }
  void SetCell(int row, int column, std::string_view text) override {
    Put(json::array({3, row, column, ToUtf8Text(text)}));
  }
  void ResetMarks() override { Put(json::array({4})); }
  void SetRoadColor(std::size_t roadId, Color color) override {
    // A road without a place in the lesson's list has nothing on the page to color, so the change
    // is dropped. City levels, city colors and queued cities are handled the same way.
    if (const std::int32_t road = Place(lesson_.roadPlaces, roadId); road >= 0)
      Put(json::array({5, road, color}));
  }
  void SetCityLevel(std::size_t cityId, std::int32_t level) override {
    if (const std::int32_t city = Place(lesson_.cityPlaces, cityId); city >= 0)
      Put(json::array({6, city, level}));
  }
  void SetCityColor(std::size_t cityId, Color color) override {
    if (const std::int32_t city = Place(lesson_.cityPlaces, cityId); city >= 0)
      Put(json::array({7, city, color}));
  }
  void SetStatus(std::string_view text) override { Put(json::array({8, ToUtf8Text(text)})); }
  // What the step is about, for the page's marks: the city taken and the road it came by (-1: none), and the
  // cities queued.
  void TakeCity(std::size_t cityId, std::size_t roadId) override {
    // Unlike the changes above, this one is written even without a place: a city taken with no
    // road gives [13, city, -1].
    const std::int32_t city = cityId == kNoId ? -1 : Place(lesson_.cityPlaces, cityId);
    const std::int32_t road = roadId == kNoId ? -1 : Place(lesson_.roadPlaces, roadId);
    Put(json::array({13, city, road}));
  }
  void QueueCity(std::size_t cityId) override {
    if (const std::int32_t city = Place(lesson_.cityPlaces, cityId); city >= 0) Put(json::array({14, city}));
  }

 private:
  static std::int32_t Place(const std::vector<std::int32_t>& places, std::size_t id) {
    // The bounds check comes first, so an id beyond the table counts as having no place instead of
    // reading past its end.
    return id < places.size() ? places[id] : -1;
  }
  void Put(const json& change) {
    // Commas go before a change, not after it, so that a step with no changes is a plain [] and
    // the last change has no trailing comma.
    if (!first_) out_.Raw(",");
    first_ = false;
    out_.Value(change);
  }

  const LessonData& lesson_;
  JsonOut& out_;
  bool first_ = true;
};

}  // namespace

void WriteLessonJson(const LessonData& lesson, std::ostream& out) {
  JsonOut j(out);
  j.Raw("{\"format\":1,\"title\":");
  j.Value(ToUtf8Text(lesson.title));
  j.Raw(",\"commands\":");
  json commands = json::array();
  for (const std::string& command : lesson.commands) commands.push_back(ToUtf8Text(command));
  j.Value(commands);
  j.Raw(",\"network\":");
  j.Value(ToUtf8Text(lesson.network));
  j.Raw(",\"start\":");
  j.Value(ToUtf8Text(lesson.start));
  j.Raw(",\"destination\":");
  j.Value(ToUtf8Text(lesson.destination));
  j.Raw(",\"quiz\":");
  j.Value(lesson.quiz);
  j.Raw(",\"unit\":");
  j.Value(lesson.lengthUnit);
  json parts = json::array();
  for (const LessonPart& part : lesson.parts) {
    parts.push_back({{"command", ToUtf8Text(part.command)},
                     {"name", ToUtf8Text(part.name)},
                     {"label", ToUtf8Text(part.label)},
                     {"steps", part.steps}});
  }
  j.Raw(",\"parts\":");
  j.Value(parts);
  const LessonMap& map = lesson.map;
  j.Raw(",\"map\":");
  j.Value({{"width", map.width},
           {"height", map.height},
           {"placed", map.citiesPlaced},
           {"minLatitude", map.minLatitude},
           {"maxLatitude", map.maxLatitude},
           {"minLongitude", map.minLongitude},
           {"maxLongitude", map.maxLongitude}});
  // Names, latitudes and longitudes are three parallel arrays in the order of lesson.cities. An
  // index into them is the city number that the roads and the step changes use, so the three loops
  // must stay in step.
  j.Raw(",\"names\":[");
  for (std::size_t i = 0; i < lesson.cities.size(); ++i) {
    if (i > 0) j.Raw(",");
    j.Value(ToUtf8Text(lesson.cities[i].name));
  }
  j.Raw("],\"latitudes\":[");
  for (std::size_t i = 0; i < lesson.cities.size(); ++i) {
    if (i > 0) j.Raw(",");
    j.Value(lesson.cities[i].latitude);
  }
  j.Raw("],\"longitudes\":[");
  for (std::size_t i = 0; i < lesson.cities.size(); ++i) {
    if (i > 0) j.Raw(",");
    j.Value(lesson.cities[i].longitude);
  }
  // Roads as flat triples: from, to, length.
  j.Raw("],\"roads\":[");
  // Road i takes positions 3i to 3i + 2 of the array; i is also the road number in the step
  // changes.
  for (std::size_t i = 0; i < lesson.roads.size(); ++i) {
    if (i > 0) j.Raw(",");
    const LessonRoad& road = lesson.roads[i];
    j.Value(road.from);
    j.Raw(",");
    j.Value(road.to);
    j.Raw(",");
    j.Value(road.length);
  }
  j.Raw("],\"prologue\":");
  StepJson steps(lesson, j);
  // Step 0 holds what the window showed before the command began, so it goes out as the prologue
  // and the loop below starts at 1. With a StepCount of 4, the page gets a prologue and three
  // steps.
  steps.Write(0);
  j.Raw(",\"steps\":[");
  for (std::size_t i = 1; i < lesson.changes->StepCount(); ++i) {
    if (i > 1) j.Raw(",\n");
    steps.Write(i);
  }
  j.Raw("]}");
}

void WriteLessonPage(const LessonData& lesson, std::ostream& out) {
  const std::string_view page = ViewerPage();
  // The markers are looked for in the page only, never in what replaces them.
  std::size_t from = 0;
  while (from < page.size()) {
    const std::size_t at = page.find('@', from);
    if (at == std::string_view::npos) break;
    const auto marker = [&](std::string_view name) { return page.substr(at, name.size()) == name; };
    // Writes the plain text up to the '@' before looking at which marker it is; each branch then
    // moves from past what it has handled.
    out << page.substr(from, at - from);
    if (marker("@TITLE@")) {
      // Each insert has its own form: the title is escaped as HTML text, style and script go in as
      // they are, and the JSON has its '<' escaped by JsonOut.
      out << HtmlText(lesson.title);
      from = at + 7;
    } else if (marker("@STYLE@")) {
      out << ViewerStyle();
      from = at + 7;
    } else if (marker("@SCRIPT@")) {
      out << ViewerScript();
      from = at + 8;
    } else if (marker("@DATA@")) {
      WriteLessonJson(lesson, out);
      from = at + 6;
    } else {
      // An '@' that starts no marker is ordinary page text. Moving on by one character lets a
      // marker directly behind it still be found, as in @@DATA@.
      out << '@';
      from = at + 1;
    }
  }
  // Writes what follows the last marker. When the page ends with a marker, from equals the size
  // and substr gives an empty view.
  out << page.substr(from);
}

}  // namespace velmar::lesson
