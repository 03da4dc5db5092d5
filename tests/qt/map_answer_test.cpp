// Show the answer on the map: rings round the cut cities and thick bridges over everything, a legend in the
// bottom-right corner naming the marks shown, and the default picture while the option is off.
#include <QImage>
#include <QtTest>

#include "map/answer_marks.h"
#include "tests/qt/map_scene.h"

using velmar::AnswerMarks;
using velmar::City;
using velmar::Network;
using namespace velmar::testing;

namespace {

const QColor kAnswer(0xC0, 0, 0);  // kAnswerColor
constexpr QSize kSize(240, 240);

// A city at (lon, lat) lands on ((lon + 1) × 20, (11 − lat) × 20): Ashton (60, 120), Bexley (180, 120),
// Colby (120, 60). Ashton–Bexley is the bridge, Colby the ringed city.
struct AnswerScene {
  AnswerScene() {
    ashton = &scene.Add("Ashton", 5, 2);
    bexley = &scene.Add("Bexley", 5, 8);
    colby = &scene.Add("Colby", 8, 5);
    scene.Road(*ashton, *bexley, 30);
    scene.Road(*ashton, *colby, 20);
    scene.Place(kTenDegrees);
    answer.ringedCities = {static_cast<std::uint32_t>(Network::CityId(*colby))};
    answer.thickRoads = {{static_cast<std::uint32_t>(Network::CityId(*ashton)),
                          static_cast<std::uint32_t>(Network::CityId(*bexley))}};
    scene.map.SetAnswerSource([this] { return &answer; });
  }

  Scene scene;
  AnswerMarks answer;
  City* ashton = nullptr;
  City* bexley = nullptr;
  City* colby = nullptr;
};

QRect BottomRight(const QImage& image) {
  return QRect(image.width() / 2, image.height() * 3 / 4, image.width() / 2, image.height() / 4) &
         Inner(image);
}

}  // namespace

class MapAnswerTest : public QObject {
  Q_OBJECT

 private slots:
  void theAnswerIsMarkedAndNamed() {
    AnswerScene shown;
    shown.scene.map.SetShowAnswer(true);
    const QImage image = shown.scene.Render(kSize);
    // The bridge: five pixels wide along the road, away from the city squares and the length's label.
    for (int x : {80, 100, 150, 160})
      for (int y = 118; y <= 122; ++y) QCOMPARE(At(image, x, y), kAnswer);
    // The ring round Colby, its square left green inside.
    QVERIFY(Count(image, QRect(110, 50, 21, 21), kAnswer) > 20);
    QVERIFY(Count(image, QRect(118, 58, 4, 4), kGreen) > 0);
    QCOMPARE(Count(image, QRect(115, 58, 2, 2), kAnswer), 0);  // inside the ring, nothing
    // The legend: a frame with both samples and their words.
    const QRect legend = BottomRight(image);
    QVERIFY(Count(image, legend, kAnswer) > 10);
    QVERIFY(Count(image, legend, kBlack) > 100);
  }

  void theLegendNamesOnlyTheMarksShown() {
    AnswerScene shown;
    shown.scene.map.SetShowAnswer(true);
    const QImage both = shown.scene.Render(kSize);
    shown.answer.ringedCities.clear();
    const QImage bridgesOnly = shown.scene.Render(kSize);
    // A row less: the legend's frame starts lower.
    const auto frameTop = [](const QImage& image) {
      for (int y = image.height() / 2; y < image.height() - 4; ++y)  // above the map's own frame
        if (At(image, image.width() - 20, y) == kBlack && At(image, image.width() - 40, y) == kBlack)
          return y;
      return -1;
    };
    QVERIFY(frameTop(both) > 0);
    QVERIFY(frameTop(bridgesOnly) > frameTop(both));
    shown.answer = AnswerMarks{};
    const QImage none = shown.scene.Render(kSize);
    QCOMPARE(Count(none, Inner(none), kAnswer), 0);
    QCOMPARE(frameTop(none), -1);
  }

  // Off by default, and off again, the picture is the one drawn without any answer.
  void offTheDefaultPictureStands() {
    AnswerScene shown;
    QVERIFY(!shown.scene.map.ShowAnswer());
    const QImage off = shown.scene.Render(kSize);
    shown.scene.map.SetAnswerSource(nullptr);
    const QImage none = shown.scene.Render(kSize);
    QCOMPARE(off, none);
    QCOMPARE(Count(off, Inner(off), kAnswer), 0);
    shown.scene.map.SetShowAnswer(true);
    QCOMPARE(shown.scene.Render(kSize), none);  // no source: nothing to mark
  }
};

QTEST_MAIN(MapAnswerTest)
#include "map_answer_test.moc"
