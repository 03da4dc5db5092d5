/*
 * Works out what the map should emphasise as the answer of a command: a kind of grouping, ringed
 * cities or thick roads. AnswerOf computes it afresh, running a silent BridgesRun where cut cities
 * or bridges are wanted. LastAnswerSource wraps it in a function that keeps the last answer and
 * computes again only when the command, the network, its file or the start text differs.
 */
#include "app/command_answer.h"

#include <memory>
#include <string>

#include "algorithms/bridges.h"
#include "app/command_ids.h"
#include "app/main_window_logic.h"

namespace velmar {
namespace {

// A view that shows nothing: the walk runs through for its answer alone, and no mark of the network changes.
class QuietView : public StepView {
 public:
  QuietView(Network& network, std::string_view start) : network_(network) { pickers_.start = start; }
  Network* LoadedNetwork() override { return &network_; }
  // The start comes from the text given to the constructor, so the walk does not depend on what
  // the window's pickers hold now.
  const PickerTexts& ReadPickers() override { return pickers_; }
  void Warn(std::string_view) override {}
  void ShowColumns(std::initializer_list<ColumnSpec>) override {}
  void InsertRow(int, std::string_view) override {}
  void SetCell(int, int, std::string_view) override {}
  void ResetMarks() override {}
  void MarkRoad(const City&, const City&) override {}
  void SetLevel(City&, std::int32_t) override {}
  void SetCityColor(City&, Color) override {}
  void TakeCity(const City&, const City*) override {}
  void QueueCity(const City&) override {}
  void RequestRepaint() override {}
  void RepaintNow() override {}
  // True means go on, so no pause cuts the walk short and leaves the answer partial.
  bool Pause(std::string) override { return true; }

 private:
  Network& network_;
  PickerTexts pickers_;
};

}  // namespace

AnswerMarks AnswerOf(CommandId commandId, Network& network, std::string_view startText) {
  AnswerMarks answer;
  if (commandId == command::kStrongComponents) answer.groups = AnswerMarks::Groups::kComponents;
  if (commandId == command::kConnectedParts) answer.groups = AnswerMarks::Groups::kParts;
  // The two grouping commands return here with only their kind set, and other commands with a
  // default answer; no walk runs for them.
  if (commandId != command::kArticulationPoints && commandId != command::kBridges) return answer;

  // One depth-first walk with low values gives both the cut cities and the bridges.
  QuietView quiet(network, startText);
  BridgesRun walk(quiet);
  walk.Run();
  if (commandId == command::kArticulationPoints) {
    for (const std::size_t id : walk.CutCities())
      answer.ringedCities.push_back(static_cast<std::uint32_t>(id));
    return answer;
  }
  for (const std::size_t road : walk.Bridges()) {
    const auto [forward, backward] = network.RoadEntries(road);
    // A road without both entries gives no pair of end cities, so it is left out.
    if (forward == nullptr || backward == nullptr) continue;
    // Each entry names only the city it leads to, so the two ends come from the two entries: for a
    // road from A to B, backward leads to A and forward to B, giving the pair A, B.
    answer.thickRoads.emplace_back(static_cast<std::uint32_t>(Network::CityId(*backward->to)),
                                   static_cast<std::uint32_t>(Network::CityId(*forward->to)));
  }
  return answer;
}

std::function<const AnswerMarks*()> LastAnswerSource(const MainWindowLogic& logic) {
  struct Cache {
    const Network* network = nullptr;
    std::size_t cities = 0;
    std::size_t roads = 0;
    CommandId command = CommandId::kNone;
    std::string file;
    std::string start;
    AnswerMarks answer;
  };
  // Shared, so that copies of the returned function use one cache. The function holds logic by
  // reference, so logic must outlive every copy.
  auto cache = std::make_shared<Cache>();
  return [&logic, cache]() -> const AnswerMarks* {
    Network* network = logic.CurrentNetwork();
    const CommandId command = logic.RecordedCommand();
    // The cache is left as it is here, so the same command on an unchanged network can still reuse
    // its answer afterwards.
    if (network == nullptr || command == CommandId::kNone) return nullptr;
    // Worked out again for another command, start or file; a network opened anew at the same address is told
    // apart by its file and counts.
    if (cache->network != network || cache->cities != network->CityCount() ||
        cache->roads != network->RoadCount() || cache->command != command ||
        cache->file != logic.FilePath() || cache->start != logic.Texts().StartCity()) {
      cache->network = network;
      cache->cities = network->CityCount();
      cache->roads = network->RoadCount();
      cache->command = command;
      cache->file = logic.FilePath();
      cache->start = logic.Texts().StartCity();
      cache->answer = AnswerOf(command, *network, logic.Texts().StartCity());
    }
    // Points into the cache: it holds while a copy of the function lives, but a later call may
    // overwrite the answer behind it.
    return &cache->answer;
  };
}

}  // namespace velmar
