// The peer of the searches benchmark (bench/searches_table.py): velmar-cli's searches toward one city done
// with Boost.Graph on the same files, printing the path as velmar-cli does, so that whole processes can be
// compared.
//
//   boost_graph_searches --start NAME --dest NAME MILEAGE_FILE JOB
//
// JOB: astar (astar_search with the same straight-line estimate, stopped when the destination is examined),
// bidijkstra (dijkstra_shortest_paths stopped there: Boost.Graph has no search from both ends), bellman-ford
// (bellman_ford_shortest_paths along the roads' written directions). The loader reads the mileage file and
// the coordinates file beside it, hashing names to vertex numbers.
#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/bellman_ford_shortest_paths.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using Weight = boost::property<boost::edge_weight_t, long>;
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property, Weight>;
using Digraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property, Weight>;
using Vertex = std::size_t;

// Both ends index Network::names. The order of from and to matters only to bellman-ford, whose
// graph is directed.
struct Road {
  Vertex from, to;
  long length;
};

// A city's vertex number is its position in names, latitude and longitude alike, so the three must
// stay the same size.
struct Network {
  std::vector<std::string> names;
  std::vector<double> latitude, longitude;  // radians
  std::vector<Road> roads;
};

std::string ReadFile(const std::string& path, bool required) {
  std::ifstream in(path, std::ios::binary);
  if (!in && required) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(3);
  }
  // A file that is not required and did not open adds nothing here, so the caller gets an empty
  // text.
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// Each line's first three blank-separated fields.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string_view fields[3];
    for (std::string_view& field : fields) {
      // The min turns npos into the line's size, so a short line gives empty fields instead of an
      // out-of-range prefix: "A B" yields "A", "B" and "".
      const std::size_t begin = std::min(line.find_first_not_of(" \t\r"), line.size());
      line.remove_prefix(begin);
      field = line.substr(0, std::min(line.find_first_of(" \t\r"), line.size()));
      line.remove_prefix(field.size());
    }
    if (!fields[0].empty()) each(fields);
  }
}

// Fills ids as well as the returned network; main needs the same map afterwards to turn the start
// and destination names into vertex numbers.
Network Load(const std::string& mileagePath, std::unordered_map<std::string, Vertex>& ids) {
  Network network;
  const auto id = [&](std::string_view name) {
    // The candidate number is the current count of names, so cities are numbered from 0 in order
    // of first mention; a repeated name keeps its first number.
    const auto [it, added] = ids.try_emplace(std::string(name), network.names.size());
    if (added) network.names.emplace_back(name);
    return it->second;
  };
  // The views handed to the callback point into ReadFile's temporary string, which lives only
  // until this call ends; whatever is kept must be copied, as id does.
  ForEachLine(ReadFile(mileagePath, true), [&](const std::string_view* f) {
    const Vertex a = id(f[0]);
    const Vertex b = id(f[1]);
    // The field is copied because atol needs a terminated string. A missing length reads as 0,
    // which makes Ratio return 0.
    network.roads.push_back({a, b, std::atol(std::string(f[2]).c_str())});
  });
  network.latitude.assign(network.names.size(), 0.0);
  network.longitude.assign(network.names.size(), 0.0);
  // Cuts at the first dot after the last slash: "data/us.big.dat" gives "data/us.lat". With no
  // slash, rfind's npos plus 1 wraps to 0 and the search covers the whole name.
  const std::string latPath =
      mileagePath.substr(0, mileagePath.find('.', mileagePath.rfind('/') + 1)) + ".lat";
  // The file holds hundred-thousandths of a degree: 4500000 is 45 degrees, about 0.785 radians.
  constexpr double kRadians = std::numbers::pi / 180.0 * 1e-5;
  ForEachLine(ReadFile(latPath, false), [&](const std::string_view* f) {
    if (const auto it = ids.find(std::string(f[0])); it != ids.end()) {
      network.latitude[it->second] = std::atof(std::string(f[1]).c_str()) * kRadians;
      network.longitude[it->second] = std::atof(std::string(f[2]).c_str()) * kRadians;
    }
  });
  return network;
}

