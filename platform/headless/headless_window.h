// The main window's controls held in memory: what the batch runner and the window-logic tests run on.
#pragma once

#include "platform/headless/headless_combo_box.h"
#include "platform/headless/headless_controls.h"
#include "platform/headless/headless_list_view.h"
#include "platform/window_controls.h"

namespace velmar::platform {

struct HeadlessWindow {
  HeadlessButton okButton;
  HeadlessButton continueButton;
  HeadlessMapSurface mapSurface;
  HeadlessComboBox destinationPicker;
  HeadlessListView resultList;
  HeadlessComboBox startPicker;
  HeadlessStatusField statusField;
  HeadlessMessageBox messageBox;
  HeadlessFileDialogs fileDialogs;
  HeadlessPauseHost pauseHost;
  HeadlessBackgroundWork backgroundWork;
  HeadlessBackgroundWork runWork;
  HeadlessSlicedWork slicedWork;

  WindowControls Controls() {
    return {okButton,   continueButton, mapSurface, destinationPicker, resultList, startPicker, statusField,
            messageBox, fileDialogs,    pauseHost,  &backgroundWork,   &runWork,   &slicedWork};
  }
};

}  // namespace velmar::platform
