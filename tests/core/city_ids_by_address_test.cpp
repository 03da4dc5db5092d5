// A city's id told by where its record lies: in a loaded network's one block, where cities named after a
// load lie apart, in a network built by hand and in an empty one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algorithms/city_ids_by_address.h"
#include "network/network.h"
#include "network/road_network_builder.h"
#include "tests/core/network_text.h"

namespace velmar {
namespace {

TEST(CityIdsByAddress, TellsEveryCitysIdWhereverItsRecordLies) {
  struct LayoutCase {
    const char* name;
    int loaded;  // cities of a loaded chain
    int named;   // cities named one at a time after it
    bool inBlock;
  };
  const LayoutCase cases[] = {
      {"a loaded network of several chunks", 9000, 0, true},
      {"cities named after a load", 4090, 20, false},
      {"one chunk built by hand", 0, 30, true},
      {"no city", 0, 0, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Network> network =
        c.loaded > 0 ? BuildRoadNetwork(testing::ChainMileage(c.loaded)) : std::make_unique<Network>();
    for (int i = 0; i < c.named; ++i) network->FindOrAddCity(testing::NumberedName('N', i));
    const CityIdsByAddress ids(*network);
    EXPECT_EQ(ids.InBlock(), c.inBlock);
    for (std::size_t id = 0; id < network->CityCount(); ++id) {
      const City& city = *network->CityById(id);
      ASSERT_EQ(ids.IdOf(city), city.id) << city.name;
    }
  }
}

}  // namespace
}  // namespace velmar
