// What a reader of another program's road network gives, and the network made of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/coordinates_line.h"
#include "network/length_unit.h"
#include "network/network.h"

namespace velmar {

struct ImportedGraph {
  // By city, in the order the file gives them: the name as the file has it (cleaned and made distinct when
  // the network is built), and the tag its suffix would show (see MakeNamesDistinct); empty: the city's
  // number.
  std::vector<std::string> names;
  std::vector<std::int64_t> tags;
  // By city, in degrees, where `placed` is 1; all three empty when the file gives no coordinates.
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  std::vector<std::uint8_t> placed;
  std::vector<Network::RoadSpec> roads;  // each from first to second, its forward direction
  LengthUnit unit = LengthUnit::kMetres;
  bool namesDistinct = false;   // the reader made the names clean, distinct and none beginning another
  bool namesAsWritten = false;  // the names stay as they are, whatever begins what (the lookup rule applies)

  std::uint32_t AddCity(std::string name) {
    names.push_back(std::move(name));
    return static_cast<std::uint32_t>(names.size() - 1);
  }
  // Gives the city a place, making room for the coordinates of every city so far.
  void Place(std::uint32_t city, double latitude, double longitude);
};

struct ImportedNetwork {
  std::unique_ptr<Network> network;  // null when the file names no city
  bool coordinatesRead = false;      // the file gave coordinates: then box and citiesPlaced describe them
  BoundingBox box = BoundingBox::Empty();
  bool citiesPlaced = false;
};

// The network of the graph: the names cleaned and made distinct, the city list in the reverse of the file's
// order (the last city named at its head, as a mileage file's list is), the coordinates set.
ImportedNetwork BuildImportedNetwork(ImportedGraph graph);

}  // namespace velmar
