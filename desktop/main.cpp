// velmar: the road map window.
#include <QApplication>
#include <QFile>

#include <iostream>
#include <string>
#include <vector>

#include "desktop/app_resources.h"
#include "desktop/application.h"
#include "desktop/command_line.h"
#include "platform/qt/runtime_directory.h"
#include "platform/qt/shipped_fonts.h"

namespace {

std::vector<std::string> Arguments(const QStringList& arguments) {
  std::vector<std::string> args;
  for (qsizetype i = 1; i < arguments.size(); ++i)
    args.push_back(QFile::encodeName(arguments[i]).toStdString());
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  using velmar::desktop::CommandLine;
  // Help and the version need no display: they are answered before the toolkit starts.
  const CommandLine early =
      velmar::desktop::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (early.action == CommandLine::Action::kHelp || early.action == CommandLine::Action::kVersion) {
    std::cout << (early.action == CommandLine::Action::kHelp ? velmar::desktop::UsageText()
                                                             : velmar::desktop::VersionText());
    std::cout.flush();
    return std::cout ? 0 : 3;
  }

  velmar::platform::ProvideRuntimeDirectory();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmar"));
  QApplication::setDesktopFileName(QStringLiteral("velmar"));
  QApplication::setWindowIcon(velmar::desktop::ApplicationIcon());
  // Message boxes, file dialogs and the help write in the window's shipped face too.
  QApplication::setFont(velmar::platform::DialogFont());
  // What is left once the toolkit has taken its own options.
  const CommandLine line = velmar::desktop::ParseCommandLine(Arguments(QApplication::arguments()));
  if (line.action == CommandLine::Action::kUsageError) {
    std::cerr << "velmar: " << line.error << "\nTry velmar --help.\n";
    return 2;
  }
  velmar::Application app;
  return app.Run(line.file);
}
