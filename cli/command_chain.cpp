/*
 * Cuts a chain at its plus signs, checks each name by the caller's lookup as it goes, and last
 * compares the number of arguments with what city-list needs.
 */
#include "cli/command_chain.h"

#include <algorithm>

namespace velmar::cli {

std::string SplitChain(std::string_view text, std::size_t argumentCount,
                       const std::function<const CommandEntry*(std::string_view)>& find,
                       std::vector<std::string>& chain) {
  chain.clear();
  std::size_t from = 0;
  while (true) {
    const std::size_t plus = text.find('+', from);
    const std::string_view name = text.substr(from, plus == std::string_view::npos ? plus : plus - from);
    // Also catches a plus at either end: in "bfs+" the second name starts at 4, the end of the
    // text, and is empty.
    if (name.empty()) return "an empty command in the chain " + std::string(text);
    const CommandEntry* entry = find(name);
    if (entry != nullptr && entry->kind == CommandEntry::Kind::kBatch)
      return std::string(name) + " cannot be chained";
    if (entry == nullptr) return "unknown command " + std::string(name);
    // Names found before a bad one stay in chain, so it is complete only when the returned text is
    // empty.
    chain.emplace_back(name);
    if (plus == std::string_view::npos) break;
    from = plus + 1;
  }
  const auto cityLists = std::count(chain.begin(), chain.end(), "city-list");
  if (cityLists > 1) return "a chain can save the city list once only";
  if (cityLists == 1 && argumentCount != 1) return "city-list needs the path of the file to write";
  if (cityLists == 0 && argumentCount != 0) return std::string(text) + " takes no argument";
  return {};
}

}  // namespace velmar::cli
