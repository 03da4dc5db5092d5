// velmar-cli: runs one menu command on a mileage file from the shell, for scripts and answer keys.
#include <QGuiApplication>
#include <QSize>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "platform/qt/map_image.h"

namespace {

// The window's map area is 437 x 349 dialog units; with the base units 6 x 13 of a common dialog font that is
// 656 x 567 pixels (dialog units to pixels as the platform rounds them: 437 * 6 / 4 and 349 * 13 / 8).
constexpr QSize kMapSize(656, 567);

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);

  // Drawing text needs a GUI application; it is made only for --map, always on the offscreen platform: an
  // image needs no display, and a platform the user chose for windows may have none here.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  std::unique_ptr<QGuiApplication> application;
  const velmar::cli::MapWriter writeMap = [&](velmar::MapView& mapView, const std::string& path,
                                              std::string& error) {
    if (!application) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    }
    return velmar::platform::WriteMapImage(mapView, kMapSize, path, error);
  };
  return velmar::cli::RunBatch(args, std::cout, std::cerr, writeMap);
}
