/*
 * Builds the help dialog once, with the text above a Close button. Closing only hides it, so the
 * same window can be shown again.
 */
#include "desktop/help_window.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "desktop/app_resources.h"

namespace velmar::desktop {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Velmar Help"));
  setModal(false);
  browser_->setOpenLinks(false);  // nothing to follow: the text is all there is
  browser_->setHtml(HelpText());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so its click arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);
  resize(560, 520);
}

}  // namespace velmar::desktop
