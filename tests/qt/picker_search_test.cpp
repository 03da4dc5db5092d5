// The pickers' searches over a sorted list of plain ASCII entries (what the combo box does on Enter and when
// its field loses the focus, and the open list for keys typed into it) give what reading every entry gives.
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/entry_list.h"
#include "platform/qt/picker_entry_model.h"
#include "platform/qt/qt_text.h"
#include "platform/sorted_entries.h"

using velmar::platform::EntryList;
using velmar::platform::PickerEntryModel;

namespace {

class Entries : public EntryList {
 public:
  Entries(std::vector<std::string> texts, bool asciiOnly, bool sorted = false)
      : texts_(std::move(texts)), asciiOnly_(asciiOnly), sorted_(sorted) {}
  std::size_t Count() const override { return texts_.size(); }
  std::string Text(std::size_t index) const override { return texts_[index]; }
  bool AsciiOnly() const override { return asciiOnly_; }
  bool Sorted() const override { return sorted_; }

 private:
  std::vector<std::string> texts_;
  bool asciiOnly_;
  bool sorted_;
};

// The model's search next to the one that reads every entry.
class Model : public PickerEntryModel {
 public:
  QModelIndexList Plain(const QModelIndex& start, const QVariant& value, Qt::MatchFlags flags) const {
    return QAbstractListModel::match(start, Qt::DisplayRole, value, 1, flags);
  }
};

// Names that begin with one another, differ only in case, are equal, empty, or hold NUL and control bytes.
std::vector<std::string> SortedNames() {
  std::vector<std::string> names = {
      "Al",       "al",   "AL", "Alb",  "Albany",   "ALBANY", "albany",
      "Albany x", "Alba", "B",  "Bo",   "Boston",   "boston", "Boston",
      "",         "Z9",   "z",  "[x",   "_y",       "a b",    std::string("N\0ul", 4),
      "\tTab",    "~",    "Zz", "Bost", "Bostonian"};
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return velmar::platform::CompareCaseBlind(a, b) < 0;
  });
  return names;
}

void SortCaseBlind(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return velmar::platform::CompareCaseBlind(a, b) < 0;
  });
}

// Names beyond ASCII: UTF-8 that differs only in an accented letter's case, Latin-1 bytes that are not UTF-8
// (shown as Latin-1, so "\xE9vora" shows as the UTF-8 "\xC3\xA9vora" does), a broken sequence, and a sign
// that folds to an ASCII letter.
std::vector<std::string> SortedNamesBeyondAscii() {
  std::vector<std::string> names = SortedNames();
  for (const char* name : {"\xC3\x89vora", "\xC3\xA9vora", "\xE9vora", "\xC9VORA", "\xC3\xA9v", "\xC3",
                           "Z\xC3\xBCrich", "z\xC3\xBCrich", "Z\xFCrich", "Zu\xCC\x88rich",
                           "\xE2\x84\xAAelvin", "Kelvin", "S\xC3\xA3o Paulo", "S\xE3o", "\xC3\xA9vora"})
    names.emplace_back(name);
  SortCaseBlind(names);
  return names;
}

// Every prefix of every entry's shown text, as typed and in the other case, and the texts given.
std::vector<QString> TextsOf(const std::vector<std::string>& names, std::vector<QString> texts) {
  for (const std::string& name : names) {
    const QString shown = velmar::platform::ToDisplayText(name);
    for (qsizetype n = 0; n <= shown.size(); ++n) {
      const QString prefix = shown.left(n);
      texts.push_back(prefix);
      texts.push_back(prefix.toUpper());
      texts.push_back(prefix.toLower());
    }
  }
  return texts;
}

QString Show(const QModelIndexList& found) {
  return found.isEmpty() ? QStringLiteral("none") : QString::number(found.first().row());
}

