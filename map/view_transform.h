// The zoom and pan of the map: where the fitted picture (the whole network in the area) lands on screen.
#pragma once

namespace velmar {

// screen = fitted × zoom + offset, on each axis, in pixels of the map area. Fit is zoom 1 with no offset: the
// picture every command draws by default.
class ViewTransform {
 public:
  static constexpr double kMinZoom = 1.0;
  static constexpr double kMaxZoom = 4096.0;

  double Zoom() const { return zoom_; }
  double OffsetX() const { return offsetX_; }
  double OffsetY() const { return offsetY_; }
  bool IsFit() const { return zoom_ == 1.0 && offsetX_ == 0.0 && offsetY_ == 0.0; }

  void Fit();
  // Multiplies the zoom by `factor` (kept within kMinZoom..kMaxZoom) so that the fitted point under (x, y)
  // stays under it. width and height: the area's size, which bounds the pan (see Pan).
  void ZoomAbout(double factor, double x, double y, int width, int height);
  // Moves the picture by (dx, dy) pixels. The area's centre always stays over the zoomed picture, so the map
  // cannot be pushed out of sight.
  void Pan(double dx, double dy, int width, int height);

  double ToScreenX(double fittedX) const { return fittedX * zoom_ + offsetX_; }
  double ToScreenY(double fittedY) const { return fittedY * zoom_ + offsetY_; }
  double ToFittedX(double screenX) const { return (screenX - offsetX_) / zoom_; }
  double ToFittedY(double screenY) const { return (screenY - offsetY_) / zoom_; }

 private:
  void KeepCentreOnPicture(int width, int height);

  double zoom_ = 1.0;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
};

}  // namespace velmar
