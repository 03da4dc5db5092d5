// The controls and services the main window's logic works through, provided by a platform layer.
#pragma once

#include "platform/background_work.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/file_dialogs.h"
#include "platform/list_view.h"
#include "platform/map_surface.h"
#include "platform/message_box.h"
#include "platform/pause_host.h"
#include "platform/sliced_work.h"
#include "platform/status_field.h"

namespace velmar::platform {

struct WindowControls {
  Button& okButton;
  Button& continueButton;
  MapSurface& mapSurface;
  ComboBox& destinationPicker;
  ListView& resultList;
  ComboBox& startPicker;
  StatusField& statusField;
  MessageBox& messageBox;
  FileDialogs& fileDialogs;
  PauseHost& pauseHost;
  // Where long work such as reading a large file runs; none: it runs in place, as in the in-memory window.
  BackgroundWork* backgroundWork = nullptr;
  // Where a command computes its steps, away from the window's events; none: in place.
  BackgroundWork* runWork = nullptr;
  // Where Run to End shows a run's steps a slice at a time, the window's events handled between; none: all
  // at once.
  SlicedWork* slicedWork = nullptr;
};

}  // namespace velmar::platform
