// The stepped runs' own PNG encoder, read back by the toolkit's decoder: every pixel as it was drawn.
#include <QImage>
#include <QtTest>

#include <cstdint>
#include <string>

#include "platform/fast_png.h"

namespace {

// A picture with runs of one colour, lines, and noise, so that the row differences take every value.
velmar::platform::PixelFrame Frame(int width, int height, std::uint32_t seed) {
  velmar::platform::PixelFrame frame{width, height, {}};
  frame.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xffffffffu);
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    if (i % 7 == 0 || (state >> 28) == 0) frame.pixels[i] = 0xff000000u | (state >> 8);
    // The alpha byte is no part of the picture: a stray one changes nothing.
    if (i % 11 == 0) frame.pixels[i] &= 0x00ffffffu;
  }
  return frame;
}

}  // namespace

class FastPngTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesToTheFramesPixels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("one pixel") << 1 << 1;
    QTest::newRow("one row") << 37 << 1;
    QTest::newRow("one column") << 1 << 29;
    QTest::newRow("the window's map") << 656 << 567;
    QTest::newRow("wide") << 2000 << 3;
  }
  void decodesToTheFramesPixels() {
    QFETCH(int, width);
    QFETCH(int, height);
    const velmar::platform::PixelFrame frame =
        Frame(width, height, static_cast<std::uint32_t>(width * 31 + height));
    std::string png;
    std::string error;
    QVERIFY2(velmar::platform::EncodeFastPng(frame, png, error), error.c_str());
    QImage decoded;
    QVERIFY(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                                 "png"));
    QCOMPARE(decoded.size(), QSize(width, height));
    QCOMPARE(decoded.dotsPerMeterX(), 3780);
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint32_t want = frame.pixels[static_cast<std::size_t>(y) * width + x] | 0xff000000u;
        if (decoded.pixel(x, y) != want)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, not %4")
                               .arg(x)
                               .arg(y)
                               .arg(decoded.pixel(x, y), 0, 16)
                               .arg(want, 0, 16)));
      }
    // The same frame twice gives the same bytes: nothing is left over from the picture before.
    std::string again;
    QVERIFY(velmar::platform::EncodeFastPng(Frame(3, 3, 1), again, error));
    QVERIFY(velmar::platform::EncodeFastPng(frame, again, error));
    QVERIFY(again == png);
  }

  void aFrameWithoutItsPixelsIsRefused() {
    std::string png = "untouched";
    std::string error;
    velmar::platform::PixelFrame frame = Frame(4, 4, 1);
    frame.pixels.pop_back();
    QVERIFY(!velmar::platform::EncodeFastPng(frame, png, error));
    QVERIFY(!error.empty());
    QVERIFY(!velmar::platform::EncodeFastPng(velmar::platform::PixelFrame{}, png, error));
  }
};

QTEST_MAIN(FastPngTest)
#include "fast_png_test.moc"
