#include "lesson/lesson_page.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

#include "lesson/display_text.h"
#include "lesson/lesson_assets.h"

namespace velmar::lesson {
namespace {

using nlohmann::json;

// The viewer reads each change as [code, ...]; the codes are its own, short to keep big lessons small.
json ChangeJson(const LessonChange& change) {
  using Kind = LessonChange::Kind;
  switch (change.kind) {
    case Kind::ClearList:
      return json::array({0});
    case Kind::InsertColumn:
      return json::array({1, change.a, ToUtf8Text(change.text), change.value, change.b});
    case Kind::InsertRow:
      return json::array({2, change.a, ToUtf8Text(change.text)});
    case Kind::SetCell:
      return json::array({3, change.a, change.b, ToUtf8Text(change.text)});
    case Kind::ResetMarks:
      return json::array({4});
    case Kind::RoadColor:
      return json::array({5, change.a, change.value});
    case Kind::CityLevel:
      return json::array({6, change.a, change.value});
    case Kind::CityColor:
      return json::array({7, change.a, change.value});
    case Kind::Status:
      return json::array({8, ToUtf8Text(change.text)});
  }
  return json::array();
}

json StepJson(const LessonStep& step) {
  json changes = json::array();
  for (const LessonChange& change : step) changes.push_back(ChangeJson(change));
  return changes;
}

// Written piece by piece, so that a lesson of many steps never stands in memory as one JSON tree. '<' only
// occurs inside JSON strings, where \u003c means the same, and so the data can never close its script
// element.
class JsonOut {
 public:
  explicit JsonOut(std::ostream& out) : out_(out) {}
  void Raw(std::string_view text) { out_ << text; }
  void Value(const json& value) {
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

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

void WriteLessonJson(const LessonData& lesson, std::ostream& out) {
  JsonOut j(out);
  j.Raw("{\"format\":1,\"title\":");
  j.Value(ToUtf8Text(lesson.title));
  j.Raw(",\"commands\":");
  json commands = json::array();
  for (const std::string& command : lesson.commands) commands.push_back(ToUtf8Text(command));
  j.Value(commands);
  const LessonMap& map = lesson.map;
  j.Raw(",\"map\":");
  j.Value({{"width", map.width},
           {"height", map.height},
           {"placed", map.citiesPlaced},
           {"minLatitude", map.minLatitude},
           {"maxLatitude", map.maxLatitude},
           {"minLongitude", map.minLongitude},
           {"maxLongitude", map.maxLongitude}});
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
  j.Value(StepJson(lesson.prologue));
  j.Raw(",\"steps\":[");
  for (std::size_t i = 0; i < lesson.steps.size(); ++i) {
    if (i > 0) j.Raw(",\n");
    j.Value(StepJson(lesson.steps[i]));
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
    out << page.substr(from, at - from);
    if (marker("@TITLE@")) {
      out << HtmlEscaped(ToUtf8Text(lesson.title));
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
      out << '@';
      from = at + 1;
    }
  }
  out << page.substr(from);
}

}  // namespace velmar::lesson
