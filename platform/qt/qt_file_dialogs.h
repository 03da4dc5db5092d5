// The Open and Save As dialogs on QFileDialog; test hooks can answer them instead of a user.
#pragma once

#include <QFileDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_dialogs.h"

namespace velmar::platform {

class QtFileDialogs : public FileDialogs {
 public:
  using Hook = std::function<std::optional<std::string>(const FileDialogRequest& request)>;

  explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;

  void SetOpenHook(Hook hook) { openHook_ = std::move(hook); }
  void SetSaveHook(Hook hook) { saveHook_ = std::move(hook); }
  // Every Open dialog asked for while run runs is answered with path, none shown: a file named on the command
  // line goes through the same Open as one picked in the dialog.
  void AnswerOpenDuring(std::string path, const std::function<void()>& run);

  // The dialog as it would be shown, not yet open.
  static std::unique_ptr<QFileDialog> MakeDialog(const FileDialogRequest& request,
                                                 QFileDialog::AcceptMode mode, QWidget* owner);

 private:
  std::optional<std::string> Run(const FileDialogRequest& request, QFileDialog::AcceptMode mode);

  QPointer<QWidget> owner_;
  Hook openHook_;
  Hook saveHook_;
  std::optional<std::string> openAnswer_;
};

}  // namespace velmar::platform
