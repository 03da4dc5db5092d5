// The texts of the window's two pickers and its status field as the logic holds them, and their way into and
// out of the controls.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/combo_box.h"
#include "platform/status_field.h"

namespace velmar {

class WindowTexts {
 public:
  WindowTexts(platform::ComboBox& startPicker, platform::ComboBox& destinationPicker,
              platform::StatusField& statusField)
      : startPicker_(startPicker), destinationPicker_(destinationPicker), statusField_(statusField) {}

  const std::string& StartCity() const { return startCity_; }
  const std::string& Destination() const { return destination_; }
  const std::string& Status() const { return status_; }
  void SetStartCity(std::string text) { startCity_ = std::move(text); }
  void SetDestination(std::string text) { destination_ = std::move(text); }
  // Into the room the text before had: a walk's pause a step costs no new text.
  void SetStatus(std::string_view text) { status_.assign(text); }

  // The controls' texts become the held ones.
  void TakeFromControls();
  // The held texts go into the controls: each picker selects the first entry its text is a case-blind
  // prefix of, else shows the text itself.
  void PutIntoControls();
  // The pickers' entries changed: what they show is no longer what the last PutIntoControls left.
  void ForgetShown() { shownStart_ = {}, shownDestination_ = {}; }

 private:
  // What PutIntoControls last asked of a picker and what the picker then showed.
  struct Shown {
    bool valid = false;
    std::string written;
    std::string shown;
  };

  platform::ComboBox& startPicker_;
  platform::ComboBox& destinationPicker_;
  platform::StatusField& statusField_;
  std::string startCity_;
  std::string destination_;
  std::string status_;
  Shown shownStart_;
  Shown shownDestination_;
};

}  // namespace velmar
