// Message boxes with an OK button, owned by the main window; a test hook can take them instead of a user.
#pragma once

#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <memory>

#include "platform/message_box.h"

namespace velmar::platform {

class QtMessageBox : public MessageBox {
 public:
  using Hook = std::function<void(std::string_view text, std::string_view caption, MessageIcon icon)>;

  explicit QtMessageBox(QWidget* owner) : owner_(owner) {}

  // Shows the box modally and returns once it is dismissed; with a hook set, hands the box to it instead.
  void Show(std::string_view text, std::string_view caption, MessageIcon icon) override;
  void SetHook(Hook hook) { hook_ = std::move(hook); }

  // The box as it would be shown, not yet open.
  static std::unique_ptr<QMessageBox> MakeBox(std::string_view text, std::string_view caption,
                                              MessageIcon icon, QWidget* owner);

 private:
  QPointer<QWidget> owner_;
  Hook hook_;
};

}  // namespace velmar::platform
