// Handing a file to a fast reader of plain XML a piece at a time, the file never held whole.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmar {

enum class PlainXmlRead { kRead, kDeclined, kCancelled };

// Gives `feed` the file in pieces of about 8 MB: each time what was left unread of the last piece (an
// unfinished tag or text) and the lines after it; `last` with the end of the file. `feed` returns how much
// it read, or nothing when it declines the file. A rest longer than 16 MB (a tag or a text that long) is
// declined too.
PlainXmlRead FeedPlainXmlFile(const std::string& path,
                              const std::function<bool(std::uint64_t, std::uint64_t)>& progress,
                              const std::function<std::optional<std::size_t>(std::string_view, bool)>& feed);

}  // namespace velmar
