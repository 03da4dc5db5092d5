/*
 * Hands a message to the hook if one is set, or else builds a box and blocks in its own event loop
 * until it is dismissed.
 */
#include "platform/qt/qt_message_box.h"

#include "platform/qt/qt_text.h"

namespace velmar::platform {

void QtMessageBox::Show(std::string_view text, std::string_view caption, MessageIcon icon) {
  if (hook_) {
    hook_(text, caption, icon);
    return;
  }
  MakeBox(text, caption, icon, owner_)->exec();
}

std::unique_ptr<QMessageBox> QtMessageBox::MakeBox(std::string_view text, std::string_view caption,
                                                   MessageIcon icon, QWidget* owner) {
  auto box =
      std::make_unique<QMessageBox>(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning,
                                    ToDisplayText(caption), ToDisplayText(text), QMessageBox::Ok, owner);
  // Otherwise Qt could take text that looks like markup for rich text and not show it as written.
  box->setTextFormat(Qt::PlainText);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  return box;
}

}  // namespace velmar::platform
