/*
 * Splits the network into parts by repeated breadth-first walks, one from each city that no
 * earlier walk labelled. A nonzero label in part_ marks a city as reached, while queue_ and taken_
 * hold the current walk. A part's row and pause come only once its walk has ended, because its
 * size is known only then.
 */
#include "algorithms/connected_parts.h"

#include <string>

namespace velmar {

using platform::Alignment;

void ConnectedPartsRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network != nullptr) view_.ResetMarks();
  LabelParts(network);
}

void ConnectedPartsRun::LabelParts(Network* network) {
  view_.ShowColumns(
      {{"Part", Alignment::Left, 40}, {"City", Alignment::Left, 110}, {"Cities", Alignment::Right, 60}});
  queue_.clear();
  taken_ = 0;
  if (network == nullptr) return;
  part_.assign(network->CityCount(), 0);
  std::int32_t parts = 0;
  for (City* first : network->Cities()) {
    if (part_[Network::CityId(*first)] != 0) continue;
    const std::int32_t part = ++parts;
    const Color color = GroupColor(static_cast<std::size_t>(part - 1));
    queue_.clear();
    taken_ = 0;
    part_[Network::CityId(*first)] = part;
    queue_.push_back(first);
    while (taken_ < queue_.size()) {
      // Taking a city only moves the index on, so the queue still holds the whole part when the
      // walk ends and its size is the part's size.
      City& city = *queue_[taken_++];
      view_.SetCityColor(city, color);
      for (const Road* road : city.roads) {
        std::int32_t& label = part_[Network::CityId(*road->to)];
        if (label != 0) continue;
        // Labelled on joining the queue, not on leaving it, so that a city reached by several
        // roads is queued and counted once.
        label = part;
        queue_.push_back(road->to);
      }
    }
    const int row = part - 1;
    const std::string size = std::to_string(queue_.size());
    view_.InsertRow(row, std::to_string(part));
    view_.SetCell(row, 1, first->name);
    view_.SetCell(row, 2, size);
    view_.RequestRepaint();
    view_.TakeCity(*first, nullptr);
    const std::string message = "Part " + std::to_string(part) + " from " + first->name + ": " + size +
                                (queue_.size() == 1 ? " city" : " cities");
    if (!view_.Pause(message)) {
      queue_.clear();
      taken_ = 0;
      return;
    }
  }
  queue_.clear();
  taken_ = 0;
  view_.RequestRepaint();
}

}  // namespace velmar
