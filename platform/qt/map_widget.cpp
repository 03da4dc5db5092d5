/*
 * Paints the attached map view and turns pointer input into calls on it: the wheel zooms, a left
 * drag pans, and a click or a tooltip looks up the city under the pointer. Press, move and release
 * share pressed_ and dragging_, which decide whether a release ends a drag or counts as a click.
 * Without a view the area stays blank.
 */
#include "platform/qt/map_widget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_text.h"

namespace velmar::platform {

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
  // Erased to white before every paint, like the white rectangle it stands for.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setMouseTracking(true);
}

void MapWidget::paintEvent(QPaintEvent* /*event*/) {
  if (view_ == nullptr) return;
  QPainter painter(this);
  QtCanvas canvas(painter, rect(), MapFont());
  view_->Paint(canvas);
}

bool MapWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const City* city = view_ != nullptr ? view_->CityAt(help->pos().x(), help->pos().y()) : nullptr;
  if (city == nullptr) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  // The tip stays while the pointer is over the same few pixels.
  QToolTip::showText(help->globalPos(), ToDisplayText(MapView::DescribeCity(*city)), this,
                     QRect(help->pos() - QPoint(3, 3), QSize(7, 7)));
  return true;
}

void MapWidget::wheelEvent(QWheelEvent* event) {
  if (view_ == nullptr) return;
  // Fine-grained wheels send parts of a notch, which add up here: three deltas of 50 make 150, so
  // one notch is used and 30 is kept for the next event.
  wheelRemainder_ += event->angleDelta().y();
  const int notches = wheelRemainder_ / 120;
  if (notches == 0) return;
  wheelRemainder_ -= notches * 120;
  const QPointF at = event->position();
  // The power takes several notches in one step, and a negative count gives the inverse factor,
  // zooming the other way.
  view_->ZoomAbout(std::pow(kWheelStep, notches), at.x(), at.y());
  update();
  event->accept();
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  dragging_ = false;
  pressedAt_ = event->position().toPoint();
  lastDragAt_ = pressedAt_;
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || view_ == nullptr) return QWidget::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  // Small movements while pressing still count as a click. Once dragging_ is set the distance no
  // longer matters, so a drag back to its start goes on panning.
  if (!dragging_ && (at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
  if (!dragging_) {
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    QToolTip::hideText();
  }
  // lastDragAt_ still holds the press point at the first pan, so the map also catches up the
  // distance that went into starting the drag.
  view_->Pan(at.x() - lastDragAt_.x(), at.y() - lastDragAt_.y());
  lastDragAt_ = at;
  update();
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  // A drag ends without a click, whatever city lies under the pointer.
  if (dragging_) {
    dragging_ = false;
    unsetCursor();
    return;
  }
  if (view_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  if (const City* city = view_->CityAt(at.x(), at.y())) {
    emit cityClicked(city, (event->modifiers() & Qt::ShiftModifier) != 0);
  }
}

}  // namespace velmar::platform
