// velmar: the road map window.
#include <QApplication>

#include "app/road_map_app.h"
#include "platform/qt/app_resources.h"

// Qt needs the QApplication before any widget or pixmap; declared first, it is also destroyed
// last, after app.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmar"));
  QApplication::setDesktopFileName(QStringLiteral("velmar"));
  QApplication::setWindowIcon(velmar::platform::ApplicationIcon());
  velmar::CRoadMapApp app;
  return app.Run();
}
