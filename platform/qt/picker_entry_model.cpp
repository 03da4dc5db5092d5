#include "platform/qt/picker_entry_model.h"

#include <algorithm>
#include <utility>

#include "platform/qt/qt_text.h"
#include "platform/sorted_entries.h"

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

QModelIndexList PickerEntryModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                        Qt::MatchFlags flags) const {
  if (std::optional<QModelIndexList> found = SortedMatch(start, role, value, hits, flags)) return *found;
  return QAbstractListModel::match(start, role, value, hits, flags);
}

std::optional<QModelIndexList> PickerEntryModel::SortedMatch(const QModelIndex& start, int role,
                                                             const QVariant& value, int hits,
                                                             Qt::MatchFlags flags) const {
  if (!list_ || !list_->AsciiOnly() || hits != 1 || start.parent().isValid() || start.column() != 0 ||
      start.row() < 0 || (role != Qt::DisplayRole && role != Qt::EditRole) ||
      value.typeId() != QMetaType::QString || (flags & Qt::MatchRecursive)) {
    return std::nullopt;
  }
  const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
  const bool caseSensitive = (flags & Qt::MatchCaseSensitive) || kind == Qt::MatchExactly;
  const bool prefix = kind == Qt::MatchStartsWith;
  if (kind != Qt::MatchExactly && kind != Qt::MatchFixedString && !prefix) return std::nullopt;
  const QString text = value.toString();
  // An entry shows as its bytes, so it matches only an ASCII text, once folded when case does not count.
  const QString key = caseSensitive ? text : text.toCaseFolded();
  for (const QChar c : key) {
    if (c.unicode() >= 0x80) return QModelIndexList{};
  }
  const std::string bytes = key.toStdString();
  const auto matches = [&](const std::string& entry) {
    const QString shown = QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return prefix ? shown.startsWith(text, cs) : shown.compare(text, cs) == 0;
  };
  // The entries that begin with the bytes, case-blind, stand together from the first of them; the matches
  // are among them (all of them for a case-blind search).
  const std::size_t count = Count();
  const int first = FindEntryByPrefix(
      count, [this](std::size_t i) { return Entry(i); }, bytes);
  if (first < 0) return QModelIndexList{};
  const auto from = static_cast<std::size_t>(first);
  const auto startRow = static_cast<std::size_t>(start.row());
  // Row by row from the start, then (wrapping) from the first row, as the plain search goes.
  const auto scan = [&](std::size_t begin, std::size_t end) -> std::optional<std::size_t> {
    for (std::size_t row = std::max(begin, from); row < end; ++row) {
      const std::string entry = Entry(row);
      if (CompareCaseBlind(std::string_view(entry).substr(0, bytes.size()), bytes) != 0) break;
      if (!prefix && entry.size() != bytes.size()) {
        if (CompareCaseBlind(entry, bytes) > 0) break;  // past the equal ones
        continue;
      }
      if (matches(entry)) return row;
    }
    return std::nullopt;
  };
  std::optional<std::size_t> row = scan(startRow, count);
  if (!row && (flags & Qt::MatchWrap) && startRow > 0) row = scan(0, startRow);
  if (!row) return QModelIndexList{};
  return QModelIndexList{index(static_cast<int>(*row), 0)};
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
