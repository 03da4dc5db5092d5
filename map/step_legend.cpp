/*
 * Paints the box in the corner of the map area that says what the step marks mean, a coloured
 * sample and a text to each row. Place measures the texts to size the box; Draw asks Place for it
 * and then sets the rows inside. Both rely on Rows and the same spacing constants, so spacing
 * changed in one alone would put the rows out of step with the frame.
 */
#include "map/step_legend.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velmar {
namespace {

constexpr int kInset = 6;    // from the area's edges
constexpr int kPadding = 4;  // inside the frame
constexpr int kSwatch = 14;  // the width of a row's sample
constexpr int kGap = 4;      // between the sample and the text

// In row order, matching the cases of Draw's switch; the queued text must stay last, because Rows
// drops it by counting only two.
constexpr std::array<std::string_view, 3> kTexts = {"This step's city", "The road it came by",
                                                    "Queued, not yet visited"};

int Rows(const StepLegend& legend) {
  return legend.queuedRow ? 3 : 2;
}

}  // namespace

// Only the rows shown count: with a text height of 16, two rows make the box 4 + 32 + 4 = 40 high,
// three make it 56.
platform::Rect StepLegend::Place(const platform::Canvas& canvas, const platform::Rect& area) const {
  int textWidth = 0;
  for (int row = 0; row < Rows(*this); ++row)
    textWidth = std::max(textWidth, canvas.TextWidth(kTexts[static_cast<std::size_t>(row)]));
  const int width = kPadding + kSwatch + kGap + textWidth + kPadding;
  const int height = kPadding + Rows(*this) * canvas.TextHeight() + kPadding;
  const int left = area.left + kInset;
  const int bottom = area.bottom - kInset;
  return {left, bottom - height, left + width, bottom};
}

void StepLegend::Draw(platform::Canvas& canvas, const platform::Rect& area) const {
  const platform::Rect box = Place(canvas, area);
  canvas.FramedWhiteRectangle(box);
  const int lineHeight = canvas.TextHeight();
  const int swatchX = box.left + kPadding;
  for (int row = 0; row < Rows(*this); ++row) {
    const int top = box.top + kPadding + row * lineHeight;
    const int middle = top + lineHeight / 2;
    const int centre = swatchX + kSwatch / 2;
    switch (row) {
      case 0:  // the step's city, as the map draws it
        canvas.FillSolid({centre - 3, middle - 3, centre + 3, middle + 3}, kStepColor);
        break;
      case 1:
        canvas.DrawLine(swatchX, middle, swatchX + kSwatch, middle, 3, kStepColor);
        break;
      default:
        canvas.FillSolid({centre - 2, middle - 2, centre + 2, middle + 2}, kQueuedColor);
        break;
    }
    canvas.DrawText(swatchX + kSwatch + kGap, top, kTexts[static_cast<std::size_t>(row)], kBlack);
  }
}

}  // namespace velmar
