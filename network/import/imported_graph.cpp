/*
 * Makes a Network from what a reader gathered. A city is known by its index, shared by the names,
 * tags and coordinates, so the order of the names must not change on the way.
 */
#include "network/import/imported_graph.h"

#include <numeric>

#include "network/import/city_names.h"

namespace velmar {

void ImportedGraph::Place(std::uint32_t city, double latitude, double longitude) {
  // The three arrays grow together to cover every city so far: placing city 2 of 5 makes room for
  // 5, the others marked 0.
  if (placed.size() <= city) {
    const std::size_t size = std::max<std::size_t>(names.size(), city + 1);
    latitudes.resize(size, 0.0);
    longitudes.resize(size, 0.0);
    placed.resize(size, 0);
  }
  latitudes[city] = latitude;
  longitudes[city] = longitude;
  placed[city] = 1;
}

ImportedNetwork BuildImportedNetwork(ImportedGraph graph) {
  ImportedNetwork result;
  const std::size_t n = graph.names.size();
  result.coordinatesRead = !graph.placed.empty();
  if (n == 0) return result;
  bool prefixFree = true;
  // Only names kept as written have to be tested for one beginning another; in the other cases
  // they are taken to be free of that.
  if (graph.namesAsWritten) {
    prefixFree = NamesPrefixFree(graph.names);
  } else if (!graph.namesDistinct) {
    for (std::string& name : graph.names) name = CleanCityName(name);
    MakeNamesDistinct(graph.names, graph.tags);
  }
  std::vector<std::uint32_t> listOrder(n);
  // Filling from the back gives the reversed list: three cities become 2, 1, 0.
  std::iota(listOrder.rbegin(), listOrder.rend(), 0u);
  result.network = Network::FromRoads(std::move(graph.names), listOrder, std::move(graph.roads), prefixFree);
  Network& network = *result.network;
  network.SetUnit(graph.unit);
  // `placed` may be shorter than the names, when cities were added after the last Place; those
  // stay without coordinates.
  for (std::size_t id = 0; id < graph.placed.size() && id < n; ++id) {
    if (!graph.placed[id]) continue;
    City& city = *network.CityById(id);
    city.latitude = graph.latitudes[id];
    city.longitude = graph.longitudes[id];
    result.box.Include(city.latitude, city.longitude);
    result.citiesPlaced = true;
  }
  return result;
}

}  // namespace velmar
