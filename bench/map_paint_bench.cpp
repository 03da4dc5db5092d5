// Painting the map of a big network into an offscreen image, as the window's map area paints it: at Fit with
// fresh marks, after a walk has levelled every city and highlighted a tree, and zoomed in.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "map/map_view.h"
#include "network/network.h"
#include "platform/headless/headless_controls.h"
#include "platform/qt/qt_canvas.h"

namespace {

// About the window's map area, in pixels.
constexpr int kAreaWidth = 656;
constexpr int kAreaHeight = 568;

// side × side cities on a jittered grid, each joined to its eastern and southern neighbour most of the time
// (about 1.86 roads a city, as when every city is joined to its three nearest).
struct GridNetwork {
  explicit GridNetwork(int side) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::bernoulli_distribution joined(0.93);
    std::uniform_int_distribution<int> length(1, 900);
    std::vector<velmar::City*> cities(static_cast<std::size_t>(side) * side);
    char name[16];
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        std::snprintf(name, sizeof name, "C%06d", y * side + x);
        velmar::City* city = network.FindOrAddCity(name);
        city->latitude = 30.0 + 20.0 * (y + jitter(random)) / side;
        city->longitude = -120.0 + 50.0 * (x + jitter(random)) / side;
        box.Include(city->latitude, city->longitude);
        cities[static_cast<std::size_t>(y) * side + x] = city;
      }
    }
    const auto join = [&](velmar::City& a, velmar::City& b) {
      const int miles = length(random);
      network.AddRoad(a, b, miles, true);
      network.AddRoad(b, a, miles, false);
    };
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        velmar::City& here = *cities[static_cast<std::size_t>(y) * side + x];
        if (x + 1 < side && joined(random)) join(here, *cities[static_cast<std::size_t>(y) * side + x + 1]);
        if (y + 1 < side && joined(random)) join(here, *cities[static_cast<std::size_t>(y + 1) * side + x]);
      }
    }
    network.ResetMarks();
    this->cities = std::move(cities);
    this->side = side;
  }

  // What a finished walk leaves: every city levelled, the eastward roads of the tree highlighted.
  void MarkWalk() {
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        velmar::City& city = *cities[static_cast<std::size_t>(y) * side + x];
        city.level = x + y;
        for (velmar::Road* road : city.roads) road->color = velmar::kHighlight;
      }
    }
  }

  velmar::Network network;
  velmar::BoundingBox box = velmar::BoundingBox::Empty();
  std::vector<velmar::City*> cities;
  int side = 0;
};

GridNetwork& Network(int side) {
  static std::unique_ptr<GridNetwork> made;
  if (!made || made->side != side) made = std::make_unique<GridNetwork>(side);
  return *made;
}

void Paint(benchmark::State& state, bool walked, double zoom) {
  GridNetwork& grid = Network(static_cast<int>(state.range(0)));
  grid.network.ResetMarks();
  if (walked) grid.MarkWalk();
  velmar::platform::HeadlessMapSurface surface;
  velmar::MapView view(surface);
  view.SetBoundingBox(grid.box, true);
  view.SetNetwork(&grid.network);
  QImage image(kAreaWidth, kAreaHeight, QImage::Format_RGB32);
  const auto paint = [&] {
    image.fill(Qt::white);
    QPainter painter(&image);
    velmar::platform::QtCanvas canvas(painter, image.rect(), velmar::platform::MapFont());
    view.Paint(canvas);
  };
  paint();  // builds the index once, as the first paint after Open does
  if (zoom != 1.0) {
    // Over the north-east quarter.
    view.ZoomAbout(zoom, kAreaWidth * 0.75, kAreaHeight * 0.25);
  }
  for (auto _ : state) {
    paint();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["cities"] = static_cast<double>(grid.network.CityCount());
  grid.network.ResetMarks();
}

void BM_PaintFit(benchmark::State& state) {
  Paint(state, false, 1.0);
}
void BM_PaintFitAfterWalk(benchmark::State& state) {
  Paint(state, true, 1.0);
}
void BM_PaintZoom4AfterWalk(benchmark::State& state) {
  Paint(state, true, 4.0);
}
void BM_PaintZoom64AfterWalk(benchmark::State& state) {
  Paint(state, true, 64.0);
}

// 1000 × 1000 = 1e6 cities; 44 × 44 ≈ 1,936 cities, drawn one item at a time.
BENCHMARK(BM_PaintFit)->Arg(44)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFitAfterWalk)->Arg(44)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoom4AfterWalk)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoom64AfterWalk)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application; the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
