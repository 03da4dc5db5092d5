// The map view drawn into images: frame, city squares, names, levels, roads, projections and the circle
// layout.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <string>

#include "map/map_view.h"
#include "network/network.h"
#include "platform/headless/headless_controls.h"
#include "platform/qt/map_image.h"
#include "platform/qt/qt_canvas.h"
#include "tests/qt/map_scene.h"

using velmar::BoundingBox;
using velmar::City;
using velmar::Color;
using velmar::MapView;
using velmar::Network;
using velmar::platform::MapFont;
using velmar::platform::RenderMapImage;
using namespace velmar::testing;

// Draws small hand-built networks into images and checks the pixels, or asks the map view's
// projections for single coordinates. Qt Test runs the private slots, and a slot ending in _data
// supplies the rows for the test of the same name. The tests share no state: a test builds its own
// scene, adds cities and roads, sets the bounding box, and then renders. The expected pixels
// follow from a margin of a tenth of the box's extent on either side, so a 10-degree box spans 12
// degrees of picture. Changing that margin or the size of the squares moves nearly all the numbers
// here.
class MapViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The sizes shrink until no inside is left: 5 × 4 still has 3 × 2 white pixels, while 2 × 2 and
  // 1 × 1 are all frame.
  void emptyFrame_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("map-sized") << QSize(120, 90);
    QTest::newRow("small") << QSize(5, 4);
    QTest::newRow("frame only") << QSize(2, 2);
    QTest::newRow("one pixel") << QSize(1, 1);
  }
  void emptyFrame() {
    QFETCH(QSize, size);
    Scene scene;
    // With the network still set, this city would land in the middle of the 120 × 90 picture, so a
    // white inside shows that nothing of it is drawn.
    scene.Add("Albany", 5, 5);
    scene.Place(kTenDegrees);
    scene.map.SetNetwork(nullptr);  // as while the Open command reads a file: nothing to draw
    const QImage image = scene.Render(size);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const bool edge = x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1;
        QCOMPARE(At(image, x, y), edge ? kBlack : kWhite);
      }
    }
  }

  void citySquareInItsColour() {
    Scene scene;
    scene.Add("a", 9, 2, 0x00FF8040);  // 0x00BBGGRR
    scene.Add("b", 2, 8);
    scene.Place(kTenDegrees);
    const QImage image = scene.Render();
    // The colour is stored blue first and QColor takes red first: 0x00FF8040 has blue FF, green 80
    // and red 40.
    const QColor own(0x40, 0x80, 0xFF);
    // a at (30, 20): pixels 28..31 across and down, the right and bottom edges left out.
    QCOMPARE(Count(image, QRect(28, 18, 4, 4), own), 16);
    // The same 16 over the whole inside shows that the colour appears nowhere but in the square.
    QCOMPARE(Count(image, Inner(image), own), 16);
    // One pixel beyond the square on the right, below, on the left and above, which pins its size
    // on all four sides.
    for (const QPoint& beside : {QPoint(32, 20), QPoint(30, 22), QPoint(27, 20), QPoint(30, 17)}) {
      QCOMPARE(At(image, beside.x(), beside.y()), kWhite);
    }
    // b at (90, 90)
    QCOMPARE(Count(image, QRect(88, 88, 4, 4), kGreen), 16);
  }

  void nameCentredAbove() {
    Scene scene;
    scene.Add("Tw", 5, 5);  // at (60, 60)
    scene.Place(kTenDegrees);
    const QImage image = scene.Render();
    // Rows 1 to 57 leave out the frame and stop just above the square, whose first row is 58.
    const QRect name = Bounds(image, QRect(1, 1, 118, 57), kBlack);
    QVERIFY(!name.isNull());
    QVERIFY2(std::abs(name.center().x() - 60) <= 2, "the name is centred on the city");
    QVERIFY(name.bottom() < 58);  // above the square
    // Placed by its top-left corner 18 pixels up, not by its baseline.
    const QFontMetrics metrics(MapFont(), &image);
    // The text's top is at 60 − 18 = 42. Capitals start lower by the ascent less the cap height,
    // which gives the upper limit below, with one pixel to spare. Text placed with its baseline at
    // 42 would begin above 42 and fail here.
    QVERIFY(name.top() >= 42);
    QVERIFY(name.top() <= 42 + metrics.ascent() - metrics.capHeight() + 1);
  }

  // A negative level means none and draws nothing; zero is a level like the others and must show.
  void levelInRed_data() {
    QTest::addColumn<int>("level");
    QTest::newRow("none") << -1;
    QTest::newRow("zero") << 0;
    QTest::newRow("three digits") << 123;
  }
  void levelInRed() {
    QFETCH(int, level);
    Scene scene;
    scene.Add("N", 5, 5).level = level;  // at (60, 60)
    scene.Place(kTenDegrees);
    const QImage image = scene.Render();
    const QRect red = Bounds(image, image.rect(), kRed);
    if (level < 0) {
      QVERIFY(red.isNull());
      return;
    }
    QVERIFY(!red.isNull());
    const QFontMetrics metrics(MapFont(), &image);
    // The city is at (60, 60), so the text's box starts at (63, 55). Glyphs rarely fill their box,
    // so the red has to lie within it, not match it.
    const QRect text(63, 55, metrics.horizontalAdvance(QString::number(level)), metrics.height());
    QVERIFY2(text.contains(red), "the level stands at (x + 3, y - 5)");
    // The name after it is black again.
    QVERIFY(Count(image, QRect(1, 1, 118, 50), kBlack) > 0);
  }

  void roadLine_data() {
    QTest::addColumn<uint>("color");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QColor>("drawn");
    QTest::addColumn<int>("thickness");
    QTest::newRow("highlighted, across") << uint{velmar::kHighlight} << false << kBlack << 2;
    QTest::newRow("highlighted, down") << uint{velmar::kHighlight} << true << kBlack << 2;
    QTest::newRow("green, across") << uint{velmar::kGreen} << false << kGreen << 1;
    QTest::newRow("green, down") << uint{velmar::kGreen} << true << kGreen << 1;
    // 0x00FF0000 is blue, as the high colour byte holds blue. A road with a colour of its own is
    // one pixel wide, like a green one.
    QTest::newRow("own colour") << uint{0x00FF0000} << false << kBlue << 1;
  }
  void roadLine() {
    QFETCH(uint, color);
    QFETCH(bool, vertical);
    QFETCH(QColor, drawn);
    QFETCH(int, thickness);
    Scene scene;
    // From (20, 60) to (100, 60), or from (60, 20) to (60, 100).
    City& from = vertical ? scene.Add("p", 9, 5) : scene.Add("p", 5, 1);
    City& to = vertical ? scene.Add("q", 1, 5) : scene.Add("q", 5, 9);
    scene.Road(from, to, 80, color);
    scene.Place(kTenDegrees);
    const QImage image = scene.Render();
    // A cross-section at a quarter of the way, clear of the names and the length.
    const QRect section = vertical ? QRect(1, 40, 118, 1) : QRect(40, 1, 1, 118);
    // The section crosses the road at right angles, so the count of coloured pixels is the road's
    // width. It starts at 1 to keep the black frame from being counted with a highlighted road.
    QCOMPARE(Count(image, section, drawn), thickness);
    QCOMPARE(At(image, vertical ? 60 : 40, vertical ? 40 : 60), drawn);
    // Roads are drawn after the cities, over their squares.
    QCOMPARE(At(image, vertical ? 60 : 20, vertical ? 20 : 60), drawn);
  }

  void lengthAtTheMiddle() {
    Scene scene;
    // C++ leaves open which of the two Add calls runs first. The length stands midway between the
    // ends, so the order of the cities makes no difference here.
    scene.Road(scene.Add("p", 5, 1), scene.Add("q", 5, 9), 4321);  // (20, 60) to (100, 60)
    scene.Place(kTenDegrees);
    const QImage image = scene.Render();
    // Everything black below the names is the length, from ((20 + 100) / 2 - 8, 60 - 4).
    const QRect label =
        Bounds(image, QRect(1, 57, 118, 62), kBlack) | Bounds(image, QRect(30, 50, 60, 7), kBlack);
    const QFontMetrics metrics(MapFont(), &image);
    QVERIFY(!label.isNull());
    // The midpoint is (60, 60), so the text's box starts at (52, 56).
    QVERIFY(QRect(52, 56, metrics.horizontalAdvance("4321"), metrics.height()).contains(label));
  }

  void onlyForwardEntriesDrawn() {
    // The same two cities with both entries of a road, with only one of them, and with none.
    const auto render = [](bool forwardEntry, bool backwardEntry) {
      // The entries are added directly to the network because Scene::Road would store both of
      // them.
      Scene scene;
      City& from = scene.Add("p", 8, 1);
      City& to = scene.Add("q", 2, 9);
      if (forwardEntry) scene.network.AddRoad(from, to, 77, true);
      if (backwardEntry) scene.network.AddRoad(to, from, 77, false);
      scene.Place(kTenDegrees);
      return scene.Render();
    };
    const QImage both = render(true, true);
    QCOMPARE(both, render(true, false));
    QCOMPARE(render(false, true), render(false, false));
    // Without this check the two comparisons above would also pass if no road were drawn at all.
    QVERIFY(both != render(false, false));
  }

  void oneCityInTheCorner() {
    Scene scene;
    scene.Add("Albany", 42.65, -73.76, 0x00FF0000);
    scene.Place({42.65, 42.65, -73.76, -73.76});  // an extent of 0 in both directions
    const QImage image = scene.Render();
    // With no extent the city projects to (0, 0). Its square covers −2 to 1 both ways, so just the
    // 2 × 2 pixels in the corner show, drawn over the frame.
    QCOMPARE(Count(image, QRect(0, 0, 2, 2), kBlue), 4);
    QCOMPARE(Count(image, image.rect(), kBlue), 4);
  }

  void sameLongitudeOnTheLeftEdge() {
    Scene scene;
    City& north = scene.Add("n", 45, -71, 0x00FF0000);
    scene.Add("m", 42, -71, 0x00FF0000);
    City& south = scene.Add("s", 40, -71, 0x00FF0000);
    scene.Road(north, south, 300);
    // The latitudes span 5 degrees plus half a degree of margin at either end, so 120 pixels cover
    // 6 degrees. Latitude 42 gives 20 × 3.5 = 70.
    scene.Place({40, 45, -71, -71});  // y = 20 * (45.5 - latitude): 10, 70, 110
    const QImage image = scene.Render();
    // Looked at in column 1, the last one the squares reach, because the road covers column 0.
    QCOMPARE(At(image, 1, 10), kBlue);
    QCOMPARE(At(image, 1, 70), kBlue);
    QCOMPARE(At(image, 1, 110), kBlue);
    QCOMPARE(Count(image, QRect(2, 0, 118, 120), kBlue), 0);
    // The road runs down x = 0, over the frame.
    QCOMPARE(At(image, 0, 40), kGreen);
    QCOMPARE(At(image, 1, 40), kWhite);
  }

  void projection_data() {
    QTest::addColumn<bool>("across");  // longitude to x, else latitude to y
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("pixel");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The area is 120 x 240; every box spans 10 degrees, so the margins are exactly 1 degree.
    QTest::newRow("west edge at 1/12") << true << -5.0 << 5.0 << -5.0 << 10;
    QTest::newRow("east edge at 11/12") << true << -5.0 << 5.0 << 5.0 << 110;
    QTest::newRow("centre across") << true << -5.0 << 5.0 << 0.0 << 60;
    // The picture's left edge is at −6 degrees, so (−6.25 + 6) × 10 = −2.5. Cutting off the
    // fraction gives −2; rounding down would give −3.
    QTest::newRow("west of the margin, toward zero") << true << -5.0 << 5.0 << -6.25 << -2;
    QTest::newRow("north edge at 1/12") << false << 40.0 << 50.0 << 50.0 << 20;
    QTest::newRow("south edge at 11/12") << false << 40.0 << 50.0 << 40.0 << 220;
    // (51 − 56) × 20 = −100: a position outside the area is kept, not moved to its edge.
    QTest::newRow("north of the margin") << false << 40.0 << 50.0 << 56.0 << -100;
    QTest::newRow("no extent, on it") << true << 3.0 << 3.0 << 3.0 << 0;
    QTest::newRow("no extent, beside it") << true << 3.0 << 3.0 << 4.0 << 0;
    QTest::newRow("no extent, latitude") << false << 42.0 << 42.0 << 41.0 << 0;
    // NaN and infinity give 0, whereas a finite value too large for an int, in the last row, stops
    // at the largest int.
    QTest::newRow("not a number") << true << -5.0 << 5.0 << nan << 0;
    QTest::newRow("infinite") << false << 40.0 << 50.0 << inf << 0;
    QTest::newRow("beyond the integers") << true << -5.0 << 5.0 << 1e300 << std::numeric_limits<int>::max();
  }
  void projection() {
    QFETCH(bool, across);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, degrees);
    QFETCH(int, pixel);
    velmar::platform::HeadlessMapSurface surface;
    MapView map(surface);
    // Painting normally fills in the client rectangle. Nothing is painted here, so the test sets
    // it, and the box's limits below, by hand.
    map.clientRect = {0, 0, 120, 240};
    if (across) {
      map.minLongitude = low;
      map.maxLongitude = high;
      QCOMPARE(map.ProjectX(degrees), pixel);
    } else {
      map.minLatitude = low;
      map.maxLatitude = high;
      QCOMPARE(map.ProjectY(degrees), pixel);
    }
  }

  // The circle is centred in the area with a radius of 5/12 of the shorter side: 240 × 5 / 12 =
  // 100. With three cities the second is 120 degrees on, at x = 120 + 100 × sin 120° = 206.6 and y
  // = 120 + 50 = 170; the expected x drops the fraction.
  void circleWhenNoCityIsPlaced_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("points");  // in list order, the head first
    QTest::newRow("four, square area")
        << QSize(240, 240) << QList<QPoint>{{120, 20}, {220, 120}, {120, 220}, {20, 120}};
    QTest::newRow("four, wide area: still round")
        << QSize(480, 240) << QList<QPoint>{{240, 20}, {340, 120}, {240, 220}, {140, 120}};
    QTest::newRow("four, tall area: still round")
        << QSize(240, 480) << QList<QPoint>{{120, 140}, {220, 240}, {120, 340}, {20, 240}};
    QTest::newRow("three: clockwise from the top")
        << QSize(240, 240) << QList<QPoint>{{120, 20}, {206, 170}, {33, 170}};
    QTest::newRow("one: the centre") << QSize(240, 240) << QList<QPoint>{{120, 120}};
  }
  void circleWhenNoCityIsPlaced() {
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, points);
    // A colour for each city lets its square be found and counted alone. The four entries are
    // enough for the longest row; a row with five points would need another.
    const Color colors[] = {0x00FF0000, 0x000000FF, 0x00FF00FF, 0x00FFFF00};
    Scene scene;
    for (int i = 0; i < points.size(); ++i) scene.Add(std::string(1, char('a' + i)), 0, 0, colors[i]);
    // Passing false says that no city has a position, which brings on the circle layout;
    // Scene::Place passes true.
    scene.map.SetBoundingBox({}, false);
    const QImage image = scene.Render(size);
    const auto& cities = scene.network.Cities();
    for (int i = 0; i < points.size(); ++i) {
      // The list need not be in the order of adding, so the colour is found again from the name:
      // the city named 'a' + i was given colors[i].
      const QColor color = velmar::platform::ToQColor(colors[cities[i]->name[0] - 'a']);
      // The four pixels about the point, whichever way the projection rounds.
      QCOMPARE(Count(image, QRect(points[i] - QPoint(1, 1), QSize(2, 2)), color), 4);
      // Exactly 16 pixels means a whole 4 × 4 square, drawn once and not covered by another.
      QCOMPARE(Count(image, image.rect(), color), 16);
      QCOMPARE(cities[i]->latitude, 0.0);  // the layout is for the picture only
      QCOMPARE(cities[i]->longitude, 0.0);
    }
  }

  void circleRoadsJoinTheirCities() {
    Scene scene;
    for (const char* name : {"a", "b", "c", "d"}) scene.Add(name, 0, 0);
    const auto& cities = scene.network.Cities();
    // Indices are places in the list, and so on the circle: 0 is the top, 1 the right, 2 the
    // bottom and 3 the left.
    scene.Road(*cities[0], *cities[2], 10);  // the top to the bottom: down the middle
    scene.map.SetBoundingBox({}, false);
    const QImage image = scene.Render({240, 240});
    // The road runs down x = 120 from y = 20 to 220. Rows 60 and 180 cut it on either side of the
    // length, which is written near y = 120.
    QCOMPARE(Count(image, QRect(115, 60, 11, 1), kGreen), 1);
    QCOMPARE(Count(image, QRect(115, 180, 11, 1), kGreen), 1);
  }

  void drawsOnlyInsideItsArea() {
    // The window paints the map into part of a larger surface.
    QImage image(200, 160, QImage::Format_RGB32);
    const QColor grey(128, 128, 128);
    image.fill(grey);
    Scene scene;
    // These roads run far past the area to the west, north and south, so they would mark the grey
    // around it if drawing were not clipped.
    scene.Road(scene.Add("inside", 5, 5), scene.Add("farwest", 5, -40), 999);
    scene.Road(scene.Add("low", -30, 5), scene.Add("high", 50, 5), 888, velmar::kHighlight);
    scene.Place(kTenDegrees);
    const QRect area(50, 40, 100, 80);
    {
      // The inner block ends the painter before the image is read.
      QPainter painter(&image);
      velmar::platform::QtCanvas canvas(painter, area, MapFont());
      scene.map.Paint(canvas);
    }
    // 200 × 160 − 100 × 80 = 24000 grey pixels must remain: all those outside the area and none
    // inside it.
    QCOMPARE(Count(image, image.rect(), grey), image.width() * image.height() - area.width() * area.height());
    QCOMPARE(At(image, 50, 40), kBlack);
    QCOMPARE(At(image, 149, 119), kBlack);
    QCOMPARE(At(image, 51, 41), kWhite);
    // After painting, the client rectangle holds the area's width and height, not its right and
    // bottom edges in the image, which would be 150 and 120.
    QCOMPARE(scene.map.clientRect.right, 100);
    QCOMPARE(scene.map.clientRect.bottom, 80);
  }

  void farOffCitiesKeepTheirDirection() {
    Scene scene;
    City& here = scene.Add("", 5, 1);  // (20, 60), no name in the way
    // At ten pixels a degree this city lies about 1e13 pixels to the east, more than an int can
    // hold, yet the line must stay level.
    scene.Road(here, scene.Add("east", 5, 1e12), 1);
    scene.Road(here, scene.Add("northwest", 1e12, -1e12), 2, velmar::kHighlight);
    // No check looks for this city. It is here so that a latitude that is not a number and a huge
    // longitude go through the drawing without spoiling the rest.
    scene.Add("nowhere", std::numeric_limits<double>::quiet_NaN(), 1e308).level = 5;
    scene.Place(kTenDegrees);
    const QImage image = scene.Render();
    // Straight on to the right edge.
    QCOMPARE(Count(image, QRect(30, 1, 1, 118), kGreen), 1);
    QCOMPARE(At(image, 110, 60), kGreen);
    // Up and to the left at 45 degrees.
    QVERIFY(Count(image, QRect(9, 48, 3, 3), kBlack) > 0);
    // Column 3 is 17 pixels left of the start, so at 45 degrees the line crosses it near y = 60 −
    // 17 = 43.
    QVERIFY(Count(image, QRect(3, 1, 1, 118), kBlack) >= 2);
  }

  void writesPngFiles() {
    QTemporaryDir dir;
    Scene scene;
    scene.Road(scene.Add("p", 5, 1), scene.Add("q", 5, 9), 80, velmar::kHighlight);
    scene.Place(kTenDegrees);
    const std::string path = dir.filePath("map.png").toStdString();
    std::string error;
    QVERIFY(velmar::platform::WriteMapImage(scene.map, {150, 100}, path, error));
    // Images of different formats compare as unequal, and a PNG may load in another format, so it
    // is converted first. PNG is lossless, so the pixels must then match exactly.
    QCOMPARE(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
             scene.Render({150, 100}));

    const std::string missing = dir.filePath("no such folder/map.png").toStdString();
    // The folder does not exist, so writing has to return false and put the full path in the
    // message.
    QVERIFY(!velmar::platform::WriteMapImage(scene.map, {150, 100}, missing, error));
    QCOMPARE(error, missing + " was not found.");
  }
};

QTEST_MAIN(MapViewTest)
#include "map_view_test.moc"
