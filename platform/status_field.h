// The one-line status field in which the step-by-step commands say what they just did.
#pragma once

#include <string>
#include <string_view>

namespace velmar::platform {

class StatusField {
 public:
  virtual ~StatusField() = default;
  virtual void SetText(std::string_view text) = 0;
  virtual std::string GetText() const = 0;
};

}  // namespace velmar::platform
