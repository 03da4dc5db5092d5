// Command chains: "CMD1+CMD2+..." runs the commands one after the other on the same window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::cli {

// Splits the chain into its commands and checks them against the known names and the number of arguments
// given (only city-list takes one, the file to write, so a chain holds it at most once). Returns an error
// text, empty when the chain is sound.
std::string SplitChain(std::string_view text, std::size_t argumentCount,
                       const std::function<bool(std::string_view)>& isKnown, std::vector<std::string>& chain);

}  // namespace velmar::cli
