// The start-city lookup that several commands begin with.
#pragma once

#include "algorithms/step_view.h"

namespace velmar {

// The pickers read from the controls, then FindCity with the start picker's text; null when no network is
// loaded or no city matches (the caller shows kNoSuchCity).
inline City* LookUpStartCity(StepView& view) {
  const PickerTexts& texts = view.ReadPickers();
  Network* network = view.LoadedNetwork();
  return network != nullptr ? network->FindCity(texts.start) : nullptr;
}

}  // namespace velmar
