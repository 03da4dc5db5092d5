// What the in-memory window shows at a moment, whole: the result list, the status text, the map's highlights
// and levels and the step focus, so that a step shown again can be compared with the one first shown.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {

struct Screen {
  std::vector<std::string> titles;
  Table rows;
  std::string status;
  std::vector<std::string> highlighted;
  std::vector<std::string> levels;
  std::size_t focusCity = kNoId;
  std::size_t focusRoad = kNoId;
  std::vector<std::size_t> queued;

  bool operator==(const Screen&) const = default;
};

inline void PrintTo(const Screen& s, std::ostream* out) {
  *out << "{status \"" << s.status << "\", " << s.rows.size() << " rows, highlighted";
  for (const auto& h : s.highlighted) *out << ' ' << h;
  *out << ", levels";
  for (const auto& l : s.levels) *out << ' ' << l;
  *out << ", focus " << static_cast<long long>(s.focusCity) << '/' << static_cast<long long>(s.focusRoad)
       << ", " << s.queued.size() << " queued}";
}

inline Screen Capture(const WindowFixture& fx) {
  Screen s;
  s.titles = fx.Titles();
  s.rows = fx.Rows();
  s.status = fx.window.statusField.GetText();
  const Network* network = fx.logic.CurrentNetwork();
  s.highlighted = HighlightedRoads(network);
  s.levels = Levels(network);
  const StepFocus& focus = fx.logic.ShownFocus();
  s.focusCity = focus.city;
  s.focusRoad = focus.road;
  if (network != nullptr) {
    for (std::size_t id = 0; id < network->CityCount(); ++id)
      if (focus.IsQueued(id)) s.queued.push_back(id);
  }
  return s;
}

// A command run straight through: the screen at each pause and at its end.
struct StraightRun {
  std::vector<Screen> pauses;
  Screen end;
};

// Opens the mileage file, types the start text (when given) and runs the command, continuing at every pause.
inline StraightRun RunStraight(const std::string& mileagePath, CommandId command,
                               const std::string& start = {}) {
  WindowFixture fx;
  fx.OpenPath(mileagePath);
  if (!start.empty()) fx.window.startPicker.TypeText(start);
  StraightRun run;
  fx.window.pauseHost.onWait = [&] { run.pauses.push_back(Capture(fx)); };
  fx.Run(command);
  run.end = Capture(fx);
  return run;
}

}  // namespace velmar::testing
