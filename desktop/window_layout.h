// Where the window's controls go at any client size: the template's places at the default size; the map and
// OK follow the right and bottom edges when the window grows or shrinks.
#pragma once

#include <QRect>
#include <QSize>

namespace velmar::desktop {

struct ClientLayout {
  QRect okButton;
  QRect startGroup;
  QRect startPicker;  // with its drop-down list
  QRect resultList;
  QRect destinationGroup;
  QRect destinationPicker;  // with its drop-down list
  QRect mapArea;
  QRect statusField;
  QRect continueButton;
  QRect stepCount;  // below Continue: "Step 12 of 128"
};

// The client area below the menu bar at the default size: the template's, the size map pictures are made at.
QSize DefaultClientSize();

// The smallest client area that still shows every control: the map and the result list keep a few rows.
QSize MinimumClientSize();

// The controls' places in a client area of this size (at least the minimum). The pickers, the status field,
// Continue and the result list keep their places on the left; the map takes the room that is more or less
// than the default's, and OK stays at the same distance from the bottom-right corner. Below the default
// height the result list gives up its lower rows.
ClientLayout LayOutClient(QSize client);

// The window's size to open at: the default where it fits the screen's available area, else the largest that
// fits (never below the minimum).
QSize FittedWindowSize(QSize defaultWindow, QSize minimumWindow, QSize available);

}  // namespace velmar::desktop
