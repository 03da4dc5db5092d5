// The View menu's entries carried out on the map: zooming the map in and out, Fit, the uncluttered labels,
// showing the current step and the last command's answer. The entries themselves come from the command table.
#pragma once

#include <QObject>

#include <functional>

#include "app/command_ids.h"

class QAction;
class QMenu;

namespace velmar::platform {
class MapWidget;
}

namespace velmar::desktop {

class ViewMenu : public QObject {
 public:
  // Zoom In and Zoom Out double and halve the zoom about the centre of the map.
  static constexpr double kMenuZoomStep = 2.0;

  // Binds the menu's entries (actionFor gives each by its id) to the map widget, whose view must outlive it.
  ViewMenu(QMenu& menu, platform::MapWidget& map, const std::function<QAction*(CommandId)>& actionFor);

  // Whether the id is an entry this class carries out.
  static bool Carries(CommandId id);

  QMenu* Menu() const { return menu_; }
  QAction* ZoomIn() const { return zoomIn_; }
  QAction* ZoomOut() const { return zoomOut_; }
  QAction* Fit() const { return fit_; }
  QAction* UnclutteredLabels() const { return uncluttered_; }
  QAction* ShowCurrentStep() const { return showStep_; }
  QAction* ShowAnswer() const { return showAnswer_; }

  // Brings the check marks in line with the view: a network just opened may change what is on by default.
  void Refresh();

 private:
  platform::MapWidget& map_;
  QMenu* menu_;
  QAction* zoomIn_;
  QAction* zoomOut_;
  QAction* fit_;
  QAction* uncluttered_;
  QAction* showStep_;
  QAction* showAnswer_;
};

}  // namespace velmar::desktop
