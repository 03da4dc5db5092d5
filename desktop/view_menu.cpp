/*
 * Carries out menu entries on the map's view. Zoom and fit entries change the view and then ask
 * for a repaint; a toggled check entry writes its state to the view. Refresh goes the other way,
 * from view to check marks, at construction and whenever the menu is about to show. The view is
 * fetched anew each time and may be null.
 */
#include "desktop/view_menu.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/map_widget.h"

namespace velmar::desktop {

ViewMenu::ViewMenu(QMenu& menu, platform::MapWidget& map, const std::function<QAction*(CommandId)>& actionFor)
    : QObject(&menu),
      map_(map),
      menu_(&menu),
      zoomIn_(actionFor(command::kZoomIn)),
      zoomOut_(actionFor(command::kZoomOut)),
      fit_(actionFor(command::kFit)),
      uncluttered_(actionFor(command::kUnclutteredLabels)),
      showStep_(actionFor(command::kShowCurrentStep)),
      showAnswer_(actionFor(command::kShowAnswer)) {
  const auto view = [this] { return map_.View(); };
  connect(zoomIn_, &QAction::triggered, this, [this, view] {
    if (view() == nullptr) return;
    view()->ZoomBy(kMenuZoomStep);
    map_.update();
  });
  connect(zoomOut_, &QAction::triggered, this, [this, view] {
    if (view() == nullptr) return;
    // Passes 0.5, the inverse of Zoom In's 2.0.
    view()->ZoomBy(1.0 / kMenuZoomStep);
    map_.update();
  });
  connect(fit_, &QAction::triggered, this, [this, view] {
    if (view() == nullptr) return;
    view()->Fit();
    map_.update();
  });
  connect(uncluttered_, &QAction::toggled, this, [this, view](bool on) {
    if (view() == nullptr || view()->UnclutteredLabels() == on) return;
    view()->SetUnclutteredLabels(on);
    map_.update();
  });
  connect(showStep_, &QAction::toggled, this, [this, view](bool on) {
    if (view() == nullptr || view()->ShowCurrentStep() == on) return;
    view()->SetShowCurrentStep(on);
    map_.update();
  });
  connect(showAnswer_, &QAction::toggled, this, [this, view](bool on) {
    if (view() == nullptr || view()->ShowAnswer() == on) return;
    view()->SetShowAnswer(on);
    map_.update();
  });
  connect(menu_, &QMenu::aboutToShow, this, &ViewMenu::Refresh);
  Refresh();
}

// MainWindow::BuildMenu asserts that a desktop command it does not bind itself is listed here, so
// a new entry needs a case as well as a connection in the constructor.
bool ViewMenu::Carries(CommandId id) {
  switch (id) {
    case command::kZoomIn:
    case command::kZoomOut:
    case command::kFit:
    case command::kUnclutteredLabels:
    case command::kShowCurrentStep:
    case command::kShowAnswer:
      return true;
    default:
      return false;
  }
}

void ViewMenu::Refresh() {
  // Blocked until Refresh returns, so a mark set from the view does not emit toggled as a user's
  // choice would. Without a view the marks are cleared.
  const QSignalBlocker quiet(uncluttered_);
  uncluttered_->setChecked(map_.View() != nullptr && map_.View()->UnclutteredLabels());
  const QSignalBlocker quietStep(showStep_);
  showStep_->setChecked(map_.View() != nullptr && map_.View()->ShowCurrentStep());
  const QSignalBlocker quietAnswer(showAnswer_);
  showAnswer_->setChecked(map_.View() != nullptr && map_.View()->ShowAnswer());
}

}  // namespace velmar::desktop
