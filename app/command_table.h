// Every command in one table: id, where a user finds it (menu, button, key, the batch runner), its name
// there, and what runs. The dispatch, the window's menus, buttons and keys, the batch runner's names and
// --help, and the window fuzzer all read it.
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
    kClose,      // OK: the controls are read and the window closes; refused during a pause
    kDesktop,    // carried out by the desktop window itself, bound there by its id; the logic ignores it
    kBatch,      // the batch runner's own, bound there by its id; not in the window, never chained
  };
  // Where a user finds it.
  enum class Place {
    kMenu,         // an entry of menu (and submenu), or of the menu bar itself
    kButton,       // a button of the window, the label its text
    kKey,          // only its keys
    kFrame,        // Esc and the window's close box, which the dialog reports itself
    kBatchRunner,  // only velmar-cli
  };

  CommandId id;
  std::string_view menu = {};     // the menu's title; empty: an entry on the menu bar itself
  std::string_view submenu = {};  // the submenu's title within the menu; usually empty
  std::string_view label;         // the entry's text
  Kind kind;
  std::unique_ptr<CommandRun> (*makeRun)(StepView& view) = nullptr;  // kAlgorithm
  void (MainWindowLogic::*handler)() = nullptr;                      // kWindow, kStep
  std::string_view batchName = {};      // velmar-cli's name for it; empty: not offered there
  std::string_view batchArgument = {};  // what follows the name there (e.g. "OUT.cit"); empty: nothing
  std::string_view batchHelp = {};      // what velmar-cli --help says of it; a line break goes on indented
  std::string_view keys = {};           // the window's keys for it, as "Space; Right"; empty: none
  double playSpeed = 0;                 // Play's steps a second it chooses; 0: it chooses none
  bool checkable = false;               // an entry with a check mark
  bool separatorBefore = false;         // a line above it in its menu
  Place place = Place::kMenu;
};

// In menu order: File, List Roads, Traverse, Minimum Spanning Tree, Shortest Path, the two entries on the
// menu bar, Connectivity, View, Step; an entry of a menu made earlier goes last in that menu. The entries
// found elsewhere (the buttons, the keys, the batch runner's own) may stand anywhere.
std::span<const CommandEntry> CommandTable();
// Null when no entry has the id or the name.
const CommandEntry* FindCommand(CommandId id);
const CommandEntry* FindBatchCommand(std::string_view name);
// The entry as a user finds it: "Traverse > Breadth-first", or the label alone for an entry without a menu.
std::string MenuPath(const CommandEntry& entry);

// The batch runner's command list for --help: its own commands a line each, then the window's one or two a
// line.
std::string BatchCommandHelp();

}  // namespace velmar
