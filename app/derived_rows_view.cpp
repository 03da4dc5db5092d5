// MainWindowLogic as the StepView of a run that derives its rows: the window's list shows them from the
// source, the record keeps the source itself.
#include "app/main_window_logic.h"

namespace velmar {

bool MainWindowLogic::ShowRows(const std::shared_ptr<const platform::RowSource>& rows) {
  // Only a run computed ahead takes derived rows: a live run's rows go to the list one at a time, and the
  // batch runner writes each out as it comes.
  if (!ahead_ || !rows || aheadScreen_.RowCount() != 0) return false;
  CheckCancelled();
  aheadScreen_.ShowRows(rows);
  record_.ShowRows(rows);
  return true;
}

}  // namespace velmar
