// The dialog base units a font measures, and the window template's boxes as the toolkit's rectangles.
#pragma once

#include <QFont>
#include <QRect>

#include "app/window_template.h"

namespace velmar::desktop {

// Horizontal: the average width of the 52 letters A-Z a-z, rounded; vertical: the font's height.
window_template::BaseUnits BaseUnitsOf(const QFont& font);

// A box of the template in pixels, at the template's base units.
QRect PixelRect(const window_template::Box& dialogUnits);

}  // namespace velmar::desktop
