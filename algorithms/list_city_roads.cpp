/*
 * Puts the start city in row 0 and its road entries below, in road-list order, or only warns when
 * the look-up finds no city.
 */
#include "algorithms/list_city_roads.h"

#include "algorithms/length_text.h"
#include "algorithms/start_city.h"

namespace velmar {

using platform::Alignment;

void ListCityRoadsRun::Run() {
  const City* city = LookUpStartCity(view_);
  if (city == nullptr) {
    view_.Warn(kNoSuchCity);
    return;
  }
  ListRoadsOf(view_, *city);
}

void ListCityRoadsRun::ListRoadsOf(StepView& view, const City& city) {
  view.ShowColumns({{"Destination", Alignment::Left, 100},
                    {"Mileage", Alignment::Right, 65},
                    {"Direction", Alignment::Left, 65}});
  view.InsertRow(0, city.name);
  view.SetCell(0, 1, "0");
  view.SetCell(0, 2, "Source");
  const Network* network = view.LoadedNetwork();
  // The unit comes from the network, so miles stand in when none is loaded.
  const LengthUnit unit = network ? network->Unit() : LengthUnit::kMiles;
  // Row 0 is the city's own, so three roads fill rows 1 to 3.
  int row = 1;
  for (const Road* road : city.roads) {
    view.InsertRow(row, road->to->name);
    view.SetCell(row, 1, LengthText(road->length, unit));
    view.SetCell(row, 2, road->forward ? "forward" : "backward");
    ++row;
  }
}

}  // namespace velmar
