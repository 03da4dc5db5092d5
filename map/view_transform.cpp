#include "map/view_transform.h"

#include <algorithm>
#include <cmath>

namespace velmar {

void ViewTransform::Fit() {
  zoom_ = 1.0;
  offsetX_ = 0.0;
  offsetY_ = 0.0;
}

void ViewTransform::ZoomAbout(double factor, double x, double y, int width, int height) {
  if (!std::isfinite(factor) || factor <= 0.0 || !std::isfinite(x) || !std::isfinite(y)) return;
  const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  if (zoom == 1.0 && factor < 1.0) {
    // Zooming all the way out is the fitted picture again, not a shifted copy of it.
    Fit();
    return;
  }
  const double fittedX = ToFittedX(x);
  const double fittedY = ToFittedY(y);
  zoom_ = zoom;
  offsetX_ = x - fittedX * zoom_;
  offsetY_ = y - fittedY * zoom_;
  KeepCentreOnPicture(width, height);
}

void ViewTransform::Pan(double dx, double dy, int width, int height) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  offsetX_ += dx;
  offsetY_ += dy;
  KeepCentreOnPicture(width, height);
}

void ViewTransform::KeepCentreOnPicture(int width, int height) {
  // The centre's fitted position must lie in 0..width (0..height): offset within [centre − size × zoom,
  // centre].
  const double centreX = width / 2.0;
  const double centreY = height / 2.0;
  offsetX_ = std::clamp(offsetX_, centreX - width * zoom_, centreX);
  offsetY_ = std::clamp(offsetY_, centreY - height * zoom_, centreY);
}

}  // namespace velmar