// The great-circle angle between two cities by the haversine formula, in radians. The clamp keeps
// rounding from pushing h outside 0 to 1, where the root or the arcsine would give NaN.
double Angle(const Network& n, Vertex a, Vertex b) {
  const double sinLat = std::sin((n.latitude[b] - n.latitude[a]) / 2.0);
  const double sinLon = std::sin((n.longitude[b] - n.longitude[a]) / 2.0);
  const double h = sinLat * sinLat + std::cos(n.latitude[a]) * std::cos(n.latitude[b]) * sinLon * sinLon;
  return 2.0 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

// The smallest length per radian over every road; 0 where a length is 0 or less.
double Ratio(const Network& network) {
  // With this ratio, ratio times angle exceeds no road's length, so the estimate cannot exceed the
  // distance left. Roads of 100 over 0.02 radians and 90 over 0.015 give 5000 and 6000, so 5000 is
  // kept, less a millionth for rounding. Without any usable angle, as when the coordinates are
  // absent, the result is 0 and A* searches without guidance.
  double smallest = std::numeric_limits<double>::infinity();
  for (const Road& r : network.roads) {
    if (r.length <= 0) return 0.0;
    const double angle = Angle(network, r.from, r.to);
    if (angle > 0.0) smallest = std::min(smallest, r.length / angle);
  }
  return std::isfinite(smallest) ? smallest * (1.0 - 1e-6) : 0.0;
}

struct Estimate : boost::astar_heuristic<Graph, long> {
  const Network* network;
  double ratio;
  Vertex goal;
  // Rounding down keeps the estimate a lower bound, and since lengths are whole numbers it still
  // drops by no more than a road's length along that road.
  long operator()(Vertex v) const { return static_cast<long>(std::floor(ratio * Angle(*network, v, goal))); }
};

// Thrown by the visitors to leave a Boost search early; main catches it as the normal end.
struct Arrived {};
struct StopAt : boost::default_astar_visitor {
  Vertex goal;
  // A vertex is examined when it leaves the queue, with its distance final. Stopping when the goal
  // is first discovered could keep a direct road of 10 where a path of 3 + 4 exists.
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == goal) throw Arrived{};
  }
};
struct DijkstraStopAt : boost::default_dijkstra_visitor {
  Vertex goal;
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == goal) throw Arrived{};
  }
};

void PrintPath(const Network& network, const std::vector<Vertex>& parent, const std::vector<long>& distance,
               Vertex s, Vertex d) {
  std::vector<Vertex> path;
  // A city that is its own parent was not reached. Then, or when d equals s, only the header is
  // printed.
  if (d != s && parent[d] != d) {
    for (Vertex v = d; v != s; v = parent[v]) path.push_back(v);
    path.push_back(s);
  }
  std::string out = "#columns\tCity\tDistance\n";
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    out += network.names[*it] + "\t" + std::to_string(distance[*it]) + " miles\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string start, dest;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A flag given last, with no value after it, falls through to positional and so leads to the
    // usage message.
    if ((arg == "--start" || arg == "--dest") && i + 1 < argc) {
      (arg == "--start" ? start : dest) = argv[++i];
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2 || start.empty() || dest.empty()) {
    std::fprintf(stderr, "usage: boost_graph_searches --start NAME --dest NAME MILEAGE_FILE JOB\n");
    return 2;
  }
  std::unordered_map<std::string, Vertex> ids;
  const Network network = Load(positional[0], ids);
  const std::string& job = positional[1];
  const auto found = [&](const std::string& name) {
    const auto it = ids.find(name);
    if (it == ids.end()) {
      std::fprintf(stderr, "NO SUCH NODE IN LIST OF CITIES\n");
      std::exit(1);
    }
    return it->second;
  };
  const Vertex s = found(start);
  const Vertex d = found(dest);
  const std::size_t n = network.names.size();
  std::vector<Vertex> parent(n);
  for (Vertex v = 0; v < n; ++v) parent[v] = v;
  std::vector<long> distance(n, std::numeric_limits<long>::max());

  if (job == "astar" || job == "bidijkstra") {
    Graph g(n);
    for (const Road& r : network.roads) boost::add_edge(r.from, r.to, r.length, g);
    try {
      if (job == "astar") {
        Estimate estimate;
        estimate.network = &network;
        estimate.ratio = Ratio(network);
        estimate.goal = d;
        StopAt visitor;
        visitor.goal = d;
        // Holds distance plus estimate for each city, the key by which A* orders its queue.
        std::vector<long> cost(n);
        boost::astar_search(g, s, estimate,
                            boost::predecessor_map(parent.data())
                                .distance_map(distance.data())
                                .rank_map(cost.data())
                                .visitor(visitor));
      } else {
        DijkstraStopAt visitor;
        visitor.goal = d;
        boost::dijkstra_shortest_paths(
            g, s, boost::predecessor_map(parent.data()).distance_map(distance.data()).visitor(visitor));
      }
    } catch (const Arrived&) {
    }
  } else if (job == "bellman-ford") {
    // Directed, since in an undirected graph a single negative road could be driven back and forth
    // as a negative cycle.
    Digraph g(n);
    for (const Road& r : network.roads) boost::add_edge(r.from, r.to, r.length, g);
    distance[s] = 0;
    // False means some road could still shorten a distance after n passes, more than the n - 1
    // roads of any simple path. No rows are printed then, not even the header, and the exit status
    // is 0.
    if (!boost::bellman_ford_shortest_paths(
            g, static_cast<int>(n),
            boost::predecessor_map(parent.data()).distance_map(distance.data()).root_vertex(s))) {
      std::fprintf(stderr, "THERE IS A NEGATIVE CYCLE IN THE GRAPH\n");
      return 0;
    }
  } else {
    std::fprintf(stderr, "unknown job %s\n", job.c_str());
    return 2;
  }
  PrintPath(network, parent, distance, s, d);
  return 0;
}
