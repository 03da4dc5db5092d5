/*
 * Turns the template's boxes into pixel rectangles, then moves or resizes a few of them by how far
 * the client area differs from the default. LayOutClient raises its input to MinimumClientSize
 * first, so shrinking cannot take the map or the result list below the two limits set here.
 * Nothing is stored between calls.
 */
#include "desktop/window_layout.h"

#include <algorithm>

#include "app/window_template.h"

namespace velmar::desktop {
namespace {

namespace wt = window_template;

// A box of the template in pixels, at the template's base units.
QRect PixelRect(const wt::Box& dialogUnits) {
  const wt::Box pixels = wt::ToPixels(dialogUnits);
  return QRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

// What the map and the result list keep at the least.
constexpr int kMinimumMapSide = 160;
constexpr int kMinimumListHeight = 60;

}  // namespace

QSize DefaultClientSize() {
  return {wt::XToPixels(wt::kClientWidth), wt::YToPixels(wt::kClientHeight)};
}

QSize MinimumClientSize() {
  const QSize full = DefaultClientSize();
  const QRect map = PixelRect(wt::kMapArea);
  const QRect list = PixelRect(wt::kResultList);
  // Only the map's own width gives way; the room on either side stays. With the map at x 200, 500
  // wide, in a client of 710: 200 + 160 + 10 = 370.
  const int width = map.x() + kMinimumMapSide + (full.width() - map.x() - map.width());
  const int height = list.y() + kMinimumListHeight + (full.height() - list.y() - list.height());
  return {width, std::max(height, map.y() + kMinimumMapSide + (full.height() - map.y() - map.height()))};
}

ClientLayout LayOutClient(QSize client) {
  const QSize full = DefaultClientSize();
  const QSize least = MinimumClientSize();
  // A client smaller than the minimum gets the minimum's layout, which then reaches past its
  // edges.
  const int dx = std::max(client.width(), least.width()) - full.width();
  const int dy = std::max(client.height(), least.height()) - full.height();

  ClientLayout layout;
  layout.okButton = PixelRect(wt::kOkButton).translated(dx, dy);
  layout.startGroup = PixelRect(wt::kStartGroup);
  layout.startPicker = PixelRect(wt::kStartPicker);
  layout.destinationGroup = PixelRect(wt::kDestinationGroup);
  layout.destinationPicker = PixelRect(wt::kDestinationPicker);
  layout.statusField = PixelRect(wt::kStatusField);
  layout.continueButton = PixelRect(wt::kContinueButton);
  // Not in the template: the left column's width, in the room between Continue and the result list.
  layout.stepCount = QRect(layout.statusField.x(), layout.continueButton.bottom() + 5,
                           layout.statusField.width(), wt::YToPixels(10));
  layout.resultList = PixelRect(wt::kResultList);
  // dy is negative here, so adding it shortens the list; extra height goes to the map alone.
  if (dy < 0) layout.resultList.setHeight(layout.resultList.height() + dy);
  layout.mapArea = PixelRect(wt::kMapArea);
  layout.mapArea.setSize(layout.mapArea.size() + QSize(dx, dy));
  return layout;
}

QSize FittedWindowSize(QSize defaultWindow, QSize minimumWindow, QSize available) {
  // The minimum is applied last so that it wins: default 900, available 600, minimum 700 gives
  // 600, then 700.
  return defaultWindow.boundedTo(available).expandedTo(minimumWindow);
}

}  // namespace velmar::desktop
