/*
 * Shows progress on a bar with a fixed number of steps and turns requests to close into a single
 * cancelAsked signal. QDialog::reject is not called, so whoever made the box must hide or delete
 * it.
 */
#include "platform/qt/progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmar::platform {
namespace {

constexpr int kBarSteps = 1000;

}  // namespace

ProgressDialog::ProgressDialog(QWidget* owner, const QString& label)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label_(new QLabel(label, this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowModality(Qt::WindowModal);
  if (owner != nullptr) setWindowTitle(owner->window()->windowTitle());
  bar_->setRange(0, kBarSteps);
  bar_->setValue(0);
  bar_->setMinimumWidth(label_->fontMetrics().averageCharWidth() * 40);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(bar_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  cancel_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);
}

void ProgressDialog::ShowProgress(std::uint64_t done, std::uint64_t total) {
  // A zero total leaves the bar as it is and never reaches the division.
  if (total == 0) return;
  // Work reported past its total fills the bar and no more; 3 of 8 gives step 375.
  const std::uint64_t shown = std::min(done, total);
  // In floating point: a byte count times the steps may not fit 64 bits.
  bar_->setValue(static_cast<int>(static_cast<double>(shown) / static_cast<double>(total) * kBarSteps));
}

void ProgressDialog::reject() {
  if (cancelAsked_) return;
  // Set before the signal goes out, so a slot that calls reject() again returns at once.
  cancelAsked_ = true;
  label_->setText(QStringLiteral("Cancelling\u2026"));
  cancel_->setEnabled(false);
  emit cancelAsked();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

}  // namespace velmar::platform
