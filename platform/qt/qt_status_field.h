// The status field: one line of centred text in a sunken frame.
#pragma once

#include <QLabel>

#include <string>

#include "platform/status_field.h"

namespace velmar::platform {

class QtStatusField : public StatusField {
 public:
  explicit QtStatusField(QWidget* parent);
  QLabel* Widget() const { return label_; }
  void SetText(std::string_view text) override;
  std::string GetText() const override { return text_; }

 private:
  QLabel* label_;
  std::string text_;  // the bytes as given, whatever they showed as
};

}  // namespace velmar::platform
