/*
 * Shows text in a framed label and keeps the original bytes beside it, so reading them back
 * doesn't depend on the display conversion.
 */
#include "platform/qt/qt_status_field.h"

#include "platform/qt/qt_text.h"

namespace velmar::platform {

QtStatusField::QtStatusField(QWidget* parent) : label_(new QLabel(parent)) {
  // Characters that look like markup appear as written.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignCenter);
  label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label_->setLineWidth(1);
  label_->setAutoFillBackground(true);
}

void QtStatusField::SetText(std::string_view text) {
  text_ = std::string(text);
  label_->setText(ToDisplayText(text));
}

}  // namespace velmar::platform
