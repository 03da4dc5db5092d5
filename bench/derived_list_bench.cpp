// The window's result list at a million cities: Dijkstra to all cities and List Roads All on the in-memory
// window (keeping their steps, as the window does), timed to their first rows, read anywhere, with the
// process's peak memory. Run by hand:
//
//   derived_list_bench NETWORK.aaa [START [dijkstra|list]]
//
// (the third argument runs only that command, for its own peak memory).
// One line per command: the rows, the seconds to the first rows, the slowest of 1000 reads of 30 rows at
// random places, and the peak resident memory with what the network alone took.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "platform/headless/headless_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The process's resident memory now, in MB.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1e3;
}

void Measure(const char* name, velmar::platform::HeadlessWindow& window, velmar::MainWindowLogic& logic,
             velmar::CommandId command, double networkMegabytes) {
  const Clock::time_point start = Clock::now();
  logic.OnCommand(command);
  std::size_t bytes = 0;
  for (int row = 0; row < 30 && row < window.resultList.RowCount(); ++row)
    bytes += window.resultList.CellText(row, 0).size() + window.resultList.CellText(row, 1).size();
  const double firstRows = Seconds(start);

  std::mt19937_64 random(7);
  const int rows = window.resultList.RowCount();
  double slowest = 0;
  for (int read = 0; read < 1000 && rows > 0; ++read) {
    const int at = static_cast<int>(random() % static_cast<unsigned>(rows));
    const Clock::time_point began = Clock::now();
    for (int row = at; row < std::min(rows, at + 30); ++row)
      bytes += window.resultList.CellText(row, 0).size() + window.resultList.CellText(row, 1).size();
    slowest = std::max(slowest, Seconds(began));
  }
  std::printf(
      "%-22s rows %11d  first rows %6.2f s  slowest read of 30 rows %6.2f ms  peak %6.0f MB (network %.0f "
      "MB)  [%zu]\n",
      name, rows, firstRows, slowest * 1e3, PeakMegabytes(), networkMegabytes, bytes % 10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: derived_list_bench NETWORK.aaa [START]\n");
    return 2;
  }
  velmar::platform::HeadlessWindow window;
  velmar::MainWindowLogic logic(window.Controls(), "");
  logic.OnWindowOpened();
  window.fileDialogs.answers = {argv[1]};
  logic.OnCommand(velmar::command::kOpen);
  if (!logic.CurrentNetwork()) {
    std::fprintf(stderr, "derived_list_bench: %s did not open\n", argv[1]);
    return 1;
  }
  const double network = ResidentMegabytes();
  window.startPicker.TypeText(argc > 2 ? argv[2] : logic.CurrentNetwork()->CityById(0)->name);
  window.destinationPicker.TypeText("all cities");
  const std::string only = argc > 3 ? argv[3] : "";
  if (only != "list") Measure("Dijkstra, all cities", window, logic, velmar::command::kDijkstra, network);
  if (only != "dijkstra") Measure("List Roads All", window, logic, velmar::command::kListRoadsAll, network);
  return 0;
}
