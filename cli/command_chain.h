// Command chains: "CMD1+CMD2+..." runs the commands one after the other on the same window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.h"

namespace velmar::cli {

// Splits the chain into its commands and checks them against the commands find knows (null: unknown), the
// batch runner's own never chained, and the number of arguments given (only city-list takes one, the file to
// write, so a chain holds it at most once). Returns an error text, empty when the chain is sound.
std::string SplitChain(std::string_view text, std::size_t argumentCount,
                       const std::function<const CommandEntry*(std::string_view)>& find,
                       std::vector<std::string>& chain);

}  // namespace velmar::cli
