#include "app/window_texts.h"

namespace velmar {

void WindowTexts::TakeFromControls() {
  startCity_ = startPicker_.Text();
  destination_ = destinationPicker_.Text();
  status_ = statusField_.GetText();
}

void WindowTexts::PutIntoControls() {
  // Selecting again what the last write selected, in entries that have not changed, gives what the picker
  // shows already: a pause of a walk over a million cities skips two searches.
  const auto put = [](platform::ComboBox& picker, const std::string& text, Shown& last) {
    if (last.valid && last.written == text && picker.TextIs(last.shown)) return;
    picker.SelectPrefixOrSetText(text);
    last = {true, text, picker.Text()};
  };
  put(startPicker_, startCity_, shownStart_);
  put(destinationPicker_, destination_, shownDestination_);
  statusField_.SetText(status_);
}

}  // namespace velmar
