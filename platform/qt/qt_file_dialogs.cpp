/*
 * Answers requests for a file name, either from a preset answer or hook or by running a modal
 * dialog built from the request. Paths cross between bytes and Qt text through QFile's name
 * encoding, while labels and patterns go through the display text conversion. Cancelling gives no
 * value, which callers must tell apart from a chosen path.
 */
#include "platform/qt/qt_file_dialogs.h"

#include <QFile>

#include "platform/qt/qt_text.h"

namespace velmar::platform {
namespace {

QString PathText(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

}  // namespace

// A preset answer wins over the hook, and the hook over a real dialog.
std::optional<std::string> QtFileDialogs::ChooseFileToOpen(const FileDialogRequest& request) {
  if (openAnswer_) return openAnswer_;
  if (openHook_) return openHook_(request);
  return Run(request, QFileDialog::AcceptOpen);
}

void QtFileDialogs::AnswerOpenDuring(std::string path, const std::function<void()>& run) {
  openAnswer_ = std::move(path);
  // The destructor clears the answer even when run throws, so later Open requests don't get a
  // stale path.
  struct Forget {
    std::optional<std::string>& answer;
    ~Forget() { answer.reset(); }
  } forget{openAnswer_};
  run();
}

std::optional<std::string> QtFileDialogs::GetSaveFileName(const FileDialogRequest& request) {
  if (saveHook_) return saveHook_(request);
  return Run(request, QFileDialog::AcceptSave);
}

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request,
                                              QFileDialog::AcceptMode mode) {
  const std::unique_ptr<QFileDialog> dialog = MakeDialog(request, mode, owner_);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  // An accepted dialog with no file counts as cancelled, which also keeps first() from being
  // called on an empty list.
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen.first()).toStdString();
}

std::unique_ptr<QFileDialog> QtFileDialogs::MakeDialog(const FileDialogRequest& request,
                                                       QFileDialog::AcceptMode mode, QWidget* owner) {
  auto dialog = std::make_unique<QFileDialog>(
      owner, mode == QFileDialog::AcceptOpen ? QStringLiteral("Open") : QStringLiteral("Save As"));
  dialog->setAcceptMode(mode);
  // A name of a file that does not exist is accepted: the command reports it when it cannot open it.
  dialog->setFileMode(QFileDialog::AnyFile);
  // An existing file is returned without a question, so whether to overwrite it is left to the
  // caller.
  if (mode == QFileDialog::AcceptSave) dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setDefaultSuffix(ToDisplayText(request.defaultExtension));
  if (!request.filterPattern.empty()) {
    // The list of types shows the label alone, as written; the pattern only filters.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // Qt reads the pattern from the parentheses: label "Maps" with pattern "*.map" becomes "Maps
    // (*.map)". The further filters are added only when this first pattern is not empty.
    QStringList filters{ToDisplayText(request.filterLabel) + QStringLiteral(" (") +
                        ToDisplayText(request.filterPattern) + QStringLiteral(")")};
    for (const FileFilter& more : request.moreFilters)
      filters << ToDisplayText(more.label) + QStringLiteral(" (") + ToDisplayText(more.pattern) +
                     QStringLiteral(")");
    dialog->setNameFilters(filters);
  }
  if (!request.initialDirectory.empty()) dialog->setDirectory(PathText(request.initialDirectory));
  if (!request.initialFileName.empty()) dialog->selectFile(PathText(request.initialFileName));
  return dialog;
}

}  // namespace velmar::platform
