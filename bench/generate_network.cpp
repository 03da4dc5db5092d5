// Writes a seeded random road network for the scale benchmarks: N cities, each joined to its 3 nearest.
//
//   generate_network CITIES SEED OUT_BASE   writes OUT_BASE.aaa and OUT_BASE.lat
//
// Cities are random points in a box the size of the contiguous United States, named C000000, C000001, ...
// (all names of one width, so no name is a prefix of another). Every pair of nearest neighbours becomes one
// road, written from the city with the lower number to the other (so the roads' forward directions form no
// cycle and the topological sort lists every city), its length the distance in whole miles (at least 1). The
// lines stand in random order.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform, unlike the standard distributions.
struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
};

constexpr double kMinLatitude = 25.0, kMaxLatitude = 49.0;
constexpr double kMinLongitude = -124.0, kMaxLongitude = -67.0;
constexpr double kMilesPerDegree = 69.17;
constexpr int kNeighbours = 3;

struct Point {
  double latitude, longitude;
  double x, y;  // miles on a plane, for the neighbour search
};

// The cities of each cell of a square grid, about two per cell.
class Grid {
 public:
  Grid(const std::vector<Point>& points, double width, double height) : points_(points) {
    const double cells = std::max(1.0, static_cast<double>(points.size()) / 2.0);
    cell_ = std::sqrt(width * height / cells);
    columns_ = std::max(1, static_cast<int>(width / cell_) + 1);
    rows_ = std::max(1, static_cast<int>(height / cell_) + 1);
    start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (const Point& p : points) ++start_[Cell(p) + 1];
    for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    members_.resize(points.size());
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (std::uint32_t i = 0; i < points.size(); ++i) members_[fill[Cell(points[i])]++] = i;
  }

  // The k nearest other cities of city i (fewer when there are fewer cities).
  std::vector<std::uint32_t> Nearest(std::uint32_t i, int k) const {
    const Point& p = points_[i];
    const int cx = Column(p), cy = Row(p);
    std::vector<std::pair<double, std::uint32_t>> best;  // sorted, at most k
    for (int ring = 0;; ++ring) {
      for (int y = cy - ring; y <= cy + ring; ++y) {
        for (int x = cx - ring; x <= cx + ring; ++x) {
          if (std::max(std::abs(x - cx), std::abs(y - cy)) != ring) continue;  // the ring's border only
          if (x < 0 || y < 0 || x >= columns_ || y >= rows_) continue;
          const std::size_t c = static_cast<std::size_t>(y) * columns_ + x;
          for (std::uint32_t m = start_[c]; m < start_[c + 1]; ++m) {
            const std::uint32_t j = members_[m];
            if (j == i) continue;
            const double dx = points_[j].x - p.x, dy = points_[j].y - p.y;
            best.emplace_back(dx * dx + dy * dy, j);
            std::sort(best.begin(), best.end());
            if (best.size() > static_cast<std::size_t>(k)) best.pop_back();
          }
        }
      }
      // Every city beyond this ring is at least ring * cell_ away.
      const double reach = ring * cell_;
      const bool complete = best.size() == static_cast<std::size_t>(k) && best.back().first <= reach * reach;
      const bool exhausted = ring > columns_ + rows_;
      if (complete || exhausted) break;
    }
    std::vector<std::uint32_t> result;
    for (const auto& [distance, j] : best) result.push_back(j);
    return result;
  }

 private:
  int Column(const Point& p) const { return std::min(columns_ - 1, static_cast<int>(p.x / cell_)); }
  int Row(const Point& p) const { return std::min(rows_ - 1, static_cast<int>(p.y / cell_)); }
  std::size_t Cell(const Point& p) const { return static_cast<std::size_t>(Row(p)) * columns_ + Column(p); }

  const std::vector<Point>& points_;
  double cell_;
  int columns_, rows_;
  std::vector<std::uint32_t> start_;
  std::vector<std::uint32_t> members_;
};

std::string Name(std::uint32_t i, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "C%0*u", width, i);
  return buffer;
}

bool WriteAll(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: generate_network CITIES SEED OUT_BASE\n");
    return 2;
  }
  const long cities = std::strtol(argv[1], nullptr, 10);
  if (cities < 2 || cities > 100'000'000) {
    std::fprintf(stderr, "generate_network: CITIES must be between 2 and 100000000\n");
    return 2;
  }
  Random random{std::strtoull(argv[2], nullptr, 10)};
  const std::string base = argv[3];
  int width = 6;
  for (long limit = 1'000'000; cities > limit; limit *= 10) ++width;

  const double meanLatitude = (kMinLatitude + kMaxLatitude) / 2;
  const double xScale = kMilesPerDegree * std::cos(meanLatitude * M_PI / 180.0);
  std::vector<Point> points(static_cast<std::size_t>(cities));
  for (Point& p : points) {
    p.latitude = kMinLatitude + random.Unit() * (kMaxLatitude - kMinLatitude);
    p.longitude = kMinLongitude + random.Unit() * (kMaxLongitude - kMinLongitude);
    p.x = (p.longitude - kMinLongitude) * xScale;
    p.y = (p.latitude - kMinLatitude) * kMilesPerDegree;
  }
  const Grid grid(points, (kMaxLongitude - kMinLongitude) * xScale,
                  (kMaxLatitude - kMinLatitude) * kMilesPerDegree);

  std::vector<std::pair<std::uint32_t, std::uint32_t>> roads;
  roads.reserve(points.size() * kNeighbours);
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    for (std::uint32_t j : grid.Nearest(i, kNeighbours)) roads.emplace_back(std::min(i, j), std::max(i, j));
  }
  std::sort(roads.begin(), roads.end());
  roads.erase(std::unique(roads.begin(), roads.end()), roads.end());
  for (std::size_t i = roads.size(); i > 1; --i) std::swap(roads[i - 1], roads[random.Below(i)]);

  std::string mileage;
  mileage.reserve(roads.size() * 20);
  for (const auto& [a, b] : roads) {
    const double dx = points[a].x - points[b].x, dy = points[a].y - points[b].y;
    const long miles = std::max(1L, std::lround(std::sqrt(dx * dx + dy * dy)));
    mileage += Name(a, width) + ' ' + Name(b, width) + ' ' + std::to_string(miles) + '\n';
  }
  std::string coordinates;
  coordinates.reserve(points.size() * 28);
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    coordinates += Name(i, width) + ' ' + std::to_string(std::lround(points[i].latitude * 1e5)) + ' ' +
                   std::to_string(std::lround(points[i].longitude * 1e5)) + '\n';
  }
  if (!WriteAll(base + ".aaa", mileage) || !WriteAll(base + ".lat", coordinates)) {
    std::perror(("generate_network: " + base).c_str());
    return 3;
  }
  std::printf("%ld cities, %zu roads: %s.aaa, %s.lat\n", cities, roads.size(), base.c_str(), base.c_str());
  return 0;
}
