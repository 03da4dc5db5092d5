#include "platform/qt/picker_entry_model.h"

#include <utility>

#include "platform/qt/qt_text.h"

namespace velmar::platform {

int PickerEntryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Count());
}

QVariant PickerEntryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return ToDisplayText(Entry(static_cast<std::size_t>(index.row())));
  }
  return {};
}

void PickerEntryModel::Clear() {
  if (entries_.empty() && !list_) return;
  beginResetModel();
  entries_.clear();
  list_.reset();
  endResetModel();
}

void PickerEntryModel::SetList(std::shared_ptr<const EntryList> list) {
  beginResetModel();
  entries_.clear();
  list_ = std::move(list);
  endResetModel();
}

void PickerEntryModel::Insert(int row, std::string_view entry) {
  Materialize();
  beginInsertRows(QModelIndex(), row, row);
  entries_.insert(entries_.begin() + row, std::string(entry));
  endInsertRows();
}

void PickerEntryModel::Replace(std::vector<std::string> entries) {
  beginResetModel();
  list_.reset();
  entries_ = std::move(entries);
  endResetModel();
}

void PickerEntryModel::Materialize() {
  if (!list_) return;
  std::vector<std::string> entries;
  entries.reserve(list_->Count());
  for (std::size_t i = 0; i < list_->Count(); ++i) entries.push_back(list_->Text(i));
  list_.reset();
  entries_ = std::move(entries);  // the same rows: the view sees no change
}

}  // namespace velmar::platform
