// Records what a step-paced command shows at each pause: the status text, the rows so far, the highlighted
// roads, the levels and the map requests, so tests can compare whole sequences with a table.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/core/window_fixture.h"

namespace velmar::testing {

// Forward entries that are highlighted, as "from-to", sorted.
inline std::vector<std::string> HighlightedRoads(const Network* network) {
  std::vector<std::string> roads;
  if (network == nullptr) return roads;
  for (const City* city : network->Cities())
    for (const Road* road : city->roads)
      if (road->forward && road->color == kHighlight)
        roads.push_back(road->From()->name + "-" + road->to->name);
  std::sort(roads.begin(), roads.end());
  return roads;
}

// Every highlighted entry, both directions counted.
inline int HighlightedEntries(const Network* network) {
  int n = 0;
  if (network == nullptr) return n;
  for (const City* city : network->Cities())
    for (const Road* road : city->roads) n += road->color == kHighlight;
  return n;
}

// Cities with a level of 0 or more, as "name:level", sorted.
inline std::vector<std::string> Levels(const Network* network) {
  std::vector<std::string> levels;
  if (network == nullptr) return levels;
  for (const City* city : network->Cities())
    if (city->level >= 0) levels.push_back(city->name + ":" + std::to_string(city->level));
  std::sort(levels.begin(), levels.end());
  return levels;
}

struct Pause {
  std::string text;
  std::size_t rows = 0;
  std::vector<std::string> highlighted;
  std::vector<std::string> levels;
  int invalidations = 0;  // since Start()
  int updates = 0;        // since Start()
};

class StepRecorder {
 public:
  explicit StepRecorder(WindowFixture& fx) : fx_(fx) {
    fx_.window.pauseHost.onWait = [this] {
      const Network* network = fx_.logic.CurrentNetwork();
      pauses.push_back({fx_.window.statusField.GetText(), fx_.Rows().size(), HighlightedRoads(network),
                        Levels(network), fx_.window.mapSurface.invalidations - invalidations0_,
                        fx_.window.mapSurface.updates - updates0_});
      if (onPause) onPause(static_cast<int>(pauses.size()));
    };
    fx_.window.mapSurface.onUpdate = [this] {
      highlightsAtUpdate.push_back(HighlightedEntries(fx_.logic.CurrentNetwork()));
    };
  }
  ~StepRecorder() {
    fx_.window.pauseHost.onWait = nullptr;
    fx_.window.mapSurface.onUpdate = nullptr;
  }

  // Forgets what was recorded; map requests count from here.
  void Start() {
    pauses.clear();
    highlightsAtUpdate.clear();
    invalidations0_ = fx_.window.mapSurface.invalidations;
    updates0_ = fx_.window.mapSurface.updates;
  }
  void Run(CommandId commandId) {
    Start();
    fx_.Run(commandId);
  }
  int InvalidationsSinceStart() const { return fx_.window.mapSurface.invalidations - invalidations0_; }
  int UpdatesSinceStart() const { return fx_.window.mapSurface.updates - updates0_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Pause& p : pauses) texts.push_back(p.text);
    return texts;
  }

  std::vector<Pause> pauses;
  std::vector<int> highlightsAtUpdate;           // highlighted entries at each immediate map update
  std::function<void(int pauseNumber)> onPause;  // called after each pause is recorded, numbered from 1

 private:
  WindowFixture& fx_;
  int invalidations0_ = 0;
  int updates0_ = 0;
};

using Table = std::vector<std::vector<std::string>>;

}  // namespace velmar::testing
