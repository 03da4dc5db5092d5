// File > Save Network As…: GraphML that opens as the network it was, a mileage file in whole miles, and
// failures that harm no old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/save_network_command.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::WindowFixture;

// Every city with its place and road list, as the batch runner's network command prints them.
std::string Described(const Network& network) {
  std::string text;
  for (const City* city : network.Cities()) {
    text += city->name + " " + std::to_string(city->latitude) + " " + std::to_string(city->longitude) + ":";
    for (const Road* road : city->roads)
      text += " " + road->to->name + "/" + std::to_string(road->length) + (road->forward ? "f" : "b");
    text += "\n";
  }
  return text;
}

void SaveAs(WindowFixture& fx, const std::string& path) {
  fx.window.fileDialogs.answers = {path};
  SaveNetworkAs(fx.logic, fx.window.fileDialogs, fx.window.messageBox);
}

constexpr const char* kTown = R"(<osm version="0.6">
  <node id="1" lat="0" lon="0"/><node id="2" lat="0" lon="0.01"/><node id="3" lat="0.01" lon="0.01"/>
  <way id="10"><nd ref="1"/><nd ref="2"/><nd ref="3"/><nd ref="1"/><tag k="highway" v="residential"/>
    <tag k="name" v="Ring &amp; Road"/><tag k="oneway" v="-1"/></way>
  <way id="11"><nd ref="2"/><nd ref="3"/><tag k="highway" v="primary"/><tag k="name" v="&lt;Main&gt;"/></way>
</osm>)";

TEST(SaveNetwork, GraphMlOpensAsTheNetworkItWas) {
  struct Case {
    const char* name;
    const char* mileage;  // or null for the town
    const char* coordinates;
  };
  // A town in metres with one-way roads and names to escape; a mileage file whose names begin each other and
  // whose opposite roads of one length must stay two.
  for (const Case c :
       {Case{"town.osm", nullptr, nullptr},
        Case{"net.aaa", "York York,_PA 5\nYork,_PA York 5\nYork Ames 3\n", "York 4200000 -7100000\n"}}) {
    WindowFixture fx;
    if (c.mileage) {
      fx.Open(c.mileage, c.coordinates);
    } else {
      fx.OpenPath(fx.dir.Write(c.name, kTown));
    }
    ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
    const std::string before = Described(*fx.logic.CurrentNetwork());
    const LengthUnit unit = fx.logic.CurrentNetwork()->Unit();
    const std::string saved = (fx.dir.path() / "saved.graphml").string();
    SaveAs(fx, saved);
    EXPECT_TRUE(fx.Messages().empty()) << fx.Messages().front();
    EXPECT_EQ(fx.window.fileDialogs.requests.back().filterLabel, "GraphML (*.graphml)");
    fx.OpenPath(saved);
    EXPECT_EQ(Described(*fx.logic.CurrentNetwork()), before);
    EXPECT_EQ(fx.logic.CurrentNetwork()->Unit(), unit);
    if (c.mileage) {
      EXPECT_EQ(fx.logic.CurrentNetwork()->FindCity("York"), fx.CityNamed("York,_PA"));  // the lookup rule
    }
  }
}

TEST(SaveNetwork, AMileageFileHoldsWholeMilesAndTheCoordinatesBesideIt) {
  WindowFixture fx;
  fx.OpenPath(fx.dir.Write("long.gr", "p sp 3 2\na 1 2 1609\na 3 2 2415\n"));
  fx.dir.Write("long.co", "");
  const std::string saved = (fx.dir.path() / "long-miles.aaa").string();
  SaveAs(fx, saved);
  EXPECT_EQ(testing::ReadAll(saved), "N1 N2 1\nN3 N2 2\n");  // 1609 m is 1.0 mile, 2415 m 1.5: rounded
  EXPECT_FALSE(std::filesystem::exists(fx.dir.path() / "long-miles.lat"));  // no coordinates to write

  fx.OpenPath(fx.dir.Write("placed.csv",
                           "from,to,length,from_lat,from_lon,to_lat,to_lon\nA,B,8047,42.5,-71.25,-1,2\n"));
  const std::string placed = (fx.dir.path() / "placed.aaa").string();
  SaveAs(fx, placed);
  EXPECT_EQ(testing::ReadAll(placed), "A B 5\n");
  EXPECT_EQ(testing::ReadAll(fx.dir.path() / "placed.lat"), "B -100000 200000\nA 4250000 -7125000\n");
  fx.OpenPath(placed);
  EXPECT_EQ(fx.logic.CurrentNetwork()->Unit(), LengthUnit::kMiles);
  EXPECT_DOUBLE_EQ(fx.CityNamed("A")->longitude, -71.25);
}

TEST(SaveNetwork, AFailureIsReportedAndHarmsNoOldFile) {
  WindowFixture fx;
  SaveAs(fx, (fx.dir.path() / "none.graphml").string());
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{"There is no network to save: open one first."}));
  EXPECT_FALSE(std::filesystem::exists(fx.dir.path() / "none.graphml"));

  fx.Open("Caf\xE9 B 1\n");  // a Latin-1 name, no UTF-8 text
  const std::string old = fx.dir.Write("old.graphml", "old");
  SaveAs(fx, old);
  EXPECT_EQ(fx.Messages().back(),
            old +
                ": the city Caf\xE9 has a name GraphML cannot hold (it is not UTF-8 text); "
                "save the network as a mileage file instead");
  EXPECT_EQ(testing::ReadAll(old), "old");

  const std::string folder = (fx.dir.path() / "shut").string();
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0500);
  if (::access(folder.c_str(), W_OK) != 0) {  // root writes anywhere
    SaveAs(fx, folder + "/x.graphml");
    EXPECT_EQ(fx.Messages().back(), "Access to " + folder + "/x.graphml was denied.");
  }
  fx.window.fileDialogs.answers = {};
  const std::size_t shown = fx.Messages().size();
  SaveNetworkAs(fx.logic, fx.window.fileDialogs, fx.window.messageBox);  // cancelled
  EXPECT_EQ(fx.Messages().size(), shown);
}

}  // namespace
}  // namespace velmar
