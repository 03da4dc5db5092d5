/*
 * Paints the map view onto a picture canvas, then returns it as an image or writes it as PNG.
 */
#include "platform/qt/map_image.h"

#include "map/map_view.h"
#include "platform/png_file.h"
#include "platform/qt/qt_picture_canvas.h"

namespace velmar::platform {

QImage RenderMapImage(MapView& map, QSize size) {
  QtPictureCanvas picture(size.width(), size.height());
  if (!picture.Made()) return QImage();
  map.Paint(picture);
  return picture.TakeImage();
}

bool WriteMapImage(MapView& map, QSize size, const std::string& path, std::string& error) {
  QtPictureCanvas picture(size.width(), size.height());
  // A canvas that was not made is passed on unpainted, leaving the encoding to report it.
  if (picture.Made()) map.Paint(picture);
  return WritePngFile(picture, path, error);
}

}  // namespace velmar::platform
