// The map view's drawing operations on a QPainter, for the window's map area and for map images.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>

#include "platform/canvas.h"

namespace velmar::platform {

class QtCanvas : public Canvas {
 public:
  // area: the map's client area in the painter's coordinates (its top-left is pixel 0, 0 of the map).
  QtCanvas(QPainter& painter, QRect area, const QFont& font);

  Rect ClientRect() const override;
  void FramedWhiteRectangle(const Rect& rect) override;
  void FillSolid(const Rect& rect, Color color) override;
  int TextWidth(std::string_view text) const override;
  void DrawText(int x, int y, std::string_view text, Color color) override;
  void DrawLine(int x1, int y1, int x2, int y2, int width, Color color) override;

 private:
  QPainter& painter_;
  QRect area_;
  QFont font_;
};

}  // namespace velmar::platform
