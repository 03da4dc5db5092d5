// A run's rows as a source it can derive them from: the window's list shows them from it, and a view that
// wants them one at a time gets each inserted with its cells set, in order.
#pragma once

#include <memory>

#include "algorithms/step_view.h"
#include "platform/row_source.h"

namespace velmar {

// The rows from the list's first on; the list has no rows yet (the run has just shown its columns).
void ShowDerivedRows(StepView& view, const std::shared_ptr<const platform::RowSource>& rows);

}  // namespace velmar
