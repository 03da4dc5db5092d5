// The menu: every entry with its text and command id, routed to the window logic; Open loading a sample map.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

#include <memory>
#include <set>
#include <vector>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_window_logic.h"
#include "desktop/help_window.h"
#include "desktop/main_window.h"

using velmar::MainWindowLogic;
using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::WindowControls;
namespace command = velmar::command;

// Declared before the tables use it: an optimised build instantiates the type's id where it is first used.
Q_DECLARE_METATYPE(velmar::CommandId)

namespace {

// The window logic with every command recorded instead of run.
class RecordingLogic : public MainWindowLogic {
 public:
  using MainWindowLogic::MainWindowLogic;
  // Ids in the order they arrived, repeats included. Nothing clears it, so a test compares the
  // whole list with everything it has triggered since the window was made.
  std::vector<velmar::CommandId> ran;

 protected:
  // Does not call the base class, so a triggered command leaves its id here and has no other
  // effect. That lets a test trigger Open or any other entry without a file or a network.
  void RunCommand(velmar::CommandId id) override { ran.push_back(id); }
};

// A main window whose logic is a RecordingLogic, made by the factory passed to the window's
// constructor. The factory captures this, so keep the object where it was built: after a move the
// factory would still write to the old one.
struct RecordingWindow {
  // Not owned. Declared before the window because members are initialised in order: were it
  // declared after, its nullptr initialiser would wipe out a pointer the factory had stored during
  // the window's construction.
  RecordingLogic* logic = nullptr;
  std::unique_ptr<MainWindow> window =
      std::make_unique<MainWindow>("", [this](WindowControls controls, std::string samples) {
        auto made = std::make_unique<RecordingLogic>(controls, std::move(samples));
        // The address is taken before the return hands ownership to the caller; afterwards the
        // local unique_ptr is empty. The pointer is good only as long as the new owner keeps the
        // logic.
        logic = made.get();
        return made;
      });
};

}  // namespace

// The menu bar's entries that run the commands: five menus, then two commands of their own.
constexpr int kCommandTops = 7;

// The File menu's usual keys; every other entry of the commands' menus has none.
QList<QKeySequence> KeysOf(const QString& entry) {
  // Entries are matched by their visible text, so renaming one of these in the menu makes this
  // return no keys, and the shortcut comparisons fail until the name is changed here too.
  if (entry == "Open") return {QKeySequence(Qt::CTRL | Qt::Key_O)};
  if (entry == "Save") return {QKeySequence(Qt::CTRL | Qt::Key_S)};
  if (entry == "Quit") return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
  return {};
}

// The keys the command table gives an entry.
QList<QKeySequence> TableKeys(const velmar::CommandEntry& entry) {
  if (entry.keys.empty()) return {};
  // The text is read in Qt's portable format, where "; " separates alternatives: "Ctrl+O; F3"
  // would give two sequences. The size is passed along, so the key text needs no terminating zero.
  return QKeySequence::listFromString(QString::fromUtf8(entry.keys.data(), entry.keys.size()));
}

