/*
 * Hands the rows to the view as a source, and writes them out cell by cell only when ShowRows
 * returns false; null rows show nothing.
 */
#include "algorithms/derived_rows.h"

#include <cstddef>

namespace velmar {

void ShowDerivedRows(StepView& view, const std::shared_ptr<const platform::RowSource>& rows) {
  if (!rows || view.ShowRows(rows)) return;
  platform::WriteRows(
      *rows, [&](std::size_t row, const std::string& text) { view.InsertRow(static_cast<int>(row), text); },
      [&](std::size_t row, std::size_t column, const std::string& text) {
        view.SetCell(static_cast<int>(row), static_cast<int>(column), text);
      });
}

}  // namespace velmar
