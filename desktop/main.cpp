// velmar: the road map window.
#include <QApplication>

#include "desktop/app_resources.h"
#include "desktop/application.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmar"));
  QApplication::setDesktopFileName(QStringLiteral("velmar"));
  QApplication::setWindowIcon(velmar::desktop::ApplicationIcon());
  velmar::Application app;
  return app.Run();
}
