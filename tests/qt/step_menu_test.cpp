// The Step menu of the real window: its entries and keys, the title with the shown step, the map at every
// step against the batch runner's step pictures, keys typed into a picker, keys pressed faster than steps
// can be shown, and Play driven tick by tick.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_window_logic.h"
#include "app/window_template.h"
#include "cli/batch_runner.h"
#include "desktop/main_window.h"
#include "desktop/window_title.h"
#include "platform/qt/map_image.h"
#include "platform/qt/qt_canvas.h"
#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

using velmar::MainWindowLogic;
using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::ListView;
namespace command = velmar::command;

// Declared before the tables use it: an optimised build instantiates the type's id where it is first used.
Q_DECLARE_METATYPE(velmar::CommandId)

namespace {

const std::string kShortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";
const std::string kUsaMap = std::string(VELMAR_TEST_DATA) + "/usa.aaa";

// What the window shows at a pause: the status text, every cell of the result list, the marks on the map.
struct Screen {
  std::string status;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> highlighted;
  std::vector<std::string> levels;
  bool operator==(const Screen&) const = default;
};

std::vector<std::vector<std::string>> Rows(const ListView& list) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < list.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < list.ColumnCount(); ++c) cells.push_back(list.CellText(r, c));
    rows.push_back(cells);
  }
  return rows;
}

Screen ScreenOf(MainWindow& window) {
  const velmar::Network* network = window.Logic().CurrentNetwork();
  return {window.StatusField().GetText(), Rows(window.ResultList()),
          velmar::testing::HighlightedRoads(network), velmar::testing::Levels(network)};
}

// The screens of a straight run in the in-memory window, one per pause.
std::vector<Screen> StraightRun(const std::string& map, velmar::CommandId commandId,
                                const std::string& start) {
  velmar::testing::WindowFixture fx;
  std::vector<Screen> screens;
  fx.window.pauseHost.onWait = [&] {
    const velmar::Network* network = fx.logic.CurrentNetwork();
    screens.push_back({fx.window.statusField.GetText(), fx.Rows(), velmar::testing::HighlightedRoads(network),
                       velmar::testing::Levels(network)});
  };
  fx.OpenPath(map);
  fx.window.startPicker.TypeText(start);
  fx.Run(commandId);
  return screens;
}

