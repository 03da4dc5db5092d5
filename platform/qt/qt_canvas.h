// The map view's drawing operations on a QPainter, for the window's map area and for map images.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include "platform/canvas.h"
#include "platform/qt/shipped_fonts.h"

namespace velmar::platform {

// Draws without antialiasing: the map is a pixel drawing. Keeps the painter's state for its lifetime and
// gives it back when destroyed.
class QtCanvas : public Canvas {
 public:
  // area: the map's client area in the painter's coordinates (its top-left is pixel 0, 0 of the map). Nothing
  // is drawn outside it.
  QtCanvas(QPainter& painter, QRect area, const QFont& font);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  Rect ClientRect() const override;
  void FramedWhiteRectangle(const Rect& rect) override;
  void FillSolid(const Rect& rect, Color color) override;
  int TextWidth(std::string_view text) const override;
  int TextHeight() const override;
  void DrawText(int x, int y, std::string_view text, Color color) override;
  void DrawLine(int x1, int y1, int x2, int y2, int width, Color color) override;
  void DrawPixels(const PixelImage& image) override;

 private:
  // The rectangle in the painter's coordinates, cut to the area; empty when nothing of it shows.
  QRect ToPainter(const Rect& rect) const;

  QPainter& painter_;
  QRect area_;
  QFontMetrics metrics_;
};

// 0x00BBGGRR as a QColor.
QColor ToQColor(Color color);

}  // namespace velmar::platform
