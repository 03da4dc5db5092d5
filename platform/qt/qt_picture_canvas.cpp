// The picture library: map pictures drawn with QPainter, in a library of its own that the batch runner loads
// only when it is asked for a picture, so that a run without one never loads the toolkit.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <memory>
#include <new>
#include <optional>

#include "platform/picture_canvas.h"
#include "platform/qt/qt_canvas.h"

namespace velmar::platform {
namespace {

// Drawing text needs a GUI application; the library makes one the first time, always on the offscreen
// platform: a picture needs no display, and a platform the user chose for windows may have none here.
void MakeApplicationOnce() {
  if (QGuiApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "velmar-cli";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication application(argc, argv);
}

class QtPictureCanvas final : public PictureCanvas {
 public:
  QtPictureCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    if (image_.isNull()) return;  // no memory for it
    image_.fill(Qt::white);
    painter_.begin(&image_);
    canvas_.emplace(painter_, image_.rect(), MapFont());
  }

  Rect ClientRect() const override { return canvas_->ClientRect(); }
  void FramedWhiteRectangle(const Rect& rect) override { canvas_->FramedWhiteRectangle(rect); }
  void FillSolid(const Rect& rect, Color color) override { canvas_->FillSolid(rect, color); }
  int TextWidth(std::string_view text) const override { return canvas_->TextWidth(text); }
  int TextHeight() const override { return canvas_->TextHeight(); }
  void DrawText(int x, int y, std::string_view text, Color color) override {
    canvas_->DrawText(x, y, text, color);
  }
  void DrawLine(int x1, int y1, int x2, int y2, int width, Color color) override {
    canvas_->DrawLine(x1, y1, x2, y2, width, color);
  }
  void DrawPixels(const PixelImage& image) override { canvas_->DrawPixels(image); }

  bool Made() const { return canvas_.has_value(); }

  bool SavePng(const std::string& path, std::string& error) override {
    if (canvas_) {
      canvas_.reset();
      painter_.end();
    }
    if (image_.isNull()) {
      error = path + ": there was no memory for the picture";
      return false;
    }
    // The path is the user's bytes; the file name decoding gives them back unchanged.
    QImageWriter writer(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))),
                        "png");
    if (writer.write(image_)) return true;
    error = path + ": " + writer.errorString().toStdString();
    return false;
  }

 private:
  QImage image_;
  QPainter painter_;
  std::optional<QtCanvas> canvas_;
};

}  // namespace
}  // namespace velmar::platform

extern "C" __attribute__((visibility("default"))) velmar::platform::PictureCanvas* velmar_make_picture_canvas(
    int width, int height) {
  try {
    velmar::platform::MakeApplicationOnce();
    auto canvas = std::make_unique<velmar::platform::QtPictureCanvas>(width, height);
    return canvas->Made() ? canvas.release() : nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
