// Window template sizes in dialog units turned into pixels through the dialog font, as the dialog manager
// does.
#pragma once

#include <QFont>
#include <QRect>

namespace velmar::desktop {

// Horizontal: the average width of the 52 letters A-Z a-z, rounded; vertical: the font's height.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// x and widths scale by x/4, y and heights by y/8.
int DialogXToPixels(int dialogUnits, DialogBaseUnits units);
int DialogYToPixels(int dialogUnits, DialogBaseUnits units);
QRect DialogRectToPixels(const QRect& dialogUnits, DialogBaseUnits units);

}  // namespace velmar::desktop
