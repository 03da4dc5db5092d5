#include "platform/qt/qt_picture_canvas.h"

#include <QFile>
#include <QImageWriter>

#include <utility>

namespace velmar::platform {

QtPictureCanvas::QtPictureCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  if (image_.isNull()) return;  // no memory for it
  image_.fill(Qt::white);
  painter_.begin(&image_);
  canvas_.emplace(painter_, image_.rect(), MapFont());
}

void QtPictureCanvas::EndDrawing() {
  if (!canvas_) return;
  canvas_.reset();
  painter_.end();
}

bool QtPictureCanvas::SavePng(const std::string& path, std::string& error) {
  EndDrawing();
  if (image_.isNull()) {
    error = path + ": there was no memory for the picture";
    return false;
  }
  // The path is the user's bytes; the file name decoding gives them back unchanged.
  QImageWriter writer(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))), "png");
  if (writer.write(image_)) return true;
  error = path + ": " + writer.errorString().toStdString();
  return false;
}

QImage QtPictureCanvas::TakeImage() {
  EndDrawing();
  return std::exchange(image_, QImage());
}

}  // namespace velmar::platform
