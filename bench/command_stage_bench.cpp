// A command's own stage, timed inside one process on a network opened once: the run as the batch runner makes
// it (no steps kept), without Open and without writing the rows out, whose times swing far more than the
// stage between whole runs. Prints the median and the smallest of the runs' processor times.
//
//   command_stage_bench MILEAGE START DEST RUNS JOB...   (JOB: bfs, dfs-pre, dfs-post, kruskal, prim,
//   dijkstra, topo,
//                                                        list-all, articulation)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "platform/headless/headless_window.h"

namespace {

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: %s MILEAGE START DEST RUNS JOB...\n", argv[0]);
    return 2;
  }
  const std::map<std::string, velmar::CommandId> commands = {
      {"bfs", velmar::command::kBreadthFirst},
      {"dfs-pre", velmar::command::kDepthFirstPreorder},
      {"dfs-post", velmar::command::kDepthFirstPostorder},
      {"kruskal", velmar::command::kKruskal},
      {"prim", velmar::command::kPrim},
      {"dijkstra", velmar::command::kDijkstra},
      {"topo", velmar::command::kTopologicalSort},
      {"list-all", velmar::command::kListRoadsAll},
      {"articulation", velmar::command::kArticulationPoints},
  };
  const int runs = std::max(1, std::atoi(argv[4]));
  velmar::platform::HeadlessWindow window;
  velmar::MainWindowLogic logic(window.Controls(), "");
  logic.KeepSteps(false);
  window.fileDialogs.answers = {argv[1]};
  logic.OnCommand(velmar::command::kOpen);
  if (logic.CurrentNetwork() == nullptr) {
    std::fprintf(stderr, "%s: cannot open %s\n", argv[0], argv[1]);
    return 1;
  }
  for (int j = 5; j < argc; ++j) {
    const auto command = commands.find(argv[j]);
    if (command == commands.end()) {
      std::fprintf(stderr, "%s: unknown job %s\n", argv[0], argv[j]);
      return 2;
    }
    std::vector<double> seconds;
    for (int r = 0; r < runs; ++r) {
      window.startPicker.TypeText(argv[2]);
      window.destinationPicker.TypeText(argv[3]);
      // Dropped untimed: the in-memory list would copy a derived list's rows into texts when the next run
      // shows its columns, which no real list does.
      window.resultList.ClearRows();
      const double begin = ProcessorSeconds();
      logic.OnCommand(command->second);
      seconds.push_back(ProcessorSeconds() - begin);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%s\t%d rows\tmedian %.3f s\tleast %.3f s\n", argv[j], window.resultList.RowCount(),
                seconds[seconds.size() / 2], seconds.front());
    std::fflush(stdout);
  }
  return 0;
}
