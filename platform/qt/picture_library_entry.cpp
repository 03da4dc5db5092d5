// The picture library: map pictures drawn with QPainter, in a library of its own that the batch runner loads
// only when it is asked for a picture, so that a run without one never loads the toolkit.
#include <QGuiApplication>

#include <memory>
#include <new>

#include "platform/qt/qt_picture_canvas.h"
#include "platform/qt/runtime_directory.h"

namespace {

// Drawing text needs a GUI application; the library makes one the first time, always on the offscreen
// platform: a picture needs no display, and a platform the user chose for windows may have none here.
void MakeApplicationOnce() {
  if (QGuiApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "velmar-cli";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  velmar::platform::ProvideRuntimeDirectory();
  static QGuiApplication application(argc, argv);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) velmar::platform::PictureCanvas* velmar_make_picture_canvas(
    int width, int height) {
  try {
    MakeApplicationOnce();
    auto canvas = std::make_unique<velmar::platform::QtPictureCanvas>(width, height);
    return canvas->Made() ? canvas.release() : nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
