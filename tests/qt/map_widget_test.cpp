// The map area in the real window: a click on a city names it in a picker, dragging pans, the wheel zooms
// about the pointer, the View menu zooms, fits, unclutters and shows the current step (Back included), and
// the tooltip describes the city under the pointer.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/command_ids.h"
#include "desktop/main_window.h"
#include "desktop/view_menu.h"

using velmar::City;
using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
namespace command = velmar::command;

namespace {

const std::string kShortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";

struct Shown {
  Shown() {
    window.FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::optional<std::string>(kShortMap); });
    window.show();
    window.activateWindow();
    window.Logic().OnCommand(command::kOpen);
    exposed = QTest::qWaitForWindowExposed(&window);
  }
  // Paints now, so the view knows its area, and gives the pixel the city's square is centred on.
  QPoint At(const std::string& name) {
    window.MapArea().repaint();
    const City* city = window.Logic().CurrentNetwork()->FindCity(name);
    velmar::MapView& view = window.Logic().Map();
    return {view.ProjectX(city->longitude), view.ProjectY(city->latitude)};
  }
  QWidget* Map() { return &window.MapArea(); }
  velmar::MapView& View() { return window.Logic().Map(); }
  void Wheel(QPoint at, int delta) {
    QWheelEvent wheel(at, Map()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Map(), &wheel);
  }

  // Runs the command; the actions are done one by one during its pauses, each at a later turn of the event
  // loop. Whatever is left of the command when they are spent runs to its end.
  void Run(velmar::CommandId commandId, std::deque<std::function<void()>> actions) {
    script = std::move(actions);
    QTimer::singleShot(0, &window, [this] { Next(); });
    window.ActionFor(commandId)->trigger();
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
  // The city the shown step took.
  std::string StepCity() {
    const City* city = window.Logic().CurrentNetwork()->CityById(window.Logic().ShownFocus().city);
    return city != nullptr ? city->name : std::string();
  }
  // The pixels of the step's colour on the city's square and the two pixels around it, as the map shows now.
  int StepPixelsAt(const std::string& name) {
    const QPoint centre = At(name);
    const QImage image = window.MapArea().grab().toImage();
    // One sample a pixel of the map area, at any screen scale.
    const qreal ratio = image.devicePixelRatio();
    int count = 0;
    for (int y = centre.y() - 3; y < centre.y() + 3; ++y) {
      for (int x = centre.x() - 3; x < centre.x() + 3; ++x)
        count += QColor(image.pixel(QPointF(x * ratio, y * ratio).toPoint())) == kStepColour;
    }
    return count;
  }

  static inline const QColor kStepColour{255, 140, 0};
  MainWindow window{""};
  bool exposed = false;
  std::deque<std::function<void()>> script;
};

}  // namespace

class MapWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void clickingACityNamesItInAPicker_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("offset");  // from the square's centre pixel
    QTest::newRow("Boston") << "Boston" << false << QPoint(0, 0);
    QTest::newRow("Albany, a corner of its square") << "Albany" << false << QPoint(-2, 1);
    QTest::newRow("Portland, just beside its square") << "Portland" << false << QPoint(3, -3);
    QTest::newRow("Shift: Hartford as the destination") << "Hartford" << true << QPoint(0, 0);
  }
  void clickingACityNamesItInAPicker() {
    QFETCH(QString, city);
    QFETCH(bool, shift);
    QFETCH(QPoint, offset);
    Shown shown;
    QVERIFY(shown.exposed);
    const std::string before = shown.window.StartPicker().Text();
    const std::string destinationBefore = shown.window.DestinationPicker().Text();
    QTest::mouseClick(shown.Map(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                      shown.At(city.toStdString()) + offset);
    if (shift) {
      QCOMPARE(shown.window.DestinationPicker().Text(), city.toStdString());
      QCOMPARE(shown.window.StartPicker().Text(), before);
    } else {
      // The entry of the city itself is selected: its name, then its coordinates.
      const std::string text = shown.window.StartPicker().Text();
      QVERIFY2(text.rfind(city.toStdString() + " ", 0) == 0, text.c_str());
      QVERIFY(shown.window.StartPicker().Widget()->currentIndex() >= 0);
      QCOMPARE(shown.window.DestinationPicker().Text(), destinationBefore);
    }
    // The next command starts there.
    shown.window.Logic().Texts().TakeFromControls();
    const std::string& text =
        shift ? shown.window.Logic().Texts().Destination() : shown.window.Logic().Texts().StartCity();
    const City* named = shown.window.Logic().CurrentNetwork()->FindCity(text);
    QVERIFY(named != nullptr);
    QCOMPARE(named->name, city.toStdString());
  }

  void aClickBesideEveryCityChangesNothing() {
    Shown shown;
    QVERIFY(shown.exposed);
    shown.window.StartPicker().SelectPrefixOrSetText("Boston");
    shown.At("Boston");
    QTest::mouseClick(shown.Map(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));  // the empty corner
    QVERIFY(shown.window.StartPicker().Text().rfind("Boston ", 0) == 0);
  }

  void draggingPansAndIsNoClick() {
    Shown shown;
    QVERIFY(shown.exposed);
    shown.window.StartPicker().SelectPrefixOrSetText("Boston");
    const QPoint albany = shown.At("Albany");
    QTest::mousePress(shown.Map(), Qt::LeftButton, Qt::NoModifier, albany);
    QTest::mouseMove(shown.Map(), albany + QPoint(10, 0));
    QTest::mouseMove(shown.Map(), albany + QPoint(40, 25));
    QTest::mouseRelease(shown.Map(), Qt::LeftButton, Qt::NoModifier, albany + QPoint(40, 25));
    QCOMPARE(shown.At("Albany"), albany + QPoint(40, 25));
    QVERIFY(shown.window.StartPicker().Text().rfind("Boston ", 0) == 0);  // no city was picked
  }

  void theWheelZoomsAboutThePointer() {
    Shown shown;
    QVERIFY(shown.exposed);
    const QPoint boston = shown.At("Boston");
    const QPoint albany = shown.At("Albany");
    shown.Wheel(boston, 120);
    QCOMPARE(shown.View().Transform().Zoom(), 1.25);
    QCOMPARE(shown.At("Boston"), boston);  // the city under the pointer stays there
    const QPoint apart = shown.At("Albany") - shown.At("Boston");
    // Each end is truncated to its pixel on its own.
    QVERIFY(std::abs(apart.x() - (albany - boston).x() * 1.25) <= 2);
    QVERIFY(std::abs(apart.y() - (albany - boston).y() * 1.25) <= 2);
    // Half notches add up to one.
    shown.Wheel(boston, 60);
    QCOMPARE(shown.View().Transform().Zoom(), 1.25);
    shown.Wheel(boston, 60);
    QCOMPARE(shown.View().Transform().Zoom(), 1.25 * 1.25);
    shown.Wheel(boston, -240);
    QVERIFY(shown.View().Transform().IsFit());
  }

  void theViewMenuZoomsFitsAndUnclutters() {
    Shown shown;
    QVERIFY(shown.exposed);
    velmar::desktop::ViewMenu& view = shown.window.View();
    const QPoint boston = shown.At("Boston");
    view.ZoomIn()->trigger();
    QCOMPARE(shown.View().Transform().Zoom(), 2.0);
    view.ZoomIn()->trigger();
    view.ZoomOut()->trigger();
    QCOMPARE(shown.View().Transform().Zoom(), 2.0);
    QVERIFY(shown.At("Boston") != boston);
    view.Fit()->trigger();
    QCOMPARE(shown.At("Boston"), boston);
    QVERIFY(shown.View().Transform().IsFit());
    // The labels: off for a small network, on when chosen.
    view.Refresh();
    QVERIFY(!view.UnclutteredLabels()->isChecked());
    QVERIFY(!shown.View().UnclutteredLabels());
    view.UnclutteredLabels()->trigger();
    QVERIFY(shown.View().UnclutteredLabels());
    view.UnclutteredLabels()->trigger();
    QVERIFY(!shown.View().UnclutteredLabels());
    // The keys of the new entries.
    QCOMPARE(view.ZoomIn()->shortcut(), QKeySequence(QKeySequence::ZoomIn));
    QCOMPARE(view.Fit()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  }

  // A breadth-first walk with the current step shown: each pause marks its city, and Back marks the city of
  // the step before again.
  void theCurrentStepFollowsBack() {
    Shown shown;
    QVERIFY(shown.exposed);
    velmar::desktop::ViewMenu& view = shown.window.View();
    view.Refresh();
    QVERIFY(!view.ShowCurrentStep()->isChecked());
    view.ShowCurrentStep()->trigger();
    QVERIFY(shown.View().ShowCurrentStep());
    shown.window.StartPicker().SelectPrefixOrSetText("Boston");
    std::vector<std::string> taken;
    const auto keep = [&] {
      taken.push_back(shown.StepCity());
      QCOMPARE(shown.StepPixelsAt(taken.back()), 36);
      shown.window.Logic().OnCommand(command::kContinue);
    };
    bool checked = false;
    shown.Run(command::kBreadthFirst, {keep, keep, [&] {
                                         taken.push_back(shown.StepCity());
                                         QCOMPARE(shown.StepPixelsAt(taken[2]), 36);
                                         shown.window.Logic().OnCommand(command::kStepBack);
                                         QCOMPARE(shown.StepCity(), taken[1]);
                                         QCOMPARE(shown.StepPixelsAt(taken[1]), 36);
                                         QCOMPARE(shown.StepPixelsAt(taken[2]), 0);
                                         checked = true;
                                       }});
    QTRY_VERIFY(!shown.window.Logic().CommandRunning());
    QVERIFY(checked);
    QCOMPARE(taken.size(), std::size_t{3});
    QCOMPARE(taken[0], std::string("Boston"));
    QVERIFY(taken[1] != taken[2]);
    // Off again: nothing is in the step's colour.
    view.ShowCurrentStep()->trigger();
    QVERIFY(!shown.View().ShowCurrentStep());
    QCOMPARE(shown.StepPixelsAt(shown.StepCity()), 0);
  }

  // View > Show the answer, off by default: the last command's cut cities ringed in the window's map.
  void theAnswerShowsInTheWindow() {
    Shown shown;
    QVERIFY(shown.exposed);
    velmar::desktop::ViewMenu& view = shown.window.View();
    view.Refresh();
    QVERIFY(!view.ShowAnswer()->isChecked());
    shown.window.StartPicker().SelectPrefixOrSetText("Boston");
    shown.Run(command::kArticulationPoints, {});
    QTRY_VERIFY(!shown.window.Logic().CommandRunning());
    const auto ringPixels = [&](const std::string& name) {
      const QPoint centre = shown.At(name);
      const QImage image = shown.window.MapArea().grab().toImage();
      const qreal ratio = image.devicePixelRatio();
      int count = 0;
      for (int y = centre.y() - 9; y <= centre.y() + 9; ++y) {
        for (int x = centre.x() - 9; x <= centre.x() + 9; ++x)
          count += QColor(image.pixel(QPointF(x * ratio, y * ratio).toPoint())) == QColor(0xC0, 0, 0);
      }
      return count;
    };
    QCOMPARE(ringPixels("Pittsfield"), 0);
    view.ShowAnswer()->trigger();
    QVERIFY(shown.View().ShowAnswer());
    QVERIFY(ringPixels("Pittsfield") > 20);  // a cut city of short.aaa from Boston
    QCOMPARE(ringPixels("Worcester"), 0);
    view.ShowAnswer()->trigger();
    QCOMPARE(ringPixels("Pittsfield"), 0);
  }

  void aNewNetworkIsShownWhole() {
    Shown shown;
    QVERIFY(shown.exposed);
    shown.window.View().ZoomIn()->trigger();
    shown.window.Logic().OnCommand(command::kOpen);
    QVERIFY(shown.View().Transform().IsFit());
  }

  void theTooltipDescribesTheCityUnderThePointer() {
    Shown shown;
    QVERIFY(shown.exposed);
    const QPoint boston = shown.At("Boston");
    QHelpEvent help(QEvent::ToolTip, boston, shown.Map()->mapToGlobal(boston));
    QApplication::sendEvent(shown.Map(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    const QString text = QToolTip::text();
    QVERIFY2(text.startsWith("Boston\n"), qPrintable(text));
    QVERIFY2(text.contains("Latitude 42.36, longitude -71.06"), qPrintable(text));
    QVERIFY2(text.contains(" roads"), qPrintable(text));
    QVERIFY2(text.contains("No level"), qPrintable(text));
    QToolTip::hideText();
  }
};

QTEST_MAIN(MapWidgetTest)
#include "map_widget_test.moc"
