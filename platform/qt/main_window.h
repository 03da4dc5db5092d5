// The real main window: the dialog with its menu, pickers, result list, status field, buttons and map area.
#pragma once

#include <QDialog>
#include <QFont>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/road_map_dlg.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/map_widget.h"
#include "platform/qt/qt_button.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_list_view.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_status_field.h"
#include "platform/qt/qt_wait_loop.h"

class QAction;
class QGroupBox;
class QMenuBar;

namespace velmar::platform {

// Laid out from the window template in dialog units through the dialog font; fixed in size. Only OK closes
// it: Esc, the close box and Alt+F4 leave it open. F1 asks the application for help (helpRequested).
class MainWindow : public QDialog {
  Q_OBJECT

 public:
  // Makes the window logic on the window's controls; a test may hand in a logic of its own.
  using LogicFactory =
      std::function<std::unique_ptr<CRoadMapDlg>(WindowControls controls, std::string sampleDirectory)>;

  explicit MainWindow(std::string sampleDirectory, const LogicFactory& makeLogic = {});
  ~MainWindow() override;

  // The window template's font: sans-serif, 8 points.
  static QFont DialogFont();

  CRoadMapDlg& Logic() { return *logic_; }
  DialogBaseUnits BaseUnits() const { return units_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  // The area the template lays out, below the menu bar.
  QWidget* ClientArea() const { return client_; }
  // The menu entry of a command id; null when no entry has it.
  QAction* ActionFor(int commandId) const;

  QtButton& OkButton() { return okButton_; }
  QtButton& ContinueButton() { return continueButton_; }
  QtComboBox& StartPicker() { return startPicker_; }
  QtComboBox& DestinationPicker() { return destinationPicker_; }
  QtListView& ResultList() { return resultList_; }
  QtStatusField& StatusField() { return statusField_; }
  MapWidget& MapArea() { return *mapArea_; }
  QGroupBox* StartGroup() const { return startGroup_; }
  QGroupBox* DestinationGroup() const { return destinationGroup_; }
  QtMessageBox& MessageBoxes() { return messageBox_; }
  QtFileDialogs& FileDialogs() { return fileDialogs_; }

 signals:
  void helpRequested();

 public slots:
  // Esc: ignored.
  void reject() override;

 protected:
  // The close box and Alt+F4: ignored.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
  void AddCommand(QWidget* menu, const QString& text, int commandId);
  void LayOut();
  void OnOk();

  // In the template's tab order; each control is made by its member's initialiser.
  QMenuBar* menuBar_;
  QWidget* client_;
  DialogBaseUnits units_;
  QtButton okButton_;
  QGroupBox* startGroup_;
  QtComboBox startPicker_;
  QtListView resultList_;
  QGroupBox* destinationGroup_;
  QtComboBox destinationPicker_;
  MapWidget* mapArea_;
  QtStatusField statusField_;
  QtButton continueButton_;
  QtMessageBox messageBox_;
  QtFileDialogs fileDialogs_;
  QtWaitLoop waitLoop_;
  std::map<int, QAction*> actions_;
  std::unique_ptr<CRoadMapDlg> logic_;
};

}  // namespace velmar::platform
