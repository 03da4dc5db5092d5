#include "platform/qt/picker_entry_model.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
  if (!list_ || hits != 1 || start.parent().isValid() || start.column() != 0 || start.row() < 0 ||
      (role != Qt::DisplayRole && role != Qt::EditRole) || value.typeId() != QMetaType::QString ||
      (flags & Qt::MatchRecursive)) {
    return std::nullopt;
  }
  const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
  const bool caseSensitive = (flags & Qt::MatchCaseSensitive) || kind == Qt::MatchExactly;
  const bool prefix = kind == Qt::MatchStartsWith;
  if (kind != Qt::MatchExactly && kind != Qt::MatchFixedString && !prefix) return std::nullopt;
  // A search without regard to case folds letters beyond ASCII as the bytes' order does not: only a list of
  // plain ASCII keeps its matches together. One that minds case finds them by the bytes they are shown from.
  const bool asciiOnly = list_->AsciiOnly();
  if (!asciiOnly && !(caseSensitive && list_->Sorted())) return std::nullopt;
  const QString text = value.toString();
  std::vector<std::string> keys;
  if (caseSensitive) {
    // An entry shows as its bytes read as UTF-8 when they are that, as Latin-1 otherwise; the entries that
    // show the text begin with the one or the other encoding of it.
    keys.push_back(FromDisplayText(text));
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (!asciiOnly && latin1) {
      const QByteArray bytes = text.toLatin1();
      std::string other(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      if (other != keys.front()) keys.push_back(std::move(other));
    }
  } else {
    // An ASCII entry shows as its bytes, so it matches only an ASCII text, once folded.
    const QString folded = text.toCaseFolded();
    for (const QChar c : folded) {
      if (c.unicode() >= 0x80) return QModelIndexList{};
    }
    keys.push_back(folded.toStdString());
  }
  const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const auto matches = [&](const std::string& entry) {
    const QString shown = ToDisplayText(entry);
    return prefix ? shown.startsWith(text, cs) : shown.compare(text, cs) == 0;
  };
  const std::size_t count = Count();
  const auto startRow = static_cast<std::size_t>(start.row());
  // The entries that begin with a key, case-blind, stand together from the first of them; the matches are
  // among them. Row by row from `begin`, the first match before `end`.
  const auto scan = [&](const std::string& key, int first, std::size_t begin,
                        std::size_t end) -> std::optional<std::size_t> {
    if (first < 0) return std::nullopt;
    for (std::size_t row = std::max(begin, static_cast<std::size_t>(first)); row < end; ++row) {
      const std::string entry = Entry(row);
      if (CompareCaseBlind(std::string_view(entry).substr(0, key.size()), key) != 0) break;
      if (!prefix && entry.size() != key.size()) {
        if (CompareCaseBlind(entry, key) > 0) break;  // past the equal ones
        continue;
      }
      if (matches(entry)) return row;
    }
    return std::nullopt;
  };
  std::vector<int> firsts;
  for (const std::string& key : keys) {
    firsts.push_back(FindEntryByPrefix(
        count, [this](std::size_t i) { return Entry(i); }, key));
  }
  // From the start row to the end, then (wrapping) from the first row, as the plain search goes.
  const auto earliest = [&](std::size_t begin, std::size_t end) {
    std::optional<std::size_t> best;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::optional<std::size_t> row = scan(keys[k], firsts[k], begin, best.value_or(end));
      if (row) best = row;
    }
    return best;
  };
  std::optional<std::size_t> row = earliest(startRow, count);
  if (!row && (flags & Qt::MatchWrap) && startRow > 0) row = earliest(0, startRow);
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
