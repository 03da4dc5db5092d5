// The map view beyond its default picture: zoom and pan redraw from the coordinates, Fit gives the default
// picture back, uncluttered labels leave out what would overlap (the start city and marked roads first), and
// big networks are drawn in layers with the marked roads on top.
#include <QImage>
#include <QtTest>

#include <cstdio>
#include <string>
#include <vector>

#include "map/map_painter.h"
#include "map/map_view.h"
#include "map/step_focus.h"
#include "tests/qt/map_scene.h"

using velmar::City;
using velmar::MapPainter;
using namespace velmar::testing;

namespace {

// The bounds of the black pixels above a city's square, inside the frame: its name.
QRect NameAbove(const QImage& image, QPoint city) {
  return Bounds(image, QRect(city.x() - 25, city.y() - 20, 50, 17) & Inner(image), kBlack);
}

}  // namespace

class MapViewOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void zoomScalesPositionsNotSquaresOrNames() {
    Scene scene;
    scene.Add("Ab", 5, 2);  // (30, 60)
    scene.Add("Cd", 5, 8);  // (90, 60)
    scene.Place(kTenDegrees);
    const QImage fit = scene.Render();
    scene.map.ZoomAbout(1.5, 60, 60);
    const QImage zoomed = scene.Render();
    // 30 → 60 + (30 − 60) × 1.5 = 15; 90 → 105.
    QCOMPARE(Count(zoomed, QRect(13, 58, 4, 4), kGreen), 16);
    QCOMPARE(Count(zoomed, QRect(103, 58, 4, 4), kGreen), 16);
    QCOMPARE(Count(zoomed, Inner(zoomed), kGreen), 32);
    // The names keep their size and stay centred above their squares.
    QCOMPARE(NameAbove(zoomed, {15, 60}).size(), NameAbove(fit, {30, 60}).size());
    QCOMPARE(NameAbove(zoomed, {105, 60}).translated(-15, 0), NameAbove(fit, {90, 60}));
  }

  void fitGivesTheDefaultPictureBack() {
    Scene scene;
    City& a = scene.Add("Albany", 8, 2);
    City& b = scene.Add("Boston", 3, 7);
    a.level = 0;
    scene.Road(a, b, 47, velmar::kHighlight);
    scene.Road(b, scene.Add("Concord", 6, 9), 12);
    scene.Place(kTenDegrees);
    const QImage before = scene.Render();
    scene.map.ZoomAbout(3, 20, 80);
    scene.map.Pan(-15, 7);
    QVERIFY(scene.Render() != before);
    scene.map.Fit();
    QCOMPARE(scene.Render(), before);
  }

  // Two names that would overlap: with uncluttered labels one is drawn and the other left out, exactly as if
  // the other city had no name. The head of the city list comes first, unless the other is the start city
  // or the current step's.
  void unclutteredLabelsLeaveOutWhatWouldOverlap_data() {
    QTest::addColumn<bool>("startIsTheLater");
    QTest::addColumn<bool>("stepIsTheLater");
    QTest::newRow("list order") << false << false;
    QTest::newRow("the start city first") << true << false;
    QTest::newRow("the current step's city first") << false << true;
  }
  void unclutteredLabelsLeaveOutWhatWouldOverlap() {
    QFETCH(bool, startIsTheLater);
    QFETCH(bool, stepIsTheLater);
    const auto build = [](Scene& scene, const std::string& first, const std::string& head) {
      scene.Add(first, 5, 5);
      scene.Add(head, 5, 5.4);  // 4 pixels to the right: the names overlap
      scene.Place(kTenDegrees);
    };
    Scene both;
    build(both, "Westham", "Eastham");
    both.map.SetUnclutteredLabels(true);
    if (startIsTheLater) both.map.SetStartCitySource([] { return std::string("Westham"); });
    velmar::StepFocus focus;
    if (stepIsTheLater)
      focus.Take(velmar::Network::CityId(*both.network.FindCity("Westham")), focus.kNoFocus);
    both.map.SetStepFocus(&focus);
    const QImage uncluttered = both.Render();

    // The same picture with only the winner's name; the other city is there, nameless.
    Scene expected;
    if (startIsTheLater || stepIsTheLater) {
      build(expected, "Westham", "");
    } else {
      build(expected, "", "Eastham");
    }
    QCOMPARE(uncluttered, expected.Render());

    both.map.SetUnclutteredLabels(false);
    QVERIFY(both.Render() != uncluttered);  // both names, overlapping
  }

  void unclutteredLabelsShowOnlyWhole() {
    Scene scene;
    scene.Add("Edgeton", 5, -0.9);  // x = 1: its name would be cut by the frame
    scene.Add("Middle", 2, 5);
    scene.Place(kTenDegrees);
    scene.map.SetUnclutteredLabels(true);
    const QImage image = scene.Render();
    QVERIFY(NameAbove(image, {60, 90}).isValid());
    QCOMPARE(Count(image, QRect(1, 40, 30, 16), kBlack), 0);
  }

  // Two roads crossing at their middles: their lengths would be drawn at the same place, and the marked
  // road's is the one drawn. The picture is then the one where both roads have the marked road's length.
  void theMarkedRoadsLengthComesFirst() {
    const auto build = [](Scene& scene, int otherLength) {
      City& west = scene.Add("", 5, 2);
      scene.Road(west, scene.Add("e", 5, 8), 222, velmar::kHighlight);
      scene.Road(scene.Add("s", 2, 5), scene.Add("n", 8, 5), otherLength);
      scene.Place(kTenDegrees);
      scene.map.SetUnclutteredLabels(true);
    };
    Scene crossing;
    build(crossing, 111);
    Scene same;
    build(same, 222);
    QCOMPARE(crossing.Render(), same.Render());
    crossing.map.SetUnclutteredLabels(false);
    QVERIFY(crossing.Render() != same.Render());  // both lengths, one over the other
  }

  void unclutteredIsOnByDefaultOnlyForBigNetworks() {
    Scene small;
    for (int i = 0; i < 20; ++i) small.Add("s" + std::to_string(i), i % 10, i / 10);
    QVERIFY(!small.map.UnclutteredLabels());
    Scene big;
    char name[16];
    for (std::size_t i = 0; i <= MapPainter::kDetailedLimit; ++i) {
      std::snprintf(name, sizeof name, "b%05zu", i);
      big.Add(name, static_cast<double>(i % 50) / 5, static_cast<double>(i / 50) / 5);
    }
    big.map.SetNetwork(&big.network);
    QVERIFY(big.map.UnclutteredLabels());
    big.map.SetUnclutteredLabels(false);
    QVERIFY(!big.map.UnclutteredLabels());
  }

  // More cities than are drawn one by one: squares where the projection puts them, every road, the marked
  // ones drawn over the others, and a lone city's name.
  void aBigNetworkIsDrawnInLayers() {
    Scene scene;
    char name[16];
    std::vector<City*> cities;
    // A dense block in the south-west corner, every city on a 0.01-degree grid.
    for (std::size_t i = 0; i <= MapPainter::kDetailedLimit; ++i) {
      std::snprintf(name, sizeof name, "c%05zu", i);
      cities.push_back(&scene.Add(name, 0.5 + static_cast<double>(i % 40) * 0.01,
                                  0.5 + static_cast<double>(i / 40) * 0.01));
    }
    // A long road across the map, green, and a marked one over the same pixels but for its width.
    City& west = scene.Add("west", 6, 1);
    City& east = scene.Add("east", 6, 9);
    scene.Road(west, east, 800);
    scene.Road(east, west, 800, velmar::kHighlight);
    City& lone = scene.Add("Lonely", 9, 5);
    scene.Road(lone, *cities.front(), 5);
    scene.map.SetBoundingBox(kTenDegrees, true);
    scene.map.SetNetwork(&scene.network);
    const QImage image = scene.Render({240, 240});
    // The map projects every square where the drawing has it.
    for (City* city : {cities.front(), cities.back(), &west, &lone}) {
      const int x = scene.map.ProjectX(city->longitude);
      const int y = scene.map.ProjectY(city->latitude);
      QVERIFY2(At(image, x - 2, y - 2) != kWhite, city->name.c_str());
      QVERIFY2(At(image, x + 1, y + 1) != kWhite, city->name.c_str());
    }
    // The marked road lies on top: black across the middle of the map, two pixels wide.
    const int y = scene.map.ProjectY(6);
    for (int x = 60; x < 180; x += 10) {
      QCOMPARE(At(image, x, y), kBlack);
      QVERIFY(At(image, x, y - 1) == kBlack || At(image, x, y + 1) == kBlack);
    }
    // The road to the corner is drawn.
    const QPoint from(scene.map.ProjectX(5), scene.map.ProjectY(9));
    const QPoint to(scene.map.ProjectX(cities.front()->longitude),
                    scene.map.ProjectY(cities.front()->latitude));
    const QPoint middle = (from + to) / 2;
    QVERIFY(Count(image, QRect(middle - QPoint(1, 1), QSize(3, 3)), kGreen) > 0);
    // Uncluttered by default: the lone city's name shows, the block is not a black mass of names.
    QVERIFY(NameAbove(image, from).isValid());
    const QRect block(0, 150, 90, 90);
    QVERIFY(Count(image, block, kBlack) < block.width() * block.height() / 8);
  }
};

QTEST_MAIN(MapViewOptionsTest)
#include "map_view_options_test.moc"
