#include "algorithms/derived_rows.h"

#include <climits>
#include <cstddef>

namespace velmar {

void ShowDerivedRows(StepView& view, const std::shared_ptr<const platform::RowSource>& rows) {
  if (!rows || view.ShowRows(rows)) return;
  const std::size_t count = rows->RowCount();
  const std::size_t columns = rows->ColumnCount();
  // A list counts its rows in an int: the rows past that are not listed.
  for (std::size_t row = 0; row < count && row < static_cast<std::size_t>(INT_MAX); ++row) {
    const int at = static_cast<int>(row);
    view.InsertRow(at, rows->Cell(row, 0));
    for (std::size_t column = 1; column < columns; ++column)
      view.SetCell(at, static_cast<int>(column), rows->Cell(row, column));
  }
}

}  // namespace velmar
