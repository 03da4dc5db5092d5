#include "platform/qt/qt_canvas.h"

#include <QImage>
#include <QLineF>
#include <QPen>

#include <algorithm>
#include <cstdint>

#include "map/segment_clip.h"
#include "platform/qt/qt_text.h"

namespace velmar::platform {
namespace {

// Lines reaching further than this beyond the area are cut first: the rasteriser works in fixed point and a
// point that a far-off city projects to would overflow it. What is cut never shows.
constexpr double kLineReach = 1024.0;

}  // namespace

QColor ToQColor(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QtCanvas::QtCanvas(QPainter& painter, QRect area, const QFont& font)
    : painter_(painter), area_(area), metrics_(font, painter.device()) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setFont(font);
  painter_.setClipRect(area_, Qt::IntersectClip);
}

QtCanvas::~QtCanvas() {
  painter_.restore();
}

Rect QtCanvas::ClientRect() const {
  return {0, 0, area_.width(), area_.height()};
}

QRect QtCanvas::ToPainter(const Rect& rect) const {
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
  const std::int64_t right = std::min<std::int64_t>(rect.right, area_.width());
  const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, area_.height());
  if (left >= right || top >= bottom) return {};
  return QRect(area_.left() + static_cast<int>(left), area_.top() + static_cast<int>(top),
               static_cast<int>(right - left), static_cast<int>(bottom - top));
}

void QtCanvas::FramedWhiteRectangle(const Rect& rect) {
  painter_.fillRect(ToPainter(rect), Qt::black);
  const Rect inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  painter_.fillRect(ToPainter(inside), Qt::white);
}

void QtCanvas::FillSolid(const Rect& rect, Color color) {
  painter_.fillRect(ToPainter(rect), ToQColor(color));
}

int QtCanvas::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(ToDisplayText(text));
}

int QtCanvas::TextHeight() const {
  return metrics_.height();
}

void QtCanvas::DrawText(int x, int y, std::string_view text, Color color) {
  // Text that cannot reach the area is skipped, which also keeps far-off positions away from the text layout.
  if (x >= area_.width() || y >= area_.height() || std::int64_t{y} + metrics_.height() <= 0) return;
  const QString shown = ToDisplayText(text);
  if (x < 0 && std::int64_t{x} + metrics_.horizontalAdvance(shown) <= 0) return;
  painter_.setPen(ToQColor(color));
  // QPainter places text by its baseline; the map places it by its top-left corner.
  painter_.drawText(QPoint(area_.left() + x, area_.top() + y + metrics_.ascent()), shown);
}

void QtCanvas::DrawLine(int x1, int y1, int x2, int y2, int width, Color color) {
  const QPointF origin = area_.topLeft();
  QPointF from = origin + QPointF(x1, y1);
  QPointF to = origin + QPointF(x2, y2);
  const QRectF reach = QRectF(area_).adjusted(-kLineReach, -kLineReach, kLineReach, kLineReach);
  if (!reach.contains(from) || !reach.contains(to)) {
    Segment segment{from.x(), from.y(), to.x(), to.y()};
    if (!ClipSegment(segment, {reach.left(), reach.top(), reach.right(), reach.bottom()})) return;
    from = QPointF(segment.x1, segment.y1);
    to = QPointF(segment.x2, segment.y2);
  }
  // A one-pixel line leaves out its last pixel; a wider one is centred on the line with round ends.
  QPen pen(ToQColor(color));
  pen.setWidth(width);
  pen.setCapStyle(width <= 1 ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(pen);
  painter_.drawLine(QLineF(from, to));
}

void QtCanvas::DrawPixels(const PixelImage& image) {
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return;
  // Wraps the pixels without copying them; they outlive this call.
  const QImage wrapped(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                       static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32_Premultiplied);
  painter_.drawImage(area_.topLeft(), wrapped);
}

}  // namespace velmar::platform
