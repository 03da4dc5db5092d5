#include "platform/qt/qt_list_view.h"

#include <QHeaderView>

#include <algorithm>

namespace velmar::platform {

QtListView::QtListView(QWidget* parent) : view_(new QTreeView(parent)), model_(new ResultTableModel(view_)) {
  view_->setModel(model_);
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
  header->setMinimumSectionSize(0);
}

void QtListView::ClearRows() {
  model_->RemoveAllRows();
}

bool QtListView::DeleteColumn(int index) {
  return model_->RemoveColumn(index);
}

void QtListView::InsertColumn(int index, std::string_view title, Alignment alignment, int widthPixels) {
  const int at = model_->InsertColumn(index, title, alignment);
  view_->header()->resizeSection(at, std::max(widthPixels, 0));
}

void QtListView::InsertRow(int index, std::string_view text) {
  model_->InsertRow(index, text);
}

void QtListView::SetCell(int row, int column, std::string_view text) {
  model_->SetCell(row, column, text);
}

void QtListView::RemoveRow(int index) {
  model_->RemoveRow(index);
}

void QtListView::ShowRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  view_->scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
}

int QtListView::ColumnCount() const {
  return model_->columnCount();
}

int QtListView::RowCount() const {
  return model_->rowCount();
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
  return model_->Cell(row, column);
}

}  // namespace velmar::platform
