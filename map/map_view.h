// The map view: draws the network's cities, roads, highlights and levels from the marks the commands left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/answer_marks.h"
#include "map/map_index.h"
#include "map/map_painter.h"
#include "map/map_projection.h"
#include "map/step_focus.h"
#include "map/view_transform.h"
#include "network/coordinates_line.h"
#include "network/network.h"
#include "platform/canvas.h"
#include "platform/map_surface.h"

namespace velmar {

class MapView {
 public:
  explicit MapView(platform::MapSurface& surface) : surface_(surface) {}

  // Set by the Open command: the network to draw (not owned; null shows the empty frame), the box around the
  // placed cities, and whether the coordinates file placed any city at all. When none is placed the cities
  // are laid out on a circle instead, so the network can still be seen. A new network is shown whole (Fit).
  void SetNetwork(const Network* network);
  void SetBoundingBox(const BoundingBox& box, bool anyCityPlaced);
  bool CitiesPlaced() const { return citiesPlaced_; }
  // The network drawn; null while none is open.
  const Network* ShownNetwork() const { return shownNetwork_; }

  // Paints the whole map; reads the network and changes nothing.
  void Paint(platform::Canvas& canvas);

  // Pixel coordinates of a position in the coordinates' box, in clientRect as the current paint measured it,
  // zoom and pan included; 0 where the quotient is not a number.
  std::int32_t ProjectX(double longitude) const;
  std::int32_t ProjectY(double latitude) const;

  void Invalidate() { surface_.Invalidate(); }
  void UpdateNow() { surface_.UpdateNow(); }

  // ---- The view: zoom about a point of the area, pan, and Fit (the whole network, the default picture).
  const ViewTransform& Transform() const { return transform_; }
  void ZoomAbout(double factor, double x, double y);
  // About the centre of the area.
  void ZoomBy(double factor);
  void Pan(double dx, double dy);
  void Fit();

  // ---- Labels that would overlap what is already drawn left out: off by default, on by default for networks
  // of more than MapPainter::kDetailedLimit cities; once the user chooses, the choice holds.
  bool UnclutteredLabels() const;
  void SetUnclutteredLabels(bool on) { unclutteredChoice_ = on; }

  // Where the start city's text is read at each paint (the text the last command took as its start): the city
  // it names gets its labels placed first. None by default.
  void SetStartCitySource(std::function<std::string()> source) { startCitySource_ = std::move(source); }

  // ---- The shown step: what the window logic keeps of it (not owned; null: none). Its cities' labels are
  // placed first when labels are uncluttered; with Show the current step on (off by default) its city, its
  // road and the queued cities are marked in their own colours and a legend explains them.
  void SetStepFocus(const StepFocus* focus) { stepFocus_ = focus; }
  bool ShowCurrentStep() const { return showCurrentStep_; }
  void SetShowCurrentStep(bool on) { showCurrentStep_ = on; }

  // ---- The last command's answer (answer_marks.h), marked over the map while Show the answer is on (off by
  // default). The source is asked at each paint that shows it; null, or no source: nothing to mark.
  void SetAnswerSource(std::function<const AnswerMarks*()> source) { answerSource_ = std::move(source); }
  bool ShowAnswer() const { return showAnswer_; }
  void SetShowAnswer(bool on) { showAnswer_ = on; }

  // ---- Asking which city a pixel shows.
  // The city whose square is at or within a few pixels of (x, y) in the last paint's area, the nearest one;
  // among equally near ones the one drawn last. Null when none is there or nothing is loaded.
  const City* CityAt(int x, int y);
  // What the tooltip says of a city: its name, coordinates, number of roads and level.
  static std::string DescribeCity(const City& city);

  platform::Rect clientRect;
  double minLatitude = 0.0;
  double maxLatitude = 0.0;
  double minLongitude = 0.0;
  double maxLongitude = 0.0;

 private:
  // The index of the network, built on first use after every load.
  const MapIndex& Index();
  MapProjection Projection() const;

  platform::MapSurface& surface_;
  const Network* shownNetwork_ = nullptr;
  bool citiesPlaced_ = false;
  ViewTransform transform_;
  std::optional<bool> unclutteredChoice_;
  std::function<std::string()> startCitySource_;
  const StepFocus* stepFocus_ = nullptr;
  bool showCurrentStep_ = false;
  std::function<const AnswerMarks*()> answerSource_;
  bool showAnswer_ = false;
  MapIndex index_;
  bool indexStale_ = true;
  MapPainter painter_;
};

}  // namespace velmar
