// Rows a list shows without holding them: each row's cells worked out when asked for, so that a table of
// hundreds of millions of rows costs the data it is derived from, not its texts.
#pragma once

#include <cstddef>
#include <string>

namespace velmar::platform {

class RowSource {
 public:
  virtual ~RowSource() = default;

  virtual std::size_t RowCount() const = 0;
  // The cells every row has; a list that copies the rows sets each cell after the first.
  virtual std::size_t ColumnCount() const = 0;
  // "" past the last row or column. Called on one thread at a time: a source may keep what it worked out
  // last, as rows are mostly read in order.
  virtual std::string Cell(std::size_t row, std::size_t column) const = 0;
};

}  // namespace velmar::platform
