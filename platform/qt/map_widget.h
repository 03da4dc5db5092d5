// The window's map area: a white widget that the map view paints into.
#pragma once

#include <QWidget>

#include "map/map_view.h"
#include "platform/map_surface.h"

namespace velmar::platform {

class MapWidget : public QWidget, public MapSurface {
 public:
  explicit MapWidget(QWidget* parent);

  // The view that paints here; set once the window logic exists.
  void SetView(MapView* view) { view_ = view; }

  void Invalidate() override { update(); }
  void UpdateNow() override { repaint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MapView* view_ = nullptr;
};

}  // namespace velmar::platform
