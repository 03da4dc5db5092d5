// Builds the network of a whole mileage file in one go, on all cores: the lines split in parallel, the names
// hashed, the road lists built in bulk and sorted once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "network/load_ticker.h"
#include "network/network.h"
#include "platform/line_split.h"

namespace velmar {

// The network that reading `text` line by line and calling ParseRoadLine for every line that HoldsRoad would
// give: the same cities, list order, road lists and numbers. A line ends at "\n" (a "\r" before it
// dropped); the last line needs no line end. The text is released as soon as the names are copied out.
std::unique_ptr<Network> BuildRoadNetwork(std::string text);
// The same with the text split into parts of at least minimumPartBytes (one per core at most): tests split
// small texts finely, so that parts meet and race on every name.
std::unique_ptr<Network> BuildRoadNetwork(std::string text, std::size_t minimumPartBytes);
// The same, telling the ticker how far it has got in a stage of the text's size in units; throws LoadStopped
// once the ticker asks it to stop.
std::unique_ptr<Network> BuildRoadNetwork(std::string text, LoadTicker& ticker);
std::unique_ptr<Network> BuildRoadNetwork(std::string text, std::size_t minimumPartBytes, LoadTicker& ticker);

// Splits `text` into the lines that BuildRoadNetwork reads, calling each(line) in file order.
template <typename Each>
void ForEachTextLine(std::string_view text, Each&& each) {
  ForEachLine(text, each);
}

}  // namespace velmar
