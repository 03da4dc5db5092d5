#include "platform/qt/map_widget.h"

#include <QPainter>
#include <QPalette>

#include "platform/qt/qt_canvas.h"

namespace velmar::platform {

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
  // Erased to white before every paint, like the white rectangle it stands for.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
}

void MapWidget::paintEvent(QPaintEvent* /*event*/) {
  if (view_ == nullptr) return;
  QPainter painter(this);
  QtCanvas canvas(painter, rect(), MapFont());
  view_->Paint(canvas);
}

}  // namespace velmar::platform
