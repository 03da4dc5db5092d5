// velmar: the road map window.
#include <QApplication>

#include "desktop/app_resources.h"
#include "desktop/application.h"
#include "platform/qt/shipped_fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmar"));
  QApplication::setDesktopFileName(QStringLiteral("velmar"));
  QApplication::setWindowIcon(velmar::desktop::ApplicationIcon());
  // Message boxes, file dialogs and the help write in the window's shipped face too.
  QApplication::setFont(velmar::platform::DialogFont());
  velmar::Application app;
  return app.Run();
}
