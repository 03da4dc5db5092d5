/*
 * Shows result rows in a flat, read-only table by pairing a table model with a view that can show
 * a long list a window of rows at a time. Changes go to the model first and then to UpdateWindow,
 * so the view works from the model's new state. Reads come from the model, except for column
 * widths, which only the header holds. Row numbers here are those of the whole list, even when the
 * model holds just a window of it.
 */
#include "platform/qt/qt_list_view.h"

#include <QHeaderView>

#include <algorithm>
#include <climits>
#include <utility>

namespace velmar::platform {

QtListView::QtListView(QWidget* parent)
    : view_(new LongListView(parent)), model_(new ResultTableModel(view_)) {
  view_->SetResultModel(model_);
  view_->setRootIsDecorated(false);
  view_->setItemsExpandable(false);
  view_->setUniformRowHeights(true);  // many rows stay cheap
  view_->setAllColumnsShowFocus(true);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setTextElideMode(Qt::ElideRight);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setFrameShape(QFrame::StyledPanel);
  QHeaderView* header = view_->header();
  header->setStretchLastSection(false);  // columns keep the widths the commands give them
  header->setSectionsMovable(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  // Lets a column be as narrow as 0 pixels; the header would otherwise raise small widths to its
  // minimum.
  header->setMinimumSectionSize(0);
}

void QtListView::ClearRows() {
  model_->RemoveAllRows();
  view_->UpdateWindow();
}

void QtListView::ShowRows(std::shared_ptr<const RowSource> rows) {
  model_->ShowRows(std::move(rows));
  view_->UpdateWindow();
}

bool QtListView::DeleteColumn(int index) {
  const bool removed = model_->RemoveColumn(index);
  view_->UpdateWindow();
  return removed;
}

// The width goes to the position the model returns, not to the index asked for, and only once the
// column exists in the header. A negative width becomes 0.
void QtListView::InsertColumn(int index, std::string_view title, Alignment alignment, int widthPixels) {
  const int at = model_->InsertColumn(index, title, alignment);
  view_->UpdateWindow();
  view_->header()->resizeSection(at, std::max(widthPixels, 0));
}

void QtListView::InsertRow(int index, std::string_view text) {
  model_->InsertRow(index, text);
  view_->UpdateWindow();
}

void QtListView::SetCell(int row, int column, std::string_view text) {
  model_->SetCell(row, column, text);
  view_->UpdateWindow();
}

void QtListView::RemoveRow(int index) {
  model_->RemoveRow(index);
  view_->UpdateWindow();
}

// In a windowed list the model's own row numbers don't stand for list rows, so the view is given
// the list row and finds it itself. Otherwise the two are the same and the row is checked against
// the model; a row out of range leaves the view where it is.
void QtListView::ShowRow(int row) {
  if (model_->Windowed()) {
    if (row >= 0) view_->ShowListRow(static_cast<std::size_t>(row));
    return;
  }
  if (row < 0 || row >= model_->rowCount()) return;
  view_->scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
}

int QtListView::ColumnCount() const {
  return model_->columnCount();
}

int QtListView::RowCount() const {
  // Capped to what an int can hold: 3,000,000,000 rows are reported as 2,147,483,647.
  return static_cast<int>(std::min<std::size_t>(model_->TotalRows(), INT_MAX));
}

std::string QtListView::ColumnTitle(int column) const {
  return model_->Title(column);
}

Alignment QtListView::ColumnAlignment(int column) const {
  return model_->ShownAlignment(column);
}

int QtListView::ColumnWidth(int column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return view_->header()->sectionSize(column);
}

std::string QtListView::CellText(int row, int column) const {
  return row >= 0 ? model_->Cell(static_cast<std::size_t>(row), column) : std::string();
}

}  // namespace velmar::platform
