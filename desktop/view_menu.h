// The View menu: zooming the map in and out, Fit, the uncluttered labels, showing the current step and the
// last command's answer.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace velmar::platform {
class MapWidget;
}

namespace velmar::desktop {

class ViewMenu : public QObject {
 public:
  // Zoom In and Zoom Out double and halve the zoom about the centre of the map.
  static constexpr double kMenuZoomStep = 2.0;

  // Adds the menu to the bar before `before` (at the end when null); the map widget's view must outlive it.
  ViewMenu(QMenuBar* bar, platform::MapWidget& map, QAction* before = nullptr);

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
