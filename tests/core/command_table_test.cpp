// The command table that the dispatch, the menu and the batch runner share: every entry reachable by its id
// and its name, and each kind of entry with what it runs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_ids.h"
#include "app/command_table.h"

namespace velmar {
namespace {

TEST(CommandTable, EveryEntryIsFoundByItsIdAndNameAndRunsSomething) {
  std::set<CommandId> ids;
  std::set<std::string> names;
  std::set<std::string> places;
  const std::string help = BatchCommandHelp();
  for (const CommandEntry& entry : CommandTable()) {
    SCOPED_TRACE(std::string(entry.label));
    EXPECT_TRUE(ids.insert(entry.id).second) << "id used twice";
    EXPECT_EQ(FindCommand(entry.id), &entry);
    EXPECT_TRUE(places
                    .insert(std::string(entry.menu) + ">" + std::string(entry.submenu) + ">" +
                            std::string(entry.label))
                    .second)
        << "two entries in one place";
    if (entry.kind == CommandEntry::Kind::kAlgorithm) {
      EXPECT_NE(entry.makeRun, nullptr);
      EXPECT_FALSE(entry.batchName.empty()) << "every algorithm can be run from the batch runner";
    } else {
      EXPECT_TRUE(entry.handler != nullptr || entry.playSpeed > 0) << "a handler or a play speed";
    }
    if (!entry.batchName.empty()) {
      EXPECT_TRUE(names.insert(std::string(entry.batchName)).second) << "name used twice";
      EXPECT_EQ(FindBatchCommand(entry.batchName), &entry);
      EXPECT_NE(help.find("  " + std::string(entry.batchName) + " "), std::string::npos) << help;
      EXPECT_NE(help.find(std::string(entry.batchHelp)), std::string::npos);
    }
  }
  EXPECT_EQ(FindCommand(command::kOk), nullptr);  // the buttons and keys are the window's own
  EXPECT_EQ(FindBatchCommand(""), nullptr);
  EXPECT_EQ(FindBatchCommand("network"), nullptr);  // the batch runner's own
  // The Step menu comes after the menus the window had.
  EXPECT_EQ(CommandTable().back().menu, "Step");
}

}  // namespace
}  // namespace velmar
