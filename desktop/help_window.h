// The help for F1: what each command does and the two file formats, in a window beside the main one.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace velmar::desktop {

// Not modal, so the user can read it while working the main window (it is the main window's child).
class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace velmar::desktop
