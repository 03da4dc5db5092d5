// The application object: opens the main window when the program starts and ends the program when it closes.
#pragma once

#include <QPointer>

#include <optional>
#include <string>

namespace velmar {

namespace desktop {
class HelpWindow;
class MainWindow;
}  // namespace desktop

class Application {
 public:
  // Start-up: builds the main window, runs it modally and returns once it has closed. fileAtStart is opened
  // as soon as the window shows, as File > Open opens a file.
  int Run(const std::optional<std::string>& fileAtStart = std::nullopt);

  // Where the first Open dialog starts: the installed sample maps, else those of the source tree.
  static std::string SampleDirectory();

 private:
  // F1: the help window, beside the main window.
  void OnHelp();

  desktop::MainWindow* mainWindow_ = nullptr;
  QPointer<desktop::HelpWindow> help_;
};

}  // namespace velmar
