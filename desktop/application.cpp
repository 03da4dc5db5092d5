/*
 * Runs the main window from start to close and shows one help window on request. Run keeps the
 * window on its own stack and lends its address to OnHelp through mainWindow_ for as long as exec
 * runs.
 */
#include "desktop/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "desktop/help_window.h"
#include "desktop/main_window.h"
#include "desktop/open_at_start.h"

namespace velmar {
namespace {

bool IsFolder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

std::string Application::SampleDirectory() {
  const QString besideProgram =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELMAR_SAMPLES_FROM_PROGRAM));
  // The first folder that exists wins, in this order.
  for (const QString& folder :
       {besideProgram, QStringLiteral(VELMAR_SOURCE_SAMPLES), QStringLiteral(VELMAR_INSTALLED_SAMPLES)}) {
    if (IsFolder(folder)) return QFile::encodeName(QDir::cleanPath(folder)).toStdString();
  }
  return {};  // the dialog starts wherever it likes
}

int Application::Run(const std::optional<std::string>& fileAtStart) {
  desktop::MainWindow window(SampleDirectory());
  mainWindow_ = &window;
  QObject::connect(&window, &desktop::MainWindow::helpRequested, &window, [this] { OnHelp(); });
  // Once the window is up, so that the reading's progress and any message box show over it.
  if (fileAtStart)
    QTimer::singleShot(0, &window, [&window, &fileAtStart] { OpenAtStart(window, *fileAtStart); });
  window.exec();
  mainWindow_ = nullptr;
  return 0;
}

void Application::OnHelp() {
  if (mainWindow_ == nullptr) return;
  // The QPointer turns null when the help window is destroyed with its parent, so a closed window
  // is shown again and a destroyed one is made anew.
  if (help_ == nullptr) help_ = new desktop::HelpWindow(mainWindow_);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

}  // namespace velmar
