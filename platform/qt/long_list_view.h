// The result list's tree view, able to show a list too long for a view to lay out: the view is then given
// only the rows that fit, and a scroll bar of its own, over all the rows, picks the first one shown. Wheel
// and the moving keys go through that bar.
#pragma once

#include <QScrollBar>
#include <QTreeView>

#include <cstddef>

#include "platform/qt/result_table_model.h"

namespace velmar::platform {

class LongListView : public QTreeView {
 public:
  explicit LongListView(QWidget* parent);
  // The model is set once, here.
  void SetResultModel(ResultTableModel* model);

  // After the model's rows changed: windowed rows get the bar of their own, the others the view's.
  void UpdateWindow();
  // Scrolls the least that brings the row (counted among all rows) into sight.
  void ShowListRow(std::size_t row);
  // Null while the rows are not windowed.
  QScrollBar* WindowBar() const { return windowed_ ? bar_ : nullptr; }

 protected:
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The rows that fit the view whole.
  int FittingRows() const;
  // The bar's positions count rows while they fit its int range; beyond, each stands for a stretch of rows.
  std::size_t RowsPerStep() const;
  void PlaceBar();
  void ScrollTo(std::size_t first);
  void ShowCurrent();
  // The current row moved to the row (among all rows), scrolled into sight.
  void MoveCurrent(std::size_t row);

  ResultTableModel* model_ = nullptr;
  QScrollBar* bar_;
  bool windowed_ = false;
  std::size_t current_ = 0;  // the current row among all rows while windowed
};

}  // namespace velmar::platform
