/*
 * Shows the result rows in a tree view; when the model windows them, it holds only the stretch
 * that fits, and bar_ picks where that starts. Moving the bar by mouse or wheel reaches the model
 * through valueChanged, while the keys move current_ and, where needed, scroll through ScrollTo,
 * which sets the bar with its signals blocked. Both ways end in ShowCurrent, which marks the
 * current row again. SetResultModel has to come before UpdateWindow, which reads the model.
 */
#include "platform/qt/long_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace velmar::platform {

LongListView::LongListView(QWidget* parent) : QTreeView(parent), bar_(new QScrollBar(Qt::Vertical, this)) {
  bar_->hide();
  connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (!windowed_) return;
    model_->ShowWindow(static_cast<std::size_t>(value) * RowsPerStep(), FittingRows());
    ShowCurrent();
  });
}

void LongListView::SetResultModel(ResultTableModel* model) {
  model_ = model;
  setModel(model);
}

int LongListView::FittingRows() const {
  int height = 0;
  if (model_->rowCount() > 0) height = visualRect(model_->index(0, 0)).height();
  // With no row to measure, the font's height stands in. The result is at least 1, and a row cut
  // off at the bottom does not count: 205 pixels at 20 a row give 10.
  if (height <= 0) height = fontMetrics().height() + 2;
  return std::max(1, viewport()->height() / height);
}

std::size_t LongListView::RowsPerStep() const {
  const std::size_t total = model_->TotalRows();
  const auto steps = static_cast<std::size_t>(INT_MAX / 2);
  // Rounded up so that the positions stay within an int: 3,000,000,000 rows over 1,073,741,823
  // steps make 3 rows a step.
  return total <= steps ? 1 : (total + steps - 1) / steps;
}

void LongListView::UpdateWindow() {
  const bool windowed = model_->Windowed();
  if (windowed != windowed_) {
    windowed_ = windowed;
    current_ = 0;
    setVerticalScrollBarPolicy(windowed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    bar_->setVisible(windowed);
    // windowed_ is already set here, because updateGeometries reads it to decide whether to make
    // room for the bar.
    updateGeometries();
  }
  if (windowed_) PlaceBar();
}

void LongListView::updateGeometries() {
  QTreeView::updateGeometries();
  if (!windowed_) return;
  // Room on the right for the bar, the header over the narrowed viewport.
  const QMargins margins = viewportMargins();
  const int width = bar_->sizeHint().width();
  if (margins.right() != width) setViewportMargins(margins.left(), margins.top(), width, margins.bottom());
  const QRect area = viewport()->geometry();
  if (!header()->isHidden())
    header()->setGeometry(area.left(), area.top() - margins.top(), area.width(), margins.top());
  bar_->setGeometry(area.right() + 1, area.top() - margins.top(), width, area.height() + margins.top());
}

void LongListView::PlaceBar() {
  const int fitting = FittingRows();
  const std::size_t total = model_->TotalRows();
  const std::size_t lastFirst = total > static_cast<std::size_t>(fitting) ? total - fitting : 0;
  // Showing the window again from the same first row fits it to the present height before the bar
  // is set from it.
  model_->ShowWindow(model_->FirstShown(), fitting);
  const QSignalBlocker quiet(bar_);
  bar_->setRange(0, static_cast<int>(lastFirst / RowsPerStep()));
  bar_->setPageStep(fitting);
  bar_->setSingleStep(1);
  bar_->setValue(static_cast<int>(model_->FirstShown() / RowsPerStep()));
}

void LongListView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  if (windowed_) PlaceBar();
}

void LongListView::ScrollTo(std::size_t first) {
  const std::size_t total = model_->TotalRows();
  const auto fitting = static_cast<std::size_t>(FittingRows());
  model_->ShowWindow(std::min(first, total > fitting ? total - fitting : 0), static_cast<int>(fitting));
  // Unblocked, the bar would send the window back to a whole step: at 3 rows a step, first row 100
  // gives position 33, which means row 99.
  const QSignalBlocker quiet(bar_);
  bar_->setValue(static_cast<int>(model_->FirstShown() / RowsPerStep()));
  ShowCurrent();
}

void LongListView::ShowCurrent() {
  // The current row stays the same row of the list, marked only while it is in the window.
  const std::size_t first = model_->FirstShown();
  if (current_ >= first && current_ < first + static_cast<std::size_t>(model_->rowCount())) {
    selectionModel()->setCurrentIndex(model_->index(static_cast<int>(current_ - first), 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    selectionModel()->clearSelection();
  }
}

void LongListView::ShowListRow(std::size_t row) {
  if (!windowed_ || row >= model_->TotalRows()) return;
  const std::size_t first = model_->FirstShown();
  const auto fitting = static_cast<std::size_t>(FittingRows());
  if (row < first) {
    ScrollTo(row);
  } else if (row >= first + fitting) {
    // The row becomes the last one in sight: with 20 fitting, row 130 makes 111 the first.
    ScrollTo(row + 1 - fitting);
  }
}

void LongListView::MoveCurrent(std::size_t row) {
  // Set before any scrolling, since ScrollTo ends in ShowCurrent, which marks whatever current_
  // holds.
  current_ = row;
  if (!(model_->FirstShown() <= row &&
        row < model_->FirstShown() + static_cast<std::size_t>(FittingRows()))) {
    ShowListRow(row);
    return;
  }
  ShowCurrent();
}

void LongListView::wheelEvent(QWheelEvent* event) {
  if (!windowed_) {
    QTreeView::wheelEvent(event);
    return;
  }
  // One notch of 120 moves three steps. Signals are left on here, as valueChanged is what moves
  // the window.
  bar_->setValue(bar_->value() - event->angleDelta().y() / 120 * 3);
  event->accept();
}

void LongListView::keyPressEvent(QKeyEvent* event) {
  if (!windowed_ || event->modifiers() != Qt::NoModifier) {
    QTreeView::keyPressEvent(event);
    return;
  }
  const std::size_t last = model_->TotalRows() - 1;
  const auto page = static_cast<std::size_t>(FittingRows());
  const QModelIndex at = currentIndex();
  // A click can move the view's current index without changing current_, so a valid index is
  // preferred: index 5 with first row 100 is row 105.
  const std::size_t row = at.isValid() ? model_->FirstShown() + static_cast<std::size_t>(at.row()) : current_;
  switch (event->key()) {
    case Qt::Key_Down:
      MoveCurrent(std::min(row + 1, last));
      break;
    case Qt::Key_Up:
      MoveCurrent(row > 0 ? row - 1 : 0);
      break;
    case Qt::Key_PageDown:
      MoveCurrent(std::min(row + page, last));
      break;
    case Qt::Key_PageUp:
      // The comparison keeps the unsigned subtraction from wrapping: row 5 with a page of 20 goes
      // to row 0.
      MoveCurrent(row > page ? row - page : 0);
      break;
    case Qt::Key_Home:
      MoveCurrent(0);
      break;
    case Qt::Key_End:
      MoveCurrent(last);
      break;
    default:
      QTreeView::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace velmar::platform
