// A push button that the window logic enables and disables (OK, Continue).
#pragma once

namespace velmar::platform {

class Button {
 public:
  virtual ~Button() = default;
  virtual void Enable(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
};

}  // namespace velmar::platform
