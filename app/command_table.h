// The window's commands in one table: id, place in the menu, the batch runner's name, and what runs. It
// drives the dispatch, the menu, the batch runner's name lookup and its list of commands.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "algorithms/step_view.h"
#include "app/command_ids.h"

namespace velmar {

class MainWindowLogic;

struct CommandEntry {
  // How a command runs.
  enum class Kind {
    kAlgorithm,  // a run made by makeRun, recorded step by step; ends a paused command first
    kWindow,     // a handler of the window (File menu); ends a paused command first
    kStep,       // a handler that acts at once, during a pause too (Continue, Back, Play...)
  };

  CommandId id;
  std::string_view menu;     // the menu's title; empty: an entry on the menu bar itself
  std::string_view submenu;  // the submenu's title within the menu; usually empty
  std::string_view label;    // the entry's text
  Kind kind;
  std::unique_ptr<CommandRun> (*makeRun)(StepView& view);  // kAlgorithm
  void (MainWindowLogic::*handler)();                      // kWindow, kStep
  std::string_view batchName;      // velmar-cli's name for it; empty: not offered there
  std::string_view batchArgument;  // what follows the name there (e.g. "OUT.cit"); empty: nothing
  std::string_view batchHelp;      // what velmar-cli --help says of it
  std::string_view keys = {};      // the window's keys for it, as "Space; Right"; empty: none
  double playSpeed = 0;            // Play's steps a second it chooses; 0: it chooses none
};

// In menu order: File, List Roads, Traverse, Minimum Spanning Tree, Shortest Path, the two entries on the
// menu bar, Connectivity, Step; an entry of a menu made earlier goes last in that menu.
std::span<const CommandEntry> CommandTable();
// Null when no entry has the id or the name.
const CommandEntry* FindCommand(CommandId id);
const CommandEntry* FindBatchCommand(std::string_view name);
// The entry as a user finds it: "Traverse > Breadth-first", or the label alone for an entry without a menu.
std::string MenuPath(const CommandEntry& entry);

// The batch runner's command list for --help, one or two commands a line.
std::string BatchCommandHelp();

}  // namespace velmar
