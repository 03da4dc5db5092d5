// A map picture drawn with QPainter into an image of its own: the map images and the batch runner's pictures.
#pragma once

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>

#include "platform/picture_canvas.h"
#include "platform/qt/qt_canvas.h"

namespace velmar::platform {

class QtPictureCanvas final : public PictureCanvas {
 public:
  // A white picture of width x height pixels.
  QtPictureCanvas(int width, int height);
  QtPictureCanvas(const QtPictureCanvas&) = delete;
  QtPictureCanvas& operator=(const QtPictureCanvas&) = delete;

  // False when there was no memory for the picture; nothing may then be drawn.
  bool Made() const { return canvas_.has_value(); }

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

  bool EncodePng(std::string& png, std::string& error) override;
  bool TakePixels(PixelFrame& frame, std::string& error) override;
  // Ends the drawing and gives the picture.
  QImage TakeImage();

 private:
  void EndDrawing();

  QImage image_;
  QPainter painter_;
  std::optional<QtCanvas> canvas_;
};

}  // namespace velmar::platform
