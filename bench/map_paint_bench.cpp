// Painting the map of a big network into an offscreen image, as the window's map area paints it: at Fit with
// fresh marks, after a walk has levelled every city and highlighted a tree, and zoomed in.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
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
// (about 1.86 roads a city, as when every city is joined to its three nearest). Scattered: the cities'
// numbers in no order of place, as in a file whose lines stand in random order, so that neighbours on the map
// lie far apart in memory.
struct GridNetwork {
  GridNetwork(int side, bool scattered) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::bernoulli_distribution joined(0.93);
    std::uniform_int_distribution<int> length(1, 900);
    const std::size_t count = static_cast<std::size_t>(side) * side;
    std::vector<std::uint32_t> idOfCell(count);
    std::iota(idOfCell.begin(), idOfCell.end(), 0u);
    if (scattered) std::shuffle(idOfCell.begin(), idOfCell.end(), std::mt19937(11));
    // Built in one go, as loading a file builds it: adding a million roads one at a time would take hours.
    std::vector<std::string> names(count);
    std::vector<std::uint32_t> listOrder(count);  // each city named last heads the list
    char name[24];
    for (std::size_t id = 0; id < count; ++id) {
      std::snprintf(name, sizeof name, "C%06zu", id);
      names[id] = name;
      listOrder[count - 1 - id] = static_cast<std::uint32_t>(id);
    }
    std::vector<double> latitudes(count);
    std::vector<double> longitudes(count);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const std::size_t id = idOfCell[static_cast<std::size_t>(y) * side + x];
        latitudes[id] = 30.0 + 20.0 * (y + jitter(random)) / side;
        longitudes[id] = -120.0 + 50.0 * (x + jitter(random)) / side;
      }
    }
    std::vector<velmar::Network::RoadSpec> roads;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const std::size_t cell = static_cast<std::size_t>(y) * side + x;
        const std::uint32_t here = idOfCell[cell];
        if (x + 1 < side && joined(random)) roads.push_back({here, idOfCell[cell + 1], length(random)});
        if (y + 1 < side && joined(random)) roads.push_back({here, idOfCell[cell + side], length(random)});
      }
    }
    network = velmar::Network::FromRoads(std::move(names), listOrder, std::move(roads), true);
    cities.resize(count);
    for (std::size_t cell = 0; cell < count; ++cell) {
      const std::size_t id = idOfCell[cell];
      velmar::City* city = network->CityById(id);
      city->latitude = latitudes[id];
      city->longitude = longitudes[id];
      box.Include(city->latitude, city->longitude);
      cities[cell] = city;
    }
    network->ResetMarks();
    this->side = side;
    this->scattered = scattered;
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

  std::unique_ptr<velmar::Network> network;
  velmar::BoundingBox box = velmar::BoundingBox::Empty();
  std::vector<velmar::City*> cities;  // by grid cell, row by row
  int side = 0;
  bool scattered = false;
};

GridNetwork& Network(int side, bool scattered) {
  static std::unique_ptr<GridNetwork> made;
  if (!made || made->side != side || made->scattered != scattered)
    made = std::make_unique<GridNetwork>(side, scattered);
  return *made;
}

void Paint(benchmark::State& state, bool walked, double zoom, bool scattered = false) {
  GridNetwork& grid = Network(static_cast<int>(state.range(0)), scattered);
  grid.network->ResetMarks();
  if (walked) grid.MarkWalk();
  velmar::platform::HeadlessMapSurface surface;
  velmar::MapView view(surface);
  view.SetBoundingBox(grid.box, true);
  view.SetNetwork(grid.network.get());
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
  state.counters["cities"] = static_cast<double>(grid.network->CityCount());
  grid.network->ResetMarks();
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
// The window's case with a generated network: the same pictures from cities numbered in random order.
void BM_PaintFitScattered(benchmark::State& state) {
  Paint(state, false, 1.0, true);
}
void BM_PaintFitAfterWalkScattered(benchmark::State& state) {
  Paint(state, true, 1.0, true);
}
// The zoom steps of View > Zoom In (two notches of the wheel each) from Fit, in random numbering.
void BM_PaintZoomStepsScattered(benchmark::State& state) {
  Paint(state, state.range(2) != 0, std::pow(1.5625, static_cast<double>(state.range(1))), true);
}

// 1000 × 1000 = 1e6 cities; 44 × 44 ≈ 1,936 cities, drawn one item at a time.
BENCHMARK(BM_PaintFit)->Arg(44)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFitAfterWalk)->Arg(44)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoom4AfterWalk)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoom64AfterWalk)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFitScattered)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFitAfterWalkScattered)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoomStepsScattered)
    ->ArgNames({"side", "steps", "walked"})
    ->ArgsProduct({{1000}, {1, 2, 3, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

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
