// The command table that the dispatch, the menus, the buttons, the keys and the batch runner share: every
// entry reachable by its id and its name, and each kind of entry with what it runs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_ids.h"
#include "app/command_table.h"

namespace velmar {
namespace {

using Kind = CommandEntry::Kind;
using Place = CommandEntry::Place;

TEST(CommandTable, EveryEntryIsFoundByItsIdAndNameAndRunsSomething) {
  std::set<CommandId> ids;
  std::set<std::string> names;
  std::set<std::string> places;
  const std::string help = BatchCommandHelp();
  for (const CommandEntry& entry : CommandTable()) {
    SCOPED_TRACE(std::string(entry.label));
    EXPECT_TRUE(ids.insert(entry.id).second) << "id used twice";
    EXPECT_EQ(FindCommand(entry.id), &entry);
    EXPECT_FALSE(entry.label.empty());
    EXPECT_TRUE(places
                    .insert(std::string(entry.menu) + ">" + std::string(entry.submenu) + ">" +
                            std::string(entry.label))
                    .second)
        << "two entries in one place";
    switch (entry.kind) {
      case Kind::kAlgorithm:
        EXPECT_NE(entry.makeRun, nullptr);
        EXPECT_FALSE(entry.batchName.empty()) << "every algorithm can be run from the batch runner";
        break;
      case Kind::kWindow:
      case Kind::kStep:
        EXPECT_TRUE(entry.handler != nullptr || entry.playSpeed > 0) << "a handler or a play speed";
        break;
      case Kind::kClose:
      case Kind::kDesktop:
      case Kind::kBatch:
        // Carried out where they are bound by id: the logic has nothing to run for them.
        EXPECT_EQ(entry.makeRun, nullptr);
        EXPECT_EQ(entry.handler, nullptr);
        break;
    }
    // Only the batch runner's own entries are missing from the window, and they are in the batch runner.
    EXPECT_EQ(entry.kind == Kind::kBatch, entry.place == Place::kBatchRunner);
    if (entry.place == Place::kBatchRunner) EXPECT_FALSE(entry.batchName.empty());
    if (entry.place == Place::kKey) EXPECT_FALSE(entry.keys.empty());
    if (entry.place != Place::kMenu) EXPECT_TRUE(entry.menu.empty() && !entry.separatorBefore);
    if (!entry.batchName.empty()) {
      EXPECT_TRUE(names.insert(std::string(entry.batchName)).second) << "name used twice";
      EXPECT_EQ(FindBatchCommand(entry.batchName), &entry);
      EXPECT_NE(help.find("  " + std::string(entry.batchName) + " "), std::string::npos) << help;
      // A help of two lines goes on below itself.
      const std::string_view text = entry.batchHelp;
      EXPECT_NE(help.find(std::string(text.substr(0, text.find('\n')))), std::string::npos);
    }
  }
  EXPECT_EQ(FindCommand(CommandId::kNone), nullptr);
  EXPECT_EQ(FindBatchCommand(""), nullptr);
  EXPECT_EQ(FindBatchCommand("no-such-command"), nullptr);
  // The Step menu comes after the menus the window had.
  EXPECT_EQ(CommandTable().back().menu, "Step");
}

// The buttons, keys and batch runner's own commands are entries like the menu's.
TEST(CommandTable, HoldsTheButtonsTheKeysAndTheBatchRunnersOwn) {
  struct Case {
    CommandId id;
    Kind kind;
    Place place;
  };
  for (const Case& c : {Case{command::kOk, Kind::kClose, Place::kButton},
                        Case{command::kCancel, Kind::kDesktop, Place::kFrame},
                        Case{command::kHelp, Kind::kDesktop, Place::kKey},
                        Case{command::kNetwork, Kind::kBatch, Place::kBatchRunner}}) {
    const CommandEntry* entry = FindCommand(c.id);
    ASSERT_NE(entry, nullptr) << static_cast<int>(c.id);
    EXPECT_EQ(entry->kind, c.kind) << entry->label;
    EXPECT_EQ(entry->place, c.place) << entry->label;
  }
  EXPECT_EQ(FindBatchCommand("network"), FindCommand(command::kNetwork));
  // Listed before the window's commands, on a line of its own that goes on below itself.
  EXPECT_EQ(BatchCommandHelp().rfind("  network        print every city", 0), 0u);
  EXPECT_NE(BatchCommandHelp().find(" and its road list\n                 (\"#road<TAB>"), std::string::npos);
}

}  // namespace
}  // namespace velmar
