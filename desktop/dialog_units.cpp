/*
 * Measures a font for dialog base units and converts template boxes to QRect.
 */
#include "desktop/dialog_units.h"

#include <QFontMetrics>

namespace velmar::desktop {

window_template::BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Rounds letters / 52 to the nearest whole number: 390 gives 15, then 16 / 2 = 8, for an average
  // of 7.5.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect PixelRect(const window_template::Box& dialogUnits) {
  const window_template::Box pixels = window_template::ToPixels(dialogUnits);
  return QRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

}  // namespace velmar::desktop
