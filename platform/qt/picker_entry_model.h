// The entries of a picker as a list model: the original bytes, shown as text.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace velmar::platform {

// Holds the bytes themselves, so a picker hands back exactly what it was given, whatever the encoding.
class PickerEntryModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const std::vector<std::string>& Entries() const { return entries_; }
  void Clear();
  void Insert(int row, std::string_view entry);
  // Replaces every entry in one go (a picker filled with a whole network).
  void Replace(std::vector<std::string> entries);

 private:
  std::vector<std::string> entries_;
};

}  // namespace velmar::platform
