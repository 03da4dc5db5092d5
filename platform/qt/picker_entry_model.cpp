#include "platform/qt/picker_entry_model.h"

#include <utility>

#include "platform/qt/qt_text.h"

namespace velmar::platform {

int PickerEntryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant PickerEntryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return ToDisplayText(entries_[static_cast<std::size_t>(index.row())]);
  }
  return {};
}

void PickerEntryModel::Clear() {
  if (entries_.empty()) return;
  beginResetModel();
  entries_.clear();
  endResetModel();
}

void PickerEntryModel::Insert(int row, std::string_view entry) {
  beginInsertRows(QModelIndex(), row, row);
  entries_.insert(entries_.begin() + row, std::string(entry));
  endInsertRows();
}

void PickerEntryModel::Replace(std::vector<std::string> entries) {
  beginResetModel();
  entries_ = std::move(entries);
  endResetModel();
}

}  // namespace velmar::platform
