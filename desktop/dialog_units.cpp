#include "desktop/dialog_units.h"

#include <QFontMetrics>

#include <cstdint>
#include <cstdlib>

namespace velmar::desktop {

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(letters / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = std::llabs(c) / 2;
  const std::int64_t rounded = (product < 0) == (c < 0) ? (product + (c < 0 ? -half : half)) / c
                                                        : (product - (c < 0 ? -half : half)) / c;
  return static_cast<int>(rounded);
}

int DialogXToPixels(int dialogUnits, DialogBaseUnits units) {
  return MulDiv(dialogUnits, units.x, 4);
}

int DialogYToPixels(int dialogUnits, DialogBaseUnits units) {
  return MulDiv(dialogUnits, units.y, 8);
}

QRect DialogRectToPixels(const QRect& dialogUnits, DialogBaseUnits units) {
  return QRect(DialogXToPixels(dialogUnits.x(), units), DialogYToPixels(dialogUnits.y(), units),
               DialogXToPixels(dialogUnits.width(), units), DialogYToPixels(dialogUnits.height(), units));
}

}  // namespace velmar::desktop
