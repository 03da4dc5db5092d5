// The window's map area: a white widget that the map view paints into, zoomed with the wheel, panned by
// dragging, naming the city under the pointer in a tooltip and reporting clicks on cities.
#pragma once

#include <QPoint>
#include <QWidget>

#include "map/map_view.h"
#include "platform/map_surface.h"

namespace velmar::platform {

class MapWidget : public QWidget, public MapSurface {
  Q_OBJECT

 public:
  // The zoom one notch of the wheel gives; the View menu's Zoom In and Zoom Out take two notches.
  static constexpr double kWheelStep = 1.25;

  explicit MapWidget(QWidget* parent);

  // The view that paints here; set once the window logic exists.
  void SetView(MapView* view) { view_ = view; }
  MapView* View() const { return view_; }

  void Invalidate() override { update(); }
  void UpdateNow() override { repaint(); }

 signals:
  // A click (no drag) on a city's square; `destination` when Shift was held.
  void cityClicked(const velmar::City* city, bool destination);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MapView* view_ = nullptr;
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint pressedAt_;
  QPoint lastDragAt_;
  // Wheel steps smaller than a notch (touchpads) add up until they make one.
  int wheelRemainder_ = 0;
};

}  // namespace velmar::platform
