#include "desktop/view_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/map_widget.h"

namespace velmar::desktop {

ViewMenu::ViewMenu(QMenuBar* bar, platform::MapWidget& map, QAction* before)
    : QObject(bar),
      map_(map),
      menu_(new QMenu(QStringLiteral("View"), bar)),
      zoomIn_(menu_->addAction(QStringLiteral("Zoom In"))),
      zoomOut_(menu_->addAction(QStringLiteral("Zoom Out"))),
      fit_(menu_->addAction(QStringLiteral("Fit"))),
      uncluttered_(nullptr),
      showStep_(nullptr),
      showAnswer_(nullptr) {
  if (before != nullptr) {
    bar->insertMenu(before, menu_);
  } else {
    bar->addMenu(menu_);
  }
  menu_->addSeparator();
  uncluttered_ = menu_->addAction(QStringLiteral("Uncluttered labels"));
  uncluttered_->setCheckable(true);
  showStep_ = menu_->addAction(QStringLiteral("Show the current step"));
  showStep_->setCheckable(true);
  showAnswer_ = menu_->addAction(QStringLiteral("Show the answer"));
  showAnswer_->setCheckable(true);
  for (QAction* action : menu_->actions()) action->setMenuRole(QAction::NoRole);

  zoomIn_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomOut_->setShortcut(QKeySequence::ZoomOut);
  fit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

  const auto view = [this] { return map_.View(); };
  connect(zoomIn_, &QAction::triggered, this, [this, view] {
    if (view() == nullptr) return;
    view()->ZoomBy(kMenuZoomStep);
    map_.update();
  });
  connect(zoomOut_, &QAction::triggered, this, [this, view] {
    if (view() == nullptr) return;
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

void ViewMenu::Refresh() {
  const QSignalBlocker quiet(uncluttered_);
  uncluttered_->setChecked(map_.View() != nullptr && map_.View()->UnclutteredLabels());
  const QSignalBlocker quietStep(showStep_);
  showStep_->setChecked(map_.View() != nullptr && map_.View()->ShowCurrentStep());
  const QSignalBlocker quietAnswer(showAnswer_);
  showAnswer_->setChecked(map_.View() != nullptr && map_.View()->ShowAnswer());
}

}  // namespace velmar::desktop
