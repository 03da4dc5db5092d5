// The window-modal box that shows how far long work has got, with a Cancel button.
#pragma once

#include <QDialog>

#include <cstdint>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velmar::platform {

// Cancel, Esc and the close box all ask to cancel; the box then says so and stays until the work has ended,
// so the window behind it takes no input meanwhile.
class ProgressDialog : public QDialog {
  Q_OBJECT

 public:
  ProgressDialog(QWidget* owner, const QString& label);

  void ShowProgress(std::uint64_t done, std::uint64_t total);
  bool CancelAsked() const { return cancelAsked_; }
  QPushButton* CancelButton() const { return cancel_; }
  QProgressBar* Bar() const { return bar_; }
  QLabel* Label() const { return label_; }

 public slots:
  void reject() override;

 signals:
  // The user asked to cancel (once).
  void cancelAsked();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  bool cancelAsked_ = false;
};

}  // namespace velmar::platform