// The map drawn as the batch runner draws it, at the size and pixel ratio of the window's map area.
QImage RenderLike(velmar::MapView& view, const QWidget& area) {
  const qreal ratio = area.devicePixelRatioF();
  QImage image(area.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  {
    velmar::platform::QtCanvas canvas(painter, QRect(QPoint(0, 0), area.size()), velmar::platform::MapFont());
    view.Paint(canvas);
  }
  painter.end();
  return image;
}

// The batch runner's --steps pictures of a command, drawn here as it draws them (at the window's map size):
// one a pause, one for the end.
std::vector<QImage> StepPictures(const std::string& map, const std::string& command, const std::string& start,
                                 const QWidget& area) {
  std::vector<QImage> pictures;
  std::ostringstream out;
  std::ostringstream err;
  const QTemporaryDir folder;
  const std::string steps = (folder.path() + "/steps").toStdString();
  velmar::cli::RunBatch(
      {"--steps", steps, "--start", start, map, command}, out, err,
      [&](velmar::MapView& view, velmar::cli::PictureSize, const std::string&, std::string&) {
        pictures.push_back(RenderLike(view, area));
        return true;
      });
  return pictures;
}

// What the screen shows of the map area once the window has painted what it was asked to.
QImage ShownMap(MainWindow& window) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QWidget& map = window.MapArea();
  // The offscreen platform's window grab takes its rectangle unscaled: at another screen scale the widget
  // draws itself, as it would onto the screen.
  if (map.devicePixelRatioF() != 1.0) return map.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at = map.mapTo(&window, QPoint(0, 0));
  return window.screen()
      ->grabWindow(window.winId(), at.x(), at.y(), map.width(), map.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// A shown, active window with a map open, and a way to act on it while a command is paused: each action runs
// at a later turn of the event loop than the one before, as a user's would.
struct Session {
  explicit Session(const std::string& map) {
    window.FileDialogs().SetOpenHook(
        [map](const FileDialogRequest&) { return std::optional<std::string>(map); });
    window.show();
    window.activateWindow();
    window.ActionFor(command::kOpen)->trigger();
  }
  bool Ready() { return QTest::qWaitForWindowActive(&window); }

  // Runs the command; the actions are done one by one during its pauses. Whatever is left of the command
  // when they are spent runs to its end.
  void Run(velmar::CommandId commandId, const std::string& start, std::deque<std::function<void()>> actions) {
    script = std::move(actions);
    window.StartPicker().SelectPrefixOrSetText(start);
    QTimer::singleShot(0, &window, [this] { Next(); });
    window.ActionFor(commandId)->trigger();
    // The command returns at its first pause; the window's own event loop turns through the rest.
    QVERIFY(QTest::qWaitFor([this] { return !window.Logic().CommandRunning(); }, 60000));
  }
  void Next() {
    if (!window.Logic().CommandRunning()) return;
    if (script.empty()) {
      window.Logic().OnCommand(command::kRunToEnd);
      return;
    }
    const std::function<void()> action = std::move(script.front());
    script.pop_front();
    action();
    QTimer::singleShot(0, &window, [this] { Next(); });
  }
  void Key(Qt::Key key) { QTest::keyClick(&window, key); }
  std::string Title() const { return window.windowTitle().toStdString(); }

  MainWindow window{""};
  std::deque<std::function<void()>> script;
};

QAction* Entry(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

QMenu* StepMenu(MainWindow& window) {
  const QList<QAction*> menus = window.MenuBar()->actions();
  return menus.isEmpty() ? nullptr : menus.last()->menu();
}

}  // namespace

class StepMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void stepMenuComesLastWithItsKeysAndSpeeds() {
    MainWindow window("");
    QCOMPARE(window.MenuBar()->actions().last()->text(), QString("Step"));
    QMenu* step = StepMenu(window);
    QVERIFY(step != nullptr);
    QStringList texts;
    for (QAction* action : step->actions()) texts << action->text();
    QCOMPARE(texts, QStringList({"Back", "Continue", "Run to End", "Play/Pause", "Speed", "",
                                 "Mouse moves take steps"}));

    const QList<std::pair<velmar::CommandId, QList<QKeySequence>>> keys = {
        {command::kStepBack, {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Backspace)}},
        {command::kContinue, {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Right)}},
        {command::kRunToEnd, {QKeySequence(Qt::Key_End)}},
        {command::kPlayPause, {QKeySequence(Qt::Key_P)}},
    };
    for (const auto& [id, sequences] : keys) {
      QAction* action = window.ActionFor(id);
      QVERIFY(action != nullptr);
      QCOMPARE(action->shortcuts(), sequences);
      QVERIFY(window.actions().contains(action));  // the keys work while the menu is closed
    }
    QVERIFY(window.ActionFor(command::kPlayPause)->isCheckable());
    QVERIFY(!window.ActionFor(command::kPlayPause)->isChecked());

    QMenu* speed = Entry(step, "Speed")->menu();
    QVERIFY(speed != nullptr);
    texts.clear();
    for (QAction* action : speed->actions()) {
      texts << action->text();
      QVERIFY(action->isCheckable());
      QVERIFY(action->actionGroup() != nullptr && action->actionGroup()->isExclusive());
      QVERIFY(action->shortcuts().isEmpty());
    }
    QCOMPARE(texts,
             QStringList({"4 steps a second", "2 steps a second", "1 step a second", "1 step in 2 seconds"}));
    QVERIFY(window.ActionFor(command::kPlaySpeed2)->isChecked());  // the speed Play starts with
  }

  void titleNamesTheFileAndTheShownStep_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("step");  // -1: none shown
    QTest::addColumn<QString>("title");
    QTest::newRow("no file") << "" << -1 << "Velmar";
    QTest::newRow("file") << "/data/maps/short.aaa" << -1 << "short.aaa \u2014 Velmar";
    QTest::newRow("file, step") << "/data/maps/short.aaa" << 3 << "short.aaa \u2014 Velmar \u2014 step 3";
    QTest::newRow("relative") << "usa.aaa" << 127 << "usa.aaa \u2014 Velmar \u2014 step 127";
    QTest::newRow("folder with dots") << "/a.b/c" << -1 << "c \u2014 Velmar";
  }
  void titleNamesTheFileAndTheShownStep() {
    QFETCH(QString, path);
    QFETCH(int, step);
    QFETCH(QString, title);
    const std::optional<std::size_t> shown = step < 0 ? std::nullopt : std::optional<std::size_t>(step);
    QCOMPARE(QString::fromStdString(velmar::desktop::WindowTitle(path.toStdString(), shown)), title);
  }

  // The title follows the network the window has: a cancelled or failed Open keeps it, an Open chosen
  // during a pause changes it once the paused command has stopped.
  void titleFollowsTheOpenNetwork() {
    MainWindow window("");
    QCOMPARE(window.windowTitle(), QString("Velmar"));
    std::optional<std::string> answer;
    window.FileDialogs().SetOpenHook([&](const FileDialogRequest&) { return answer; });
    std::vector<std::string> messages;
    window.MessageBoxes().SetHook([&](std::string_view text, std::string_view,
                                      velmar::platform::MessageIcon) { messages.emplace_back(text); });
    const QString shortTitle = "short.aaa \u2014 Velmar";
    const QString usaTitle = "usa.aaa \u2014 Velmar";

    answer = kShortMap;
    window.ActionFor(command::kOpen)->trigger();
    QCOMPARE(window.windowTitle(), shortTitle);
    answer = std::nullopt;
    window.ActionFor(command::kOpen)->trigger();
    QCOMPARE(window.windowTitle(), shortTitle);
    answer = std::string(VELMAR_TEST_DATA) + "/no-such-map.aaa";
    window.ActionFor(command::kOpen)->trigger();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(window.windowTitle(), shortTitle);

    QString pausedTitle;
    QTimer::singleShot(0, &window, [&] {
      pausedTitle = window.windowTitle();
      answer = kUsaMap;
      window.ActionFor(command::kOpen)->trigger();
    });
    window.StartPicker().SelectPrefixOrSetText("Boston");
    window.ActionFor(command::kBreadthFirst)->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !window.Logic().CommandRunning(); }, 20000));
    QCOMPARE(pausedTitle, shortTitle + " \u2014 step 1");
    QCOMPARE(window.Logic().CurrentNetwork()->CityCount(), std::size_t{128});
    QCOMPARE(window.windowTitle(), usaTitle);
  }

  // Forward, back and forward again from the keyboard and the Continue button: each pause shows exactly
  // what the straight run showed at that step, and the title says which step it is.
  void keysStepBackAndForwardThroughTheStraightRun() {
    const std::vector<Screen> expected = StraightRun(kShortMap, command::kBreadthFirst, "Boston");
    QCOMPARE(expected.size(), std::size_t{12});
    Session session(kShortMap);
    QVERIFY(session.Ready());
    QCOMPARE(session.Title(), std::string("short.aaa \u2014 Velmar"));

    std::vector<std::pair<std::size_t, Screen>> seen;
    std::vector<std::string> titles;
    std::vector<QString> counts;
    const auto look = [&] {
      seen.emplace_back(session.window.Logic().ShownStep(), ScreenOf(session.window));
      titles.push_back(session.Title());
      counts.push_back(session.window.StepCount().text());
    };
    MainWindow& window = session.window;
    session.Run(command::kBreadthFirst, "Boston",
                {look,
                 [&] { session.Key(Qt::Key_Space); },
                 look,
                 [&] { session.Key(Qt::Key_Space); },
                 look,
                 [&] { session.Key(Qt::Key_Left); },
                 look,
                 [&] { session.Key(Qt::Key_Backspace); },
                 look,
                 [&] { window.ResultList().Widget()->setFocus(); },
                 [&] { session.Key(Qt::Key_Left); },
                 look,
                 [&] { session.Key(Qt::Key_Space); },
                 look,
                 [&] { QTest::mouseClick(window.ContinueButton().Widget(), Qt::LeftButton); },
                 look,
                 [&] { session.Key(Qt::Key_Space); },
                 look,
                 [&] { session.Key(Qt::Key_Space); },
                 look,
                 [&] { session.Key(Qt::Key_End); }});

    const std::vector<std::size_t> steps = {1, 2, 3, 2, 1, 1, 2, 3, 4, 5};
    QCOMPARE(seen.size(), steps.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      QCOMPARE(seen[i].first, steps[i]);
      QVERIFY2(seen[i].second == expected[steps[i] - 1], ("look " + std::to_string(i)).c_str());
      QCOMPARE(titles[i], "short.aaa \u2014 Velmar \u2014 step " + std::to_string(steps[i]));
      // The whole walk is known from its first pause on.
      QCOMPARE(counts[i], QString("Step %1 of 12").arg(steps[i]));
    }
    // End ran the rest without pausing: the last pause's screen, and the title without a step.
    QVERIFY(!window.Logic().CommandRunning());
    QVERIFY(ScreenOf(window) == expected.back());
    QCOMPARE(session.Title(), std::string("short.aaa \u2014 Velmar"));
    // Back after the end shows the step before the last again.
    QApplication::processEvents();
    session.Key(Qt::Key_Left);
    QApplication::processEvents();
    QCOMPARE(window.Logic().ShownStep(), expected.size() - 1);
    QVERIFY(ScreenOf(window) == expected[expected.size() - 2]);
    QCOMPARE(window.StepCount().text(), QString("Step 11 of 12"));
    QCOMPARE(session.Title(), "short.aaa \u2014 Velmar \u2014 step " + std::to_string(expected.size() - 1));
  }

  // The map the window shows at every pause, forward, Back again and forward over the kept steps, and at the
  // end, is the batch runner's picture of that step to the pixel.
  // A larger window shows the whole map at Fit in its larger area, as the batch runner draws it at that size.
  void aResizedWindowShowsThePictureOfItsSize_data() {
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("maximised") << QSize(1900, 1040);
    QTest::newRow("smaller") << QSize(700, 520);
  }
  void aResizedWindowShowsThePictureOfItsSize() {
    QFETCH(QSize, clientSize);
    const std::string path = std::string(VELMAR_TEST_DATA) + "/usa.aaa";
    Session session(path);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    window.resize(clientSize + QSize(0, window.MenuBar()->height()));
    session.Run(command::kKruskal, "Ravenna", {});
    QTRY_VERIFY(!window.Logic().CommandRunning());
    const QSize area = window.MapArea().size();
    QVERIFY(area != QSize(velmar::window_template::kMapFrameWidth, velmar::window_template::kMapFrameHeight));

    QImage expected;
    QSize drawnAt;
    std::ostringstream out;
    std::ostringstream err;
    const std::string size = std::to_string(area.width()) + "x" + std::to_string(area.height());
    velmar::cli::RunBatch(
        {"--map", "unused.png", "--size", size, "--start", "Ravenna", path, "kruskal"}, out, err,
        [&](velmar::MapView& view, velmar::cli::PictureSize picture, const std::string&, std::string&) {
          drawnAt = QSize(picture.width, picture.height);
          expected = RenderLike(view, window.MapArea());
          return true;
        });
    QCOMPARE(drawnAt, area);
    QVERIFY(!expected.isNull());
    QVERIFY(ShownMap(window) == expected.convertToFormat(QImage::Format_RGB32));
  }

  // The list follows the walk: at every pause the newest row is in sight, and after Back the row of the step
  // shown, on a list far longer than its window.
  void theNewestRowIsInSightAtEveryStep() {
    Session session(kUsaMap);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    QTreeView* list = window.ResultList().Widget();
    const auto lastRowInSight = [list] {
      const int last = list->model()->rowCount() - 1;
      const QRect row = list->visualRect(list->model()->index(last, 0));
      return last >= 0 && list->viewport()->rect().contains(row);
    };
    int pauses = 0;
    int inSight = 0;
    std::function<void()> look;
    look = [&] {
      ++pauses;
      inSight += lastRowInSight();
      if (pauses == 60) {
        for (int i = 0; i < 30; ++i) window.Logic().OnCommand(command::kStepBack);
        QCOMPARE(list->model()->rowCount(), 30);
        QVERIFY(lastRowInSight());
        for (int i = 0; i < 10; ++i) window.Logic().OnCommand(command::kContinue);
        QCOMPARE(list->model()->rowCount(), 40);
        QVERIFY(lastRowInSight());
        window.Logic().OnCommand(command::kRunToEnd);
        return;
      }
      session.script.push_back([&] { session.Key(Qt::Key_Space); });
      session.script.push_back(look);
    };
    session.Run(command::kBreadthFirst, "Ravenna", {look});
    QTRY_VERIFY(!window.Logic().CommandRunning());
    QCOMPARE(pauses, 60);
    QCOMPARE(inSight, 60);
    QVERIFY(list->model()->rowCount() > 60);
  }

  void mapAtEveryStepIsTheStepPicture_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("start");
    for (const char* map : {"short.aaa", "usa.aaa"}) {
      for (const char* command : {"dfs-pre", "dfs-post", "bfs", "kruskal", "prim"}) {
        const char* start = std::string(map) == "usa.aaa" ? "Ravenna" : "Albany";
        QTest::addRow("%s %s", map, command) << map << command << start;
      }
    }
  }
  void mapAtEveryStepIsTheStepPicture() {
    QFETCH(QString, map);
    QFETCH(QString, command);
    QFETCH(QString, start);
    const std::string path = std::string(VELMAR_TEST_DATA) + "/" + map.toStdString();
    Session session(path);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    const std::vector<QImage> pictures =
        StepPictures(path, command.toStdString(), start.toStdString(), window.MapArea());
    QVERIFY(pictures.size() > 2);
    const std::size_t pauses = pictures.size() - 1;
    std::vector<std::pair<std::size_t, QImage>> seen;
    const auto look = [&] { seen.emplace_back(window.Logic().ShownStep(), ShownMap(window)); };
    const auto key = [&](Qt::Key k) { return [&session, k] { session.Key(k); }; };
    std::deque<std::function<void()>> actions = {look};
    for (std::size_t step = 2; step <= pauses; ++step)
      actions.insert(actions.end(), {key(Qt::Key_Space), look});
    // Back over the last dozen steps at most (all of them on the small map), then forward over them again.
    const std::size_t back = std::min<std::size_t>(pauses - 1, 12);
    for (std::size_t i = 0; i < back; ++i) actions.insert(actions.end(), {key(Qt::Key_Left), look});
    for (std::size_t i = 0; i < back; ++i) actions.insert(actions.end(), {key(Qt::Key_Space), look});
    actions.push_back(key(Qt::Key_Space));  // on past the last pause to the end
    session.Run(velmar::FindBatchCommand(command.toStdString())->id, start.toStdString(), std::move(actions));
    QVERIFY(!window.Logic().CommandRunning());
    seen.emplace_back(pictures.size(), ShownMap(window));

    QCOMPARE(seen.size(), pauses + 2 * back + 1);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const auto& [step, shown] = seen[i];
      QVERIFY2(step >= 1 && step <= pictures.size(), ("look " + std::to_string(i)).c_str());
      QVERIFY2(shown == pictures[step - 1].convertToFormat(QImage::Format_RGB32),
               ("look " + std::to_string(i) + ", step " + std::to_string(step)).c_str());
    }
  }

  // Every title the window takes while stepping names a step: Continue into the live command, Back, Continue
  // over a kept step and End never show the bare title in between, which would flicker at every step.
  void titleKeepsTheStepBetweenPauses() {
    Session session(kShortMap);
    QVERIFY(session.Ready());
    std::vector<std::string> titles;
    QObject::connect(&session.window, &QWidget::windowTitleChanged, &session.window,
                     [&](const QString& title) { titles.push_back(title.toStdString()); });
    const auto key = [&](Qt::Key k) { return [&session, k] { session.Key(k); }; };
    session.Run(command::kBreadthFirst, "Boston",
                {key(Qt::Key_Space), key(Qt::Key_Space), key(Qt::Key_Space), key(Qt::Key_Left),
                 key(Qt::Key_Space), key(Qt::Key_Space), key(Qt::Key_End)});
    const std::string bare = "short.aaa \u2014 Velmar";
    std::vector<std::string> expected;
    for (const int step : {1, 2, 3, 4, 3, 4, 5})
      expected.push_back(bare + " \u2014 step " + std::to_string(step));
    expected.push_back(bare);
    QCOMPARE(titles, expected);
  }

  // Space is Continue wherever the focus is outside a text field, so it never presses a focused OK button.
  void spaceOnAFocusedOkButtonContinuesAndNeverQuits() {
    Session session(kShortMap);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    session.Run(command::kBreadthFirst, "Boston", {[&] { session.Key(Qt::Key_End); }});
    QApplication::processEvents();
    session.Key(Qt::Key_Left);
    QCOMPARE(window.Logic().ShownStep(), std::size_t{11});
    window.OkButton().Widget()->setFocus();
    QApplication::processEvents();
    session.Key(Qt::Key_Space);
    QVERIFY(window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));  // never accepted
    QCOMPARE(window.Logic().ShownStep(), std::size_t{12});
  }

  // While a picker's text field has the focus, the Step keys are text editing, never steps.
  void keysTypedIntoAPickerStayText_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");  // the field's text after typing "Bo", then the key
    QTest::newRow("Space") << int(Qt::Key_Space) << "Bo ";
    QTest::newRow("P") << int(Qt::Key_P) << "Bop";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "B";
    QTest::newRow("Left then x") << int(Qt::Key_Left) << "Bxo";
    QTest::newRow("End then x") << int(Qt::Key_End) << "Box";
    QTest::newRow("Right then x") << int(Qt::Key_Right) << "Box";
  }
  void keysTypedIntoAPickerStayText() {
    QFETCH(int, key);
    QFETCH(QString, text);
    Session session(kShortMap);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    for (QComboBox* picker : {window.StartPicker().Widget(), window.DestinationPicker().Widget()}) {
      std::size_t shownBefore = 0;
      std::size_t shownAfter = 0;
      QString typed;
      session.Run(command::kBreadthFirst, "Boston",
                  {[&] { session.Key(Qt::Key_Space); },  // step 2 of the walk
                   [&] {
                     picker->setFocus();
                     picker->lineEdit()->clear();
                     shownBefore = window.Logic().ShownStep();
                     QTest::keyClicks(picker->lineEdit(), "Bo");
                     QTest::keyClick(picker->lineEdit(), Qt::Key(key));
                     if (key == Qt::Key_Left || key == Qt::Key_End || key == Qt::Key_Right)
                       QTest::keyClick(picker->lineEdit(), Qt::Key_X);
                   },
                   [&] {
                     typed = picker->lineEdit()->text();
                     shownAfter = window.Logic().ShownStep();
                   }});
      QCOMPARE(typed, text);
      QCOMPARE(shownBefore, std::size_t{2});
      QCOMPARE(shownAfter, std::size_t{2});
      QVERIFY(!window.Logic().Playing());
    }
  }

  // Presses that arrive together, as from a key held down on a busy machine, take one step; the rest are
  // dropped, not queued for later. A thousand of them are also more than the hundred input events that end
  // a pause by themselves: after one Back the command then goes on, exactly one step.
  void keysArrivingTogetherTakeOneStep_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("shown");  // the step shown afterwards, from step 3
    QTest::addColumn<bool>("kept");  // the steps after it are kept ones
    QTest::newRow("Space") << int(Qt::Key_Space) << 40 << 4 << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << 40 << 2 << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 40 << 2 << true;
    QTest::newRow("Space, a thousand") << int(Qt::Key_Space) << 1000 << 4 << false;
    QTest::newRow("Left, a thousand") << int(Qt::Key_Left) << 1000 << 4 << false;
  }
  void keysArrivingTogetherTakeOneStep() {
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, shown);
    QFETCH(bool, kept);
    Session session(kShortMap);
    QVERIFY(session.Ready());
    const MainWindowLogic& logic = session.window.Logic();
    std::size_t after = 0;
    std::size_t count = 0;
    std::size_t later = 0;
    session.Run(command::kBreadthFirst, "Boston",
                {[&] { session.Key(Qt::Key_Space); }, [&] { session.Key(Qt::Key_Space); },
                 [&] {
                   for (int i = 0; i < presses; ++i) session.Key(Qt::Key(key));
                 },
                 [&] {
                   after = logic.ShownStep();
                   count = logic.StepCount();
                 },
                 [&] { session.Key(Qt::Key(key)); },  // a later press is a step of its own again
                 [&] { later = logic.ShownStep(); }});
    QCOMPARE(after, std::size_t(shown));
    QCOMPARE(count, kept ? std::size_t{3} : after);
    QCOMPARE(later, std::size_t(key == Qt::Key_Space ? shown + 1 : shown - 1));
  }

  void speedSetsThePlayInterval_data() {
    QTest::addColumn<velmar::CommandId>("speedId");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("4 a second") << command::kPlaySpeed4 << 250;
    QTest::newRow("2 a second") << command::kPlaySpeed2 << 500;
    QTest::newRow("1 a second") << command::kPlaySpeed1 << 1000;
    QTest::newRow("1 in 2 seconds") << command::kPlaySpeedHalf << 2000;
  }
  void speedSetsThePlayInterval() {
    QFETCH(velmar::CommandId, speedId);
    QFETCH(int, milliseconds);
    Session session(kShortMap);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    window.PlayTimer()->blockSignals(true);  // the test ticks itself
    window.ActionFor(speedId)->trigger();
    QVERIFY(window.ActionFor(speedId)->isChecked());
    bool active = true;
    int interval = 0;
    bool checked = false;
    session.Run(command::kKruskal, "Albany",
                {[&] { session.Key(Qt::Key_P); },
                 [&] {
                   active = window.PlayTimer()->isActive();
                   interval = window.PlayTimer()->interval();
                   checked = window.ActionFor(command::kPlayPause)->isChecked();
                 },
                 [&] { session.Key(Qt::Key_P); },  // pause again
                 [&] {
                   QVERIFY(!window.PlayTimer()->isActive());
                   QVERIFY(!window.ActionFor(command::kPlayPause)->isChecked());
                 }});
    QVERIFY(active);
    QCOMPARE(interval, milliseconds);
    QVERIFY(checked);
    QVERIFY(!window.PlayTimer()->isActive());
  }

  // Play on the usa Kruskal: one step at once, then every tick of the timer is one step, through the steps
  // Back went over and on into the live command, to its end; then Play turns itself off.
  void playRunsTheUsaKruskalToTheEnd() {
    const std::vector<Screen> expected = StraightRun(kUsaMap, command::kKruskal, "");
    QCOMPARE(expected.size(), std::size_t{127});
    Session session(kUsaMap);
    QVERIFY(session.Ready());
    MainWindow& window = session.window;
    window.PlayTimer()->blockSignals(true);
    window.ActionFor(command::kPlaySpeed4)->trigger();

    int ticks = 0;
    bool allMatched = true;
    std::function<void()> tick;
    int checked = 0;
    tick = [&] {
      if (!window.Logic().Playing()) return;
      QVERIFY(window.PlayTimer()->isActive());
      if (window.Logic().Paused()) {
        const std::size_t shown = window.Logic().ShownStep();
        if (!(ScreenOf(window) == expected[shown - 1])) allMatched = false;
        ++checked;
      }
      window.PlayTick();
      ++ticks;
      session.script.push_back(tick);
    };
    session.Run(command::kKruskal, "",
                {[&] { session.Key(Qt::Key_Space); }, [&] { session.Key(Qt::Key_Space); },
                 [&] { session.Key(Qt::Key_Left); },
                 [&] { window.ActionFor(command::kPlayPause)->trigger(); }, tick});
    QVERIFY(allMatched);
    // Play takes step 3 at once; steps 3 to 127 are each seen before their tick, and the last tick ends the
    // command.
    QCOMPARE(checked, 127 - 2);
    QCOMPARE(ticks, 127 - 2);
    QVERIFY(!window.Logic().CommandRunning());
    QVERIFY(!window.Logic().Playing());
    QVERIFY(!window.PlayTimer()->isActive());
    QVERIFY(!window.ActionFor(command::kPlayPause)->isChecked());
    QVERIFY(ScreenOf(window) == expected.back());
    QCOMPARE(session.Title(), std::string("usa.aaa \u2014 Velmar"));
  }
};

QTEST_MAIN(StepMenuTest)
#include "step_menu_test.moc"
