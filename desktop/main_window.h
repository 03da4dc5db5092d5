// The real main window: the dialog with its menu, pickers, result list, status field, buttons and map area.
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/command_table.h"
#include "app/main_window_logic.h"
#include "app/window_template.h"
#include "desktop/repeat_gate.h"
#include "platform/qt/map_widget.h"
#include "platform/qt/qt_background_work.h"
#include "platform/qt/qt_button.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_list_view.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_pause_host.h"
#include "platform/qt/qt_sliced_work.h"
#include "platform/qt/qt_status_field.h"

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QTimer;

namespace velmar::desktop {

class ViewMenu;

// Laid out from the window template in dialog units at the shipped font's base units; opens at that size
// (or the largest that fits the screen) and may be resized or maximised, the map taking the room. Only OK
// closes it: Esc, the close box and Alt+F4 leave it open. F1 asks the application for help (helpRequested).
//
// The menu, the buttons' texts and the keys are built from the command table. Its Step menu goes back and
// forward through the steps of the last command, from the keyboard too (Space, Left or Backspace, End, P); a
// timer plays the steps at the chosen speed. The title names the open file and, while a command is paused or
// an earlier step is shown, the step shown.
class MainWindow : public QDialog {
  Q_OBJECT

 public:
  // Makes the window logic on the window's controls; a test may hand in a logic of its own.
  using LogicFactory = std::function<std::unique_ptr<MainWindowLogic>(platform::WindowControls controls,
                                                                      std::string sampleDirectory)>;

  explicit MainWindow(std::string sampleDirectory, const LogicFactory& makeLogic = {});
  ~MainWindow() override;

  // The window template's font: the shipped narrow sans-serif.
  static QFont DialogFont();

  // The largest size up to the default that fits the available area, centred in it (done at construction
  // for the window's screen).
  void FitToScreen(const QRect& available);

  MainWindowLogic& Logic() { return *logic_; }
  // The base units the template is laid out with.
  static window_template::BaseUnits BaseUnits() { return window_template::kBaseUnits; }
  QMenuBar* MenuBar() const { return menuBar_; }
  // The area the template lays out, below the menu bar.
  QWidget* ClientArea() const { return client_; }
  // The menu entry of a command id; null when no entry has it.
  QAction* ActionFor(CommandId commandId) const;
  // The timer that plays the steps; it runs only while Play is on, at the chosen speed.
  QTimer* PlayTimer() const { return playTimer_; }
  ViewMenu& View() const { return *viewMenu_; }
  // Step > Mouse moves take steps.
  QAction* MouseMovesTakeSteps() const { return ActionFor(command::kMouseMovesTakeSteps); }

  platform::QtButton& OkButton() { return okButton_; }
  platform::QtButton& ContinueButton() { return continueButton_; }
  // "Step 12 of 128" while a command's steps are shown.
  QLabel& StepCount() { return *stepCount_; }
  platform::QtComboBox& StartPicker() { return startPicker_; }
  platform::QtComboBox& DestinationPicker() { return destinationPicker_; }
  platform::QtListView& ResultList() { return resultList_; }
  platform::QtStatusField& StatusField() { return statusField_; }
  platform::MapWidget& MapArea() { return *mapArea_; }
  QGroupBox* StartGroup() const { return startGroup_; }
  QGroupBox* DestinationGroup() const { return destinationGroup_; }
  platform::QtMessageBox& MessageBoxes() { return messageBox_; }
  platform::QtFileDialogs& FileDialogs() { return fileDialogs_; }
  platform::QtBackgroundWork& BackgroundWork() { return backgroundWork_; }
  // Where a command computes its steps.
  platform::QtBackgroundWork& RunWork() { return runWork_; }
  platform::QtSlicedWork& SlicedWork() { return slicedWork_; }

 signals:
  void helpRequested();

 public slots:
  // Esc: ignored.
  void reject() override;
  // One step of Play: the play timer's timeout.
  void PlayTick();

 protected:
  // The close box and Alt+F4: ignored.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenu();
  QAction* AddCommand(QWidget* menu, const CommandEntry& entry);
  // Binds an entry the window carries out itself; false when it is none of those bound here.
  bool BindDesktopCommand(CommandId commandId, QAction& action);
  // A command found by its keys only.
  void RunKeyCommand(CommandId commandId);
  void RunCommand(CommandId commandId);
  void LayOut();
  int MenuHeight(int width) const;
  void PlaceControls();
  void OnOk();
  // The title, the Step menu's checks and the play timer, after the steps, the pause or Play changed.
  void ShowStepState();

  // In the template's tab order; each control is made by its member's initialiser.
  QMenuBar* menuBar_;
  QWidget* client_;
  platform::QtButton okButton_;
  QGroupBox* startGroup_;
  platform::QtComboBox startPicker_;
  platform::QtListView resultList_;
  QGroupBox* destinationGroup_;
  platform::QtComboBox destinationPicker_;
  platform::MapWidget* mapArea_;
  platform::QtStatusField statusField_;
  platform::QtButton continueButton_;
  QLabel* stepCount_;
  platform::QtMessageBox messageBox_;
  platform::QtFileDialogs fileDialogs_;
  platform::QtPauseHost pauseHost_;
  platform::QtBackgroundWork backgroundWork_;  // where Open reads
  platform::QtBackgroundWork runWork_;         // where a command computes its steps
  platform::QtSlicedWork slicedWork_;          // where Run to End shows the steps
  std::map<CommandId, QAction*> actions_;
  QTimer* playTimer_;
  RepeatGate stepKeys_;  // Back, Continue, Run to End, Play/Pause: at most one per turn of the event loop
  ViewMenu* viewMenu_ = nullptr;
  bool focusContinueAtPause_ = false;  // a command chosen from the menu has not paused yet
  bool busy_ = false;                  // a box of long work shows
  std::unique_ptr<MainWindowLogic> logic_;
};

}  // namespace velmar::desktop
