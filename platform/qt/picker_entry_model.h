// The entries of a picker as a list model: the original bytes, shown as text.
#pragma once

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entry_list.h"

namespace velmar::platform {

// Holds the bytes themselves, so a picker hands back exactly what it was given, whatever the encoding.
class PickerEntryModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The combo box looks for typed text on Enter and when the field loses the focus, and the open list for
  // the keys typed into it. For a list of plain ASCII entries these searches halve the sorted list instead of
  // reading every entry, with the same result, and so do the searches that mind case (Enter's) over any
  // sorted list; any other search reads the entries in turn.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;

  const std::vector<std::string>& Entries() const { return entries_; }
  std::size_t Count() const { return list_ ? list_->Count() : entries_.size(); }
  std::string Entry(std::size_t row) const { return list_ ? list_->Text(row) : entries_[row]; }
  bool HoldsList() const { return list_ != nullptr; }
  // Shows the list's entries, made on demand: the view asks only for the rows it shows.
  void SetList(std::shared_ptr<const EntryList> list);
  void Clear();
  // Turns an entry list into texts of its own (before an entry is inserted among them); the rows stay.
  void Materialize();
  void Insert(int row, std::string_view entry);
  // Replaces every entry in one go (a picker filled with a whole network).
  void Replace(std::vector<std::string> entries);

 private:
  // The search of match() over the sorted list; nothing when it cannot be done that way.
  std::optional<QModelIndexList> SortedMatch(const QModelIndex& start, int role, const QVariant& value,
                                             int hits, Qt::MatchFlags flags) const;

  std::vector<std::string> entries_;
  std::shared_ptr<const EntryList> list_;  // when set, the entries instead of entries_
};

}  // namespace velmar::platform
