#include "platform/qt/map_image.h"

#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include "map/map_view.h"
#include "platform/qt/qt_canvas.h"

namespace velmar::platform {

QImage RenderMapImage(MapView& map, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  {
    QtCanvas canvas(painter, image.rect(), MapFont());
    map.Paint(canvas);
  }
  painter.end();
  return image;
}

bool WriteMapImage(MapView& map, QSize size, const std::string& path, std::string& error) {
  const QImage image = RenderMapImage(map, size);
  // The path is the user's bytes; the file name decoding gives them back unchanged.
  QImageWriter writer(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))), "png");
  if (writer.write(image)) return true;
  error = path + ": " + writer.errorString().toStdString();
  return false;
}

}  // namespace velmar::platform