// Each test builds its own window, so no network, check mark or recorded command carries over from
// one to the next. Tests of routing use RecordingWindow; tests of what Open does keep the real
// logic and set an open hook, which answers in place of the file dialog. A slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class WindowMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // The commands' menus come first, as they always have; the menus added since follow them.
  void menuBarHoldsTheMenusThenTwoCommandsThenViewAndStep() {
    MainWindow window("");
    QStringList titles;
    QList<bool> isMenu;
    // An action that opens a menu has a non-null menu(); one that is a command itself has none.
    // The two lists are filled in step, so index n in both describes the same entry.
    for (QAction* action : window.MenuBar()->actions()) {
      titles << action->text();
      isMenu << (action->menu() != nullptr);
    }
    QCOMPARE(titles,
             QStringList({"File", "List Roads", "Traverse", "Minimum Spanning Tree", "Shortest Path",
                          "Topological Sort", "Articulation Points", "Connectivity", "View", "Step"}));
    // The two false values, at indices 5 and 6, are the commands that stand in the bar themselves.
    // They end the range counted by kCommandTops; Connectivity, View and Step follow at 7 to 9.
    QCOMPARE(isMenu, QList<bool>({true, true, true, true, true, false, false, true, true, true}));
  }

  // An entry added to a menu goes after the entries it had.
  void menusListTheirEntriesInOrder() {
    MainWindow window("");
    // Gives an empty list when no top entry with a menu has the title, so a missing or renamed
    // menu shows up as a failed comparison and not as a null pointer.
    const auto entriesOf = [&](const QString& title) {
      QStringList texts;
      for (QAction* top : window.MenuBar()->actions()) {
        if (top->text() != title || top->menu() == nullptr) continue;
        for (QAction* entry : top->menu()->actions()) texts << entry->text();
      }
      return texts;
    };
    QCOMPARE(entriesOf("Minimum Spanning Tree"),
             QStringList({"Kruskal", "Prim", QString::fromUtf8("Bor\u016Fvka")}));
    QCOMPARE(entriesOf("Connectivity"),
             QStringList({"Bridges", "Strongly Connected Components", "Connected Parts"}));
  }

  // The View and Step menus have no rows here; their entries are checked against the command table
  // in theCommandTableIsTheOnlyList. A row gives the top menu's title, the entry's exact text and
  // the id it must carry.
  void everyEntryCarriesItsCommandId_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<velmar::CommandId>("id");
    QTest::newRow("Open") << "File"
                          << "Open" << command::kOpen;
    QTest::newRow("Save") << "File"
                          << "Save" << command::kSave;
    QTest::newRow("City List") << "File"
                               << "City List" << command::kCityList;
    QTest::newRow("All") << "List Roads"
                         << "All" << command::kListRoadsAll;
    QTest::newRow("From Start City") << "List Roads"
                                     << "From Start City" << command::kListRoadsFromStartCity;
    QTest::newRow("Preorder") << "Traverse"
                              << "Depth-first Preorder" << command::kDepthFirstPreorder;
    QTest::newRow("Postorder") << "Traverse"
                               << "Depth-first Postorder" << command::kDepthFirstPostorder;
    QTest::newRow("Breadth-first") << "Traverse"
                                   << "Breadth-first" << command::kBreadthFirst;
    QTest::newRow("Kruskal") << "Minimum Spanning Tree"
                             << "Kruskal" << command::kKruskal;
    QTest::newRow("Prim") << "Minimum Spanning Tree"
                          << "Prim" << command::kPrim;
    QTest::newRow("Boruvka") << "Minimum Spanning Tree" << QString::fromUtf8("Bor\u016Fvka")
                             << command::kBoruvka;
    QTest::newRow("Dijkstra") << "Shortest Path"
                              << "Dijkstra" << command::kDijkstra;
    QTest::newRow("A*") << "Shortest Path"
                        << "A* (straight-line estimate)" << command::kAStar;
    QTest::newRow("Bidirectional Dijkstra") << "Shortest Path"
                                            << "Bidirectional Dijkstra" << command::kBidirectionalDijkstra;
    // The row's name has a plain hyphen but the entry's text has an en dash, and the entry is
    // looked up by that text, so the two are not interchangeable.
    QTest::newRow("Bellman-Ford") << "Shortest Path"
                                  << "Bellman\u2013Ford" << command::kBellmanFord;
    QTest::newRow("Topological Sort") << ""
                                      << "Topological Sort" << command::kTopologicalSort;
    QTest::newRow("Articulation Points") << ""
                                         << "Articulation Points" << command::kArticulationPoints;
    QTest::newRow("Bridges") << "Connectivity"
                             << "Bridges" << command::kBridges;
    QTest::newRow("Strongly Connected Components")
        << "Connectivity"
        << "Strongly Connected Components" << command::kStrongComponents;
    QTest::newRow("Connected Parts") << "Connectivity"
                                     << "Connected Parts" << command::kConnectedParts;
  }
  void everyEntryCarriesItsCommandId() {
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(velmar::CommandId, id);
    RecordingWindow recording;
    MainWindow& window = *recording.window;
    QList<QAction*> entries = window.MenuBar()->actions();
    // For a command that stands in the bar itself the search stays among the bar's own actions;
    // otherwise it moves to the actions of the named menu.
    if (!menu.isEmpty()) {
      const auto found =
          std::find_if(entries.begin(), entries.end(), [&](QAction* a) { return a->text() == menu; });
      // QVERIFY returns from the test when it fails, so the iterator is dereferenced below only if
      // the menu was found. The same holds for the entry's lookup.
      QVERIFY(found != entries.end());
      entries = (*found)->menu()->actions();
    }
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](QAction* a) { return a->text() == entry; });
    QVERIFY(found != entries.end());
    QAction* action = *found;
    // The action stores its id as an int in its data, and ActionFor is the way back from id to
    // action. Both directions must agree, since other tests trigger commands through ActionFor.
    QCOMPARE(action->data().toInt(), static_cast<int>(id));
    QCOMPARE(window.ActionFor(id), action);
    QVERIFY(action->isEnabled());
    QVERIFY(!action->isCheckable());
    QVERIFY(!action->text().contains('&'));
    QCOMPARE(action->shortcuts(), KeysOf(entry));

    action->trigger();
    // Save has no handler; every other entry runs its own command and nothing else.
    const std::vector<velmar::CommandId> expected =
        id == command::kSave ? std::vector<velmar::CommandId>{} : std::vector<velmar::CommandId>{id};
    // The whole list is compared, so an entry connected twice fails as well: Open would leave
    // kOpen two times where one is expected.
    QCOMPARE(recording.logic->ran, expected);
  }

  // The commands' entries have no access keys, and no shortcuts but File's usual ones; the menus added since
  // have no access keys either (their keys are checked by their own tests).
  void menusHaveNoAccessKeysOrShortcuts() {
    MainWindow window("");
    const QList<QAction*> tops = window.MenuBar()->actions();
    for (int at = 0; at < tops.size(); ++at) {
      QAction* top = tops[at];
      // True for indices 0 to 6. From 7 on only the access keys and the top entry's own shortcuts
      // are checked, so those menus may hold separators and entries with keys.
      const bool command = at < kCommandTops;
      // In an action's text Qt takes '&' as the mark of an access key, so its absence proves there
      // is none.
      QVERIFY2(!top->text().contains('&'), qPrintable(top->text()));
      QVERIFY(top->shortcuts().isEmpty());
      if (top->menu() == nullptr) continue;
      for (QAction* entry : top->menu()->actions()) {
        QVERIFY2(!entry->text().contains('&'), qPrintable(entry->text()));
        if (!command) continue;
        QCOMPARE(entry->shortcuts(), KeysOf(entry->text()));
        QVERIFY(!entry->isSeparator());
      }
    }
  }

  // The command table is the window's one list: each menu entry is the table's entry for its place, with its
  // text, keys, check mark and the line above it; each table entry is in the menus, a button or a key.
  void theCommandTableIsTheOnlyList() {
    MainWindow window("");
    // One command as the menu bar shows it, with the titles of the menu and submenu that lead to
    // it. Both titles stay empty for a command in the bar itself, and submenu for one directly in
    // a top menu.
    struct Shown {
      QAction* action;
      QString menu;
      QString submenu;
      bool lineAbove;
    };
    std::vector<Shown> entries;
    // Flattens one menu level. A separator is not recorded but sets the flag for the action right
    // after it: A, separator, B, C gives false, true, false. An action that opens a submenu is not
    // recorded either, yet it uses up the flag, so a line above a submenu is credited to no
    // command.
    const auto collect = [&entries](QMenu& menu, const QString& title, const QString& submenu) {
      bool lineAbove = false;
      for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
          lineAbove = true;
          continue;
        }
        if (action->menu() == nullptr) entries.push_back({action, title, submenu, lineAbove});
        lineAbove = false;
      }
    };
    for (QAction* top : window.MenuBar()->actions()) {
      if (top->menu() == nullptr) {
        entries.push_back({top, {}, {}, false});
        continue;
      }
      // The menu's own commands are collected first, then those of each submenu, one level down.
      // The flag starts afresh in each call, so a line in the parent menu never counts for a
      // submenu's first entry.
      collect(*top->menu(), top->text(), {});
      for (QAction* action : top->menu()->actions())
        if (action->menu() != nullptr) collect(*action->menu(), top->text(), action->text());
    }
    std::set<velmar::CommandId> inMenus;
    for (const Shown& shown : entries) {
      const velmar::CommandEntry* entry =
          velmar::FindCommand(static_cast<velmar::CommandId>(shown.action->data().toInt()));
      QVERIFY2(entry != nullptr, qPrintable(shown.action->text()));
      // The insert reports false for an id already in the set, so two menu actions with the same
      // command fail here. The set then serves the opposite check, from the table back to the
      // menus.
      QVERIFY(inMenus.insert(entry->id).second);
      QCOMPARE(entry->place, velmar::CommandEntry::Place::kMenu);
      QCOMPARE(shown.action->text(), QString::fromUtf8(entry->label.data(), entry->label.size()));
      QCOMPARE(shown.menu, QString::fromUtf8(entry->menu.data(), entry->menu.size()));
      QCOMPARE(shown.submenu, QString::fromUtf8(entry->submenu.data(), entry->submenu.size()));
      QCOMPARE(shown.lineAbove, entry->separatorBefore);
      QCOMPARE(shown.action->isCheckable(), entry->checkable);
      QCOMPARE(shown.action->shortcuts(), TableKeys(*entry));
      QCOMPARE(window.ActionFor(entry->id), shown.action);
    }
    QList<QString> buttons;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) buttons << button->text();
    QList<QKeySequence> keys;
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) keys << shortcut->key();
    for (const velmar::CommandEntry& entry : velmar::CommandTable()) {
      const QString label = QString::fromUtf8(entry.label.data(), entry.label.size());
      // The check from table to window: each place has its own evidence, be it a menu action, a
      // button with the label, or a shortcut with the key. A new place needs its own case here, or
      // its entries go unchecked.
      switch (entry.place) {
        case velmar::CommandEntry::Place::kMenu:
          QVERIFY2(inMenus.count(entry.id) == 1, qPrintable(label));
          break;
        case velmar::CommandEntry::Place::kButton:
          QVERIFY2(buttons.contains(label), qPrintable(label));
          break;
        case velmar::CommandEntry::Place::kKey:
          for (const QKeySequence& key : TableKeys(entry)) QVERIFY2(keys.contains(key), qPrintable(label));
          break;
        case velmar::CommandEntry::Place::kFrame:  // Esc and the close box, which the dialog reports itself
          QVERIFY(entry.keys.empty());
          break;
        case velmar::CommandEntry::Place::kBatchRunner:
          QVERIFY2(window.ActionFor(entry.id) == nullptr, qPrintable(label));
          break;
      }
    }
  }

  // F1 goes to the application (which shows the help); the window runs no command for it.
  void helpKeyAsksTheApplication() {
    RecordingWindow recording;
    MainWindow& window = *recording.window;
    window.show();
    // Qt delivers a shortcut only to the active window, so the window must be exposed and then
    // active before the key is pressed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The spy counts only signals sent after it is connected, so it has to exist before the key
    // press.
    QSignalSpy help(&window, &MainWindow::helpRequested);
    QTest::keyClick(window.StartPicker().Widget(), Qt::Key_F1);
    QCOMPARE(help.count(), 1);
    QVERIFY(recording.logic->ran.empty());
    QVERIFY(window.isVisible());
  }

  // The help names every command and both file formats, and leaves the main window usable.
  void helpDescribesCommandsAndFiles() {
    MainWindow window("");
    // Declared after the main window, so it is destroyed first, while the window it was given
    // still exists.
    velmar::desktop::HelpWindow help(&window);
    QVERIFY(!help.isModal());
    // Plain text drops the markup, so the searches below see the words as a reader does. They
    // cover the top entries, the entries of their menus and the choices in submenus.
    const QString text = help.Browser()->toPlainText();
    for (QAction* top : window.MenuBar()->actions()) {
      QVERIFY2(text.contains(top->text()), qPrintable(top->text()));
      if (top->menu() == nullptr) continue;
      for (QAction* entry : top->menu()->actions()) {
        if (entry->isSeparator()) continue;
        QVERIFY2(text.contains(entry->text()), qPrintable(entry->text()));
        if (entry->menu() == nullptr) continue;
        for (QAction* choice : entry->menu()->actions())
          QVERIFY2(text.contains(choice->text()), qPrintable(choice->text()));
      }
    }
    QVERIFY(text.contains(".aaa"));
    QVERIFY(text.contains(".lat"));
  }

  // Runs Open twice through the real logic. The hook records each request and answers with the
  // same sample file, so the test can check both what the dialog would have been asked and what
  // the load put in the window.
  void openLoadsTheChosenMapAndFillsBothPickers() {
    MainWindow window("/where/the/samples/are");
    std::vector<FileDialogRequest> asked;
    window.FileDialogs().SetOpenHook([&](const FileDialogRequest& request) -> std::optional<std::string> {
      asked.push_back(request);
      return std::string(VELMAR_TEST_DATA "/short.aaa");
    });
    // trigger() calls the connected slots before it returns, so the request and the filled pickers
    // can be checked at once.
    window.ActionFor(command::kOpen)->trigger();

    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE(asked[0].defaultExtension, std::string("aaa"));
    QCOMPARE(asked[0].initialFileName, std::string("short.aaa"));
    QCOMPARE(asked[0].filterLabel, std::string("AAA Mileage Files (.aaa)"));
    QCOMPARE(asked[0].filterPattern, std::string("*.aaa"));
    QCOMPARE(asked[0].initialDirectory, std::string("/where/the/samples/are"));

    QVERIFY(window.Logic().CurrentNetwork() != nullptr);
    QComboBox* start = window.StartPicker().Widget();
    QComboBox* destination = window.DestinationPicker().Widget();
    QCOMPARE(start->count(), 12);
    QCOMPARE(destination->count(), 13);  // and "all cities"
    QCOMPARE(start->itemText(0), QString("Albany 42.65 -73.76"));
    QCOMPARE(start->currentText(), QString("Albany 42.65 -73.76"));
    // "all cities" comes second, after the first city, so an index in this picker is not always
    // the index of the same city in the start picker. The selection still falls on the first city.
    QCOMPARE(destination->itemText(1), QString("all cities"));
    QCOMPARE(destination->currentText(), QString("Albany"));

    // The next Open starts wherever the dialog was last.
    window.ActionFor(command::kOpen)->trigger();
    QCOMPARE(asked.size(), std::size_t{2});
    QCOMPARE(asked[1].initialDirectory, std::string());
  }

  void cancelledOpenKeepsTheNetwork() {
    MainWindow window("");
    window.FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::string(VELMAR_TEST_DATA "/short.aaa"); });
    window.ActionFor(command::kOpen)->trigger();
    const velmar::Network* network = window.Logic().CurrentNetwork();
    QVERIFY(network != nullptr);
    // nullopt is the hook's way of saying that the dialog was cancelled.
    window.FileDialogs().SetOpenHook([](const FileDialogRequest&) { return std::nullopt; });
    window.ActionFor(command::kOpen)->trigger();
    // Compares addresses, not contents: the window must keep the very network it had. The picker's
    // count then shows that its list was not emptied either.
    QCOMPARE(window.Logic().CurrentNetwork(), network);
    QCOMPARE(window.StartPicker().Widget()->count(), 12);
  }

  // View > Open Drivable Roads Only decides which ways of the next OpenStreetMap file become roads.
  void drivableRoadsOnlyAppliesToTheNextOpen() {
    MainWindow window("");
    QAction* drivable = nullptr;
    for (QAction* top : window.MenuBar()->actions()) {
      if (top->text() != "View") continue;
      for (QAction* entry : top->menu()->actions())
        if (entry->text() == "Open Drivable Roads Only") drivable = entry;
    }
    QVERIFY(drivable != nullptr);
    // It must start unchecked, because trigger() flips a checkable action: the first trigger below
    // turns the filter on and the second turns it off.
    QVERIFY(drivable->isCheckable() && !drivable->isChecked());
    // Opens the same extract each time and gives the number of cities, or 0 when there is no
    // network, so any difference between calls comes from the check mark alone.
    const auto citiesOfTheExtract = [&window] {
      window.FileDialogs().SetOpenHook([](const FileDialogRequest&) {
        return std::string(VELMAR_TEST_DATA "/osmnx/West-Oakland.osm.bz2");
      });
      window.ActionFor(command::kOpen)->trigger();
      return window.Logic().CurrentNetwork() ? window.Logic().CurrentNetwork()->CityCount() : 0;
    };
    const std::size_t all = citiesOfTheExtract();
    drivable->trigger();
    const std::size_t drive = citiesOfTheExtract();
    // Changing the check mark does not load anything; the helper's new Open does. If that Open had
    // left the earlier network in place, drive would equal all and fail here, and a missing
    // network would fail as 0.
    QVERIFY(drive > 0 && drive < all);
    drivable->trigger();
    // Opening once more with the filter off must give the first count again, which shows that the
    // setting is read at each Open and does not stick.
    QCOMPARE(citiesOfTheExtract(), all);
  }
};

// Supplies main() with the QApplication that widgets need and runs the private slots as tests. The
// moc output is included after it because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(WindowMenuTest)
#include "window_menu_test.moc"
