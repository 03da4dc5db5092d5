// Modal message boxes with an OK button: the program's warnings and the file-error reports.
#pragma once

#include <string_view>

namespace velmar::platform {

enum class MessageIcon { Exclamation, Stop };

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Returns when the user has dismissed the box.
  virtual void Show(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
};

}  // namespace velmar::platform
