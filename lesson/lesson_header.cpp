/*
 * Works out the names a lesson shows for its commands, network and cities. NameHeader depends on
 * lesson.parts being filled already, since it matches the batch names there against two fixed
 * lists to decide which picker texts count. A lesson with just kruskal matches neither list, so
 * its start and destination stay empty.
 */
#include "lesson/lesson_header.h"

#include <algorithm>
#include <array>

#include "app/command_table.h"

namespace velmar::lesson {
namespace {

// The commands that read the start picker, and those that read the destination picker too.
constexpr std::array<std::string_view, 11> kFromStart = {
    "list-from",    "dfs-pre", "dfs-post",   "bfs",          "prim",   "dijkstra",
    "articulation", "astar",   "bidijkstra", "bellman-ford", "bridges"};
// These names are all in kFromStart as well, so a command with a destination also has a start. A
// new entry here belongs in both lists.
constexpr std::array<std::string_view, 4> kToDestination = {"dijkstra", "astar", "bidijkstra",
                                                            "bellman-ford"};

bool Reads(const LessonData& lesson, std::string_view command) {
  return std::any_of(lesson.parts.begin(), lesson.parts.end(),
                     [&](const LessonPart& part) { return part.command == command; });
}

}  // namespace

LessonPart PartFor(std::string_view command) {
  LessonPart part;
  part.command = std::string(command);
  // The batch name stands in for both texts when FindBatchCommand finds no entry.
  part.name = part.label = part.command;
  if (const CommandEntry* entry = FindBatchCommand(command)) {
    part.label = std::string(entry->label);
    part.name = MenuPath(*entry);
  }
  return part;
}

std::string NetworkName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot, so usa.v2.lat gives usa. A leading dot is kept, because cutting there
  // would leave nothing of a name like .lat.
  if (const std::size_t dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  // Reached with an empty name when the path is empty or ends in a slash.
  return name.empty() ? "network" : name;
}

void NameHeader(LessonData& lesson, const Network* network, const std::string& path,
                const std::string& startText, const std::string& destinationText) {
  lesson.network = NetworkName(path);
  const auto named = [&](const std::string& text) -> std::string {
    // Without a network, or when no city matches the text, the result is an empty string, which
    // the destination below turns into "all cities".
    const City* city = network != nullptr ? network->FindCity(text) : nullptr;
    return city != nullptr ? city->name : std::string();
  };
  const bool fromStart =
      std::any_of(kFromStart.begin(), kFromStart.end(), [&](std::string_view c) { return Reads(lesson, c); });
  lesson.start = fromStart ? named(startText) : std::string();
  // Cleared first so that a name from an earlier call does not survive when no command reads the
  // destination.
  lesson.destination.clear();
  const bool toDestination = std::any_of(kToDestination.begin(), kToDestination.end(),
                                         [&](std::string_view c) { return Reads(lesson, c); });
  if (fromStart && toDestination) {
    lesson.destination = named(destinationText);
    if (lesson.destination.empty()) lesson.destination = "all cities";
  }
}

}  // namespace velmar::lesson
