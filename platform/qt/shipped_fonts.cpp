#include "platform/qt/shipped_fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

// The faces live in a static library's resources: they must be registered by hand before first use.
static void RegisterFontResources() {
  Q_INIT_RESOURCE(fonts);
}

namespace velmar::platform {
namespace {

struct ShippedFamilies {
  QString map;
  QString dialog;
};

// Added once to the toolkit's font database. The faces carry names of their own, so no face installed on the
// machine can stand in for them.
const ShippedFamilies& Families() {
  static const ShippedFamilies families = [] {
    RegisterFontResources();
    const auto add = [](const char* resource, const char* fallback) {
      const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(resource));
      const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
      return names.isEmpty() ? QString::fromLatin1(fallback) : names.first();
    };
    return ShippedFamilies{add(":/velmar/fonts/VelmarSans.ttf", "Velmar Sans"),
                           add(":/velmar/fonts/VelmarSansCondensed.ttf", "Velmar Sans Condensed")};
  }();
  return families;
}

QFont Pinned(const QString& family, int pixelSize, QFont::StyleStrategy strategy) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif, strategy);
  return font;
}

}  // namespace

QFont MapFont() {
  return Pinned(Families().map, 11, QFont::NoAntialias);
}

QFont DialogFont() {
  return Pinned(Families().dialog, 11, QFont::PreferDefault);
}

}  // namespace velmar::platform
