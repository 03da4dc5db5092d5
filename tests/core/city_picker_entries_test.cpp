// The pickers' entries sorted once by the cities' places against the plain rule: each entry added one by one
// at its sorted place in a picker, in list order, "all cities" first.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/city_picker_entries.h"
#include "network/number_text.h"
#include "network/road_network_builder.h"
#include "platform/headless/headless_combo_box.h"

namespace velmar {
namespace {

std::vector<std::string> Texts(const platform::EntryList& list) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
  return texts;
}

struct NameCase {
  const char* what;
  std::string letters;  // names are drawn from these
  int longest;
};

class CityPickerEntries : public ::testing::TestWithParam<NameCase> {};

TEST_P(CityPickerEntries, StandInTheOrderAddingThemOneByOneGives) {
  std::mt19937 random(21);
  const NameCase& c = GetParam();
  for (int round = 0; round < 10; ++round) {
    std::string mileage;
    for (int i = 0; i < 300; ++i) {
      for (int side = 0; side < 2; ++side) {
        std::string name;
        for (int k = 1 + static_cast<int>(random() % c.longest); k > 0; --k)
          name += c.letters[random() % c.letters.size()];
        mileage += name + " ";
      }
      mileage += "1\n";
    }
    const std::shared_ptr<Network> network = BuildRoadNetwork(mileage);
    for (City* city : network->Cities()) {  // equal names of other case then differ by their position
      city->latitude = static_cast<double>(random() % 3);
      city->longitude = -static_cast<double>(random() % 3);
    }
    platform::HeadlessComboBox start;
    platform::HeadlessComboBox destination;
    destination.AddEntry("all cities");
    for (const City* city : network->Cities()) {
      start.AddEntry(city->name + " " + FormatFixed2(city->latitude) + " " + FormatFixed2(city->longitude));
      destination.AddEntry(city->name);
    }
    const CityPickerLists lists = MakeCityPickerLists(network);
    ASSERT_EQ(Texts(*lists.start), start.Entries()) << c.what << " round " << round;
    ASSERT_EQ(Texts(*lists.destination), destination.Entries()) << c.what << " round " << round;

    // Selecting by a prefix in the list finds what it finds among the texts.
    platform::HeadlessComboBox listed;
    listed.SetEntryList(lists.start);
    for (const std::string prefix : {"a", "A", "ab", "a ", "z", "", "B0"}) {
      listed.SelectPrefixOrSetText(prefix);
      start.SelectPrefixOrSetText(prefix);
      EXPECT_EQ(listed.Text(), start.Text()) << prefix;
      EXPECT_EQ(listed.CurrentSelection(), start.CurrentSelection()) << prefix;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, CityPickerEntries,
    ::testing::Values(NameCase{"distinct fixed-width names", "0123456789", 1},
                      NameCase{"case variants and prefixes", "aAbB", 3},
                      NameCase{"names ordered apart from their entries by bytes below the blank",
                               std::string("a\x01\x1f!", 4), 3},
                      NameCase{"all cities among the names", "acilst", 6},
                      NameCase{"prefixes of one another on both sides of eight bytes", "aA", 11},
                      NameCase{"zero bytes inside names longer than eight", std::string("a\0A", 3), 10}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CityPickerEntries, ALargeNetworkSortedInPartsMergesToTheSameOrder) {
  std::mt19937 random(8);
  std::string mileage;
  for (int i = 0; i < 40000; ++i) {
    for (int side = 0; side < 2; ++side) {
      std::string name;
      for (int k = 1 + static_cast<int>(random() % 5); k > 0; --k) name += "aBcD"[random() % 4];
      mileage += name + " ";
    }
    mileage += "1\n";
  }
  const std::shared_ptr<Network> network = BuildRoadNetwork(mileage);
  ASSERT_GT(network->CityCount(), 1000u);
  platform::HeadlessComboBox start;
  std::vector<std::string> entries;
  for (const City* city : network->Cities()) entries.push_back(city->name + " 0.00 0.00");
  start.AddEntries(entries);  // the same as adding them one by one
  EXPECT_EQ(Texts(*MakeCityPickerLists(network).start), start.Entries());
}

// The lists say whether every entry is plain ASCII, which lets a picker search them by halving; one byte
// above 127 in any name, wherever it sorts, says no.
TEST(CityPickerEntries, SayWhetherEveryEntryIsPlainAscii) {
  struct Case {
    const char* mileage;
    bool asciiOnly;
  };
  const Case cases[] = {
      {"Albany Boston 1\nBoston Chicago 2\n", true},
      {"A\x01\x7f~ B 1\n", true},
      {"Albany Boston 1\nZ\xc3\xbcrich Boston 2\n", false},
      {"\xff Boston 1\n", false},
  };
  for (const Case& c : cases) {
    const CityPickerLists lists = MakeCityPickerLists(BuildRoadNetwork(c.mileage));
    EXPECT_EQ(lists.start->AsciiOnly(), c.asciiOnly) << c.mileage;
    EXPECT_EQ(lists.destination->AsciiOnly(), c.asciiOnly) << c.mileage;
  }
  // Spread over many parts, the one name that is not ASCII is still seen.
  std::string mileage;
  for (int i = 0; i < 100000; ++i) mileage += "C" + std::to_string(i) + " C" + std::to_string(i + 1) + " 1\n";
  EXPECT_TRUE(MakeCityPickerLists(BuildRoadNetwork(mileage)).start->AsciiOnly());
  mileage += "C77777 \xc3\xa9 1\n";
  EXPECT_FALSE(MakeCityPickerLists(BuildRoadNetwork(mileage)).start->AsciiOnly());
}

}  // namespace
}  // namespace velmar
