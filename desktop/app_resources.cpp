#include "desktop/app_resources.h"

#include <QFile>

// The resources live in a static library: they must be registered by hand before first use.
static void RegisterVelmarResources() {
  Q_INIT_RESOURCE(velmar);
}

namespace velmar::desktop {
namespace {

void EnsureResources() {
  static const bool registered = (RegisterVelmarResources(), true);
  (void)registered;
}

}  // namespace

QIcon ApplicationIcon() {
  EnsureResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/velmar/velmar-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/velmar/velmar-16.png"), QSize(16, 16));
  return icon;
}

QString HelpText() {
  EnsureResources();
  QFile file(QStringLiteral(":/velmar/help.html"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<p>The help text is missing.</p>");
  return QString::fromUtf8(file.readAll());
}

}  // namespace velmar::desktop
