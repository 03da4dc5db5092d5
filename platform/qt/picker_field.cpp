#include "platform/qt/picker_field.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/picker_entry_model.h"
#include "platform/qt/qt_text.h"

namespace velmar::platform {

void PickerField::ShowBeginning() {
  if (QLineEdit* field = lineEdit()) field->setCursorPosition(0);
}

void PickerField::keyPressEvent(QKeyEvent* event) {
  QComboBox::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    ShowBeginning();
  }
}

void PickerField::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // A list or menu popping up over the field leaves the typing where it is.
  if (event->reason() != Qt::PopupFocusReason) ShowBeginning();
}

int PickerField::ListWidth() const {
  const auto* entries = dynamic_cast<const PickerEntryModel*>(model());
  if (entries == nullptr || entries->Count() == 0) return width();
  // The longest entries by bytes are the widest but for the odd narrow letter; measuring a few dozen of
  // them finds the widest closely enough. A very long list is looked at in evenly spread samples, since its
  // entries may be made only when asked for.
  const std::size_t count = entries->Count();
  const std::size_t looked = std::min<std::size_t>(count, kLookedAtEntries);
  std::vector<std::string> longest;
  longest.reserve(looked);
  for (std::size_t i = 0; i < looked; ++i) longest.push_back(entries->Entry(i * count / looked));
  const auto measured = std::min<std::size_t>(kMeasuredEntries, longest.size());
  std::nth_element(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(measured - 1),
                   longest.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const QFontMetrics metrics = view()->fontMetrics();
  int widest = 0;
  for (std::size_t i = 0; i < measured; ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(ToDisplayText(longest[i])));
  }
  const QAbstractItemView* list = view();
  const int frame = 2 * list->frameWidth();
  const int scrollBar =
      list->verticalScrollBar() != nullptr ? list->verticalScrollBar()->sizeHint().width() : 0;
  // The item's own margins on both sides, as the style draws a list entry.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 4);
  int needed = widest + frame + scrollBar + margins;
  if (const QScreen* shown = screen()) needed = std::min(needed, shown->availableGeometry().width());
  return std::max(needed, width());
}

void PickerField::showPopup() {
  view()->setMinimumWidth(ListWidth());
  QComboBox::showPopup();
}

}  // namespace velmar::platform
