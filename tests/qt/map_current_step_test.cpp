// Show the current step on the map: the step's city and road in their own colour over everything, queued
// cities apart from visited ones, the legend while the option is on, and the default picture when it is off.
#include <QImage>
#include <QtTest>

#include <cstdio>
#include <string>

#include "map/map_painter.h"
#include "map/step_focus.h"
#include "tests/qt/map_scene.h"

using velmar::City;
using velmar::MapPainter;
using velmar::Network;
using velmar::StepFocus;
using namespace velmar::testing;

namespace {

const QColor kOrange(255, 140, 0);
constexpr QSize kSize(240, 240);

// Three cities in a 240 × 240 area: a city at (lon, lat) lands on ((lon + 1) × 20, (11 − lat) × 20).
// The step took Bexley from Ashton by their marked road; Colby is queued; Ashton was visited before.
struct StepScene {
  explicit StepScene(bool layered) {
    ashton = &scene.Add("Ashton", 5, 2);  // (60, 120)
    bexley = &scene.Add("Bexley", 5, 8);  // (180, 120)
    colby = &scene.Add("Colby", 8, 5);    // (120, 60)
    ashton->level = 0;
    bexley->level = 1;
    colby->level = 1;
    scene.Road(*ashton, *bexley, 30, velmar::kHighlight);
    scene.Road(*ashton, *colby, 20);
    if (layered) {
      // Enough cities in the top-right corner for the map to draw in layers.
      char name[16];
      for (std::size_t i = 0; i <= MapPainter::kDetailedLimit; ++i) {
        std::snprintf(name, sizeof name, "f%05zu", i);
        scene.Add(name, 9.5 + static_cast<double>(i / 40) * 0.005, 9.1 + static_cast<double>(i % 40) * 0.01);
      }
    }
    scene.Place(kTenDegrees);
    focus.Queue(Network::CityId(*colby));
    focus.Queue(Network::CityId(*bexley));
    focus.Take(Network::CityId(*bexley), Network::RoadId(*Network::FindRoad(*ashton, *bexley)));
    scene.map.SetStepFocus(&focus);
  }

  Scene scene;
  StepFocus focus;
  City* ashton = nullptr;
  City* bexley = nullptr;
  City* colby = nullptr;
};

// The legend's box in the bottom-left corner: where the frame's black and the samples' colours are.
QRect LegendCorner(const QImage& image) {
  return QRect(0, image.height() / 2, image.width() * 3 / 4, image.height() / 2) & Inner(image);
}

}  // namespace

class MapCurrentStepTest : public QObject {
  Q_OBJECT

 private slots:
  void theStepStandsOut_data() {
    QTest::addColumn<bool>("layered");
    QTest::newRow("each city drawn on its own") << false;
    QTest::newRow("a big network in layers") << true;
  }
  void theStepStandsOut() {
    QFETCH(bool, layered);
    StepScene step(layered);
    step.scene.map.SetShowCurrentStep(true);
    const QImage image = step.scene.Render(kSize);
    // The step's city: a square two pixels wider each way than the others, in orange.
    QCOMPARE(Count(image, QRect(177, 117, 6, 6), kOrange), 36);
    // The road it came by, three pixels wide over the marked road's black; its length drawn again over it.
    for (int x : {80, 100, 140, 160}) {
      QCOMPARE(At(image, x, 120), kOrange);
      QCOMPARE(At(image, x, 119), kOrange);
      QCOMPARE(At(image, x, 121), kOrange);
    }
    QVERIFY(Count(image, QRect(112, 119, 16, 3), kBlack) > 0);
    // The queued city in blue (its road crosses a pixel of it), and nothing else but the legend's sample;
    // the visited one keeps its green square, drawn again over the step's road.
    const int queued = Count(image, QRect(118, 58, 4, 4), kBlue);
    QVERIFY(queued >= 14);
    QCOMPARE(Count(image, Inner(image), kBlue) - Count(image, LegendCorner(image), kBlue), queued);
    QCOMPARE(Count(image, QRect(58, 118, 4, 4), kGreen), 16);
    // The legend: a sample of each colour and its words.
    const QRect legend = LegendCorner(image);
    QVERIFY(Count(image, legend, kOrange) > 0);
    QVERIFY(Count(image, legend, kBlue) > 0);
    QVERIFY(Count(image, QRect(0, 200, 120, 40), kBlack) > 100);
  }

  // Off, the step changes nothing of the picture: it is the one drawn without any step.
  void offTheDefaultPictureStands_data() {
    QTest::addColumn<bool>("layered");
    QTest::newRow("each city drawn on its own") << false;
    QTest::newRow("a big network in layers") << true;
  }
  void offTheDefaultPictureStands() {
    QFETCH(bool, layered);
    StepScene step(layered);
    QVERIFY(!step.scene.map.ShowCurrentStep());
    const QImage off = step.scene.Render(kSize);
    step.scene.map.SetStepFocus(nullptr);
    const QImage none = step.scene.Render(kSize);
    QCOMPARE(off, none);
    QCOMPARE(Count(off, Inner(off), kOrange), 0);
    QCOMPARE(Count(off, Inner(off), kBlue), 0);
    step.scene.map.SetStepFocus(&step.focus);
    step.scene.map.SetShowCurrentStep(true);
    step.scene.map.SetShowCurrentStep(false);
    QCOMPARE(step.scene.Render(kSize), none);
  }

  // On with no city queued: no city is blue and the legend has no queued row; with no step at all the
  // legend still explains the colours.
  void theLegendNamesWhatCanShow() {
    StepScene step(false);
    step.scene.map.SetShowCurrentStep(true);
    const QImage withQueue = step.scene.Render(kSize);
    step.focus.Unqueue(Network::CityId(*step.colby));
    const QImage noQueue = step.scene.Render(kSize);
    QCOMPARE(Count(noQueue, Inner(noQueue), kBlue), 0);
    QVERIFY(Count(noQueue, QRect(118, 58, 4, 4), kGreen) >= 14);
    const QRect legend = LegendCorner(noQueue);
    // The legend is a row shorter: its frame's top edge lies lower.
    const auto frameTop = [&](const QImage& image) {
      for (int y = legend.top(); y <= legend.bottom(); ++y)
        if (At(image, 8, y) == kBlack && At(image, 30, y) == kBlack) return y;
      return -1;
    };
    QVERIFY(frameTop(withQueue) > 0);
    QVERIFY(frameTop(noQueue) > frameTop(withQueue));
    step.focus.Clear();
    const QImage noStep = step.scene.Render(kSize);
    QCOMPARE(Count(noStep, Inner(noStep), kOrange), Count(noStep, legend, kOrange));
    QVERIFY(Count(noStep, legend, kOrange) > 0);
    QCOMPARE(frameTop(noStep), frameTop(noQueue));
  }
};

QTEST_MAIN(MapCurrentStepTest)
#include "map_current_step_test.moc"