// Each search of the texts, by each kind, from the first, second, middle and last row, next to what reading
// every entry finds; the number of searches compared.
int SameAsReadingEveryEntry(const Model& model, std::size_t rows, const std::vector<QString>& texts) {
  const std::vector<Qt::MatchFlags> kinds = {
      Qt::MatchExactly,
      Qt::MatchFixedString,
      Qt::MatchFixedString | Qt::MatchCaseSensitive,
      Qt::MatchStartsWith,
      Qt::MatchStartsWith | Qt::MatchCaseSensitive,
      Qt::MatchStartsWith | Qt::MatchWrap,
      Qt::MatchStartsWith | Qt::MatchWrap | Qt::MatchCaseSensitive,
      Qt::MatchFixedString | Qt::MatchWrap,
      Qt::MatchFixedString | Qt::MatchWrap | Qt::MatchCaseSensitive,
  };
  const int last = static_cast<int>(rows) - 1;
  int compared = 0;
  for (const QString& text : texts) {
    for (const Qt::MatchFlags flags : kinds) {
      for (const int start : {0, 1, last / 2, last}) {
        const QModelIndex from = model.index(start, 0);
        const QString fast = Show(model.match(from, Qt::DisplayRole, text, 1, flags));
        const QString plain = Show(model.Plain(from, text, flags));
        if (fast != plain) {
          qWarning("\"%s\" flags %d from %d: %s, reading every entry %s", qPrintable(text),
                   static_cast<int>(flags), start, qPrintable(fast), qPrintable(plain));
          return -1;
        }
        ++compared;
      }
    }
  }
  return compared;
}

}  // namespace

class PickerSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void sortedSearchGivesWhatReadingEveryEntryGives() {
    const std::vector<std::string> names = SortedNames();
    Model model;
    model.SetList(std::make_shared<Entries>(names, true));

    std::vector<QString> texts = {QString(),
                                  QStringLiteral("x"),
                                  QStringLiteral("albany "),
                                  QStringLiteral("\u212A"),
                                  QStringLiteral("\u00C9"),
                                  QStringLiteral("ALBANY X"),
                                  QStringLiteral("bostonians"),
                                  QStringLiteral("~~")};
    for (const std::string& name : names) {
      for (std::size_t n = 0; n <= name.size(); ++n) {
        const QString prefix = QString::fromLatin1(name.data(), static_cast<qsizetype>(n));
        texts.push_back(prefix);
        texts.push_back(prefix.toUpper());
        texts.push_back(prefix.toLower());
      }
    }
    QVERIFY(SameAsReadingEveryEntry(model, names.size(), texts) > 1000);
  }

  // Over a sorted list that holds more than ASCII, the searches that mind case (Enter's, and the field's
  // when it loses the focus) halve the list too; the others read every entry. Both as reading every entry.
  void sortedSearchBeyondAsciiGivesWhatReadingEveryEntryGives() {
    const std::vector<std::string> names = SortedNamesBeyondAscii();
    Model model;
    model.SetList(std::make_shared<Entries>(names, false, true));
    const std::vector<QString> texts =
        TextsOf(names, {QString(), QStringLiteral("\u00C9vora"), QStringLiteral("\u00E9VORA"),
                        QStringLiteral("Z\u00FCrich"), QString::fromUtf8("\xEF\xBF\xBD"),
                        QStringLiteral("\u212A"), QString(QChar(0xD800)), QStringLiteral("\u00C3")});
    QVERIFY(SameAsReadingEveryEntry(model, names.size(), texts) > 1000);
  }

  // A list that may hold other than ASCII, and searches the sorted list cannot answer, read every entry.
  void otherSearchesReadEveryEntry() {
    std::vector<std::string> names = {"Zurich", "\xC3\x89vora", "\xC3\xA9vora"};
    Model model;
    model.SetList(std::make_shared<Entries>(names, false));
    QCOMPARE(Show(model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("\u00E9VORA"), 1,
                              Qt::MatchFixedString)),
             QStringLiteral("1"));
    model.SetList(std::make_shared<Entries>(SortedNames(), true));
    // Two hits and a search for what contains the text go through every entry.
    QCOMPARE(
        model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("bo"), 2, Qt::MatchStartsWith).size(),
        2);
    QCOMPARE(
        Show(model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("ston"), 1, Qt::MatchContains)),
        Show(model.Plain(model.index(0, 0), QStringLiteral("ston"), Qt::MatchContains)));
  }
};

QTEST_MAIN(PickerSearchTest)
#include "picker_search_test.moc"
