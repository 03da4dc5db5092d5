/*
 * Draws into an image in memory and gives the result as PNG bytes, raw pixels or a QImage. The
 * canvas draws through the painter and the painter into the image, so they are set up in that
 * order and taken down in reverse. Each way of getting the result ends the drawing first, after
 * which nothing more may be drawn.
 */
#include "platform/qt/qt_picture_canvas.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace velmar::platform {

QtPictureCanvas::QtPictureCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  // canvas_ stays empty then, which is how Made reports the failure.
  if (image_.isNull()) return;  // no memory for it
  image_.fill(Qt::white);
  painter_.begin(&image_);
  canvas_.emplace(painter_, image_.rect(), MapFont());
}

void QtPictureCanvas::EndDrawing() {
  if (!canvas_) return;
  // The canvas gives the painter its state back when destroyed, so it must go while the painter is
  // still active.
  canvas_.reset();
  painter_.end();
}

bool QtPictureCanvas::EncodePng(std::string& png, std::string& error) {
  EndDrawing();
  if (image_.isNull()) {
    error = "there was no memory for the picture";
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image_)) {
    error = writer.errorString().toStdString();
    return false;
  }
  png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

bool QtPictureCanvas::TakePixels(PixelFrame& frame, std::string& error) {
  EndDrawing();
  if (image_.isNull()) {
    error = "there was no memory for the picture";
    return false;
  }
  try {
    frame.width = image_.width();
    frame.height = image_.height();
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  } catch (const std::bad_alloc&) {
    error = "there was no memory for the picture";
    return false;
  }
  // Format_RGB32 rows are 0xffRRGGBB words, each row padded to its stride.
  for (int y = 0; y < frame.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    // Rows are packed without padding: at width 3, row 2 fills pixels 6 to 8.
    std::copy(row, row + frame.width, frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width);
  }
  return true;
}

QImage QtPictureCanvas::TakeImage() {
  EndDrawing();
  // Leaves a null image behind, so a later EncodePng or TakePixels returns false.
  return std::exchange(image_, QImage());
}

}  // namespace velmar::platform
