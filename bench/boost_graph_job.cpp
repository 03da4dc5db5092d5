// The peer of the scale benchmark: each job of velmar-cli done with Boost.Graph on the same files, printing
// the same rows, so that whole processes can be compared. It is written as a careful user of the library
// would write it, so that the comparison does not flatter velmar-cli: each file is read whole, names are
// hashed as views into that text (no string per name), the vectors are sized before they are filled, and the
// rows go out through one buffer written a block at a time.
//
//   boost_graph_job [--start NAME] [--dest NAME] [--stage-seconds] MILEAGE_FILE JOB
//
// --stage-seconds prints to stderr the processor seconds of the job's own stage: from the loaded graph to the
// last row written, without the load whose times swing more than the stage between whole runs.
//
// JOB: network, list-from, list-all, bfs, dfs-pre, dfs-post, kruskal, prim, dijkstra, articulation, topo. The
// loader reads the mileage file and the coordinates file beside it; the graph is an adjacency_list with the
// road lengths as edge weights (directed along the file's direction for topo). Single-threaded.
#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/biconnected_components.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <boost/graph/topological_sort.hpp>
#include <boost/iterator/transform_iterator.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using RoadIndex = std::uint32_t;
using EdgeProperties =
    boost::property<boost::edge_weight_t, int, boost::property<boost::edge_index_t, RoadIndex>>;
// The edges live in a vector, not the default list: one allocation for all of them instead of one each.
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                    EdgeProperties, boost::no_property, boost::vecS>;
using Digraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
using Vertex = std::size_t;
using Edge = Graph::edge_descriptor;

// The whole text of a file; empty when it cannot be opened and is not required.
std::string ReadFile(const std::string& path, bool required) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (!required) return {};
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(3);
  }
  std::string text;
  char block[1 << 16];
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) text.reserve(static_cast<std::size_t>(size));
    std::rewind(file);
  }
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(3);
  }
  return text;
}

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Reads the next blank-separated field of a line, moving `at` past it.
std::string_view Field(const char*& at, const char* end) {
  while (at < end && Blank(*at)) ++at;
  const char* begin = at;
  while (at < end && !Blank(*at) && *at != '\n') ++at;
  return {begin, static_cast<std::size_t>(at - begin)};
}

template <typename Number>
Number ToNumber(std::string_view field) {
  Number value{};
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

struct Road {
  RoadIndex from, to;
  int length;
};

struct Network {
  std::string mileageText;              // the names below are views into it
  std::vector<std::string_view> names;  // in the order the file first names them
  std::unordered_map<std::string_view, RoadIndex> ids;
  std::vector<double> latitude, longitude;
  std::vector<Road> roads;  // in file order, from the line's first city to its second

  Vertex Find(const std::string& name) const {
    const auto it = ids.find(name);
    if (it == ids.end()) {
      std::fprintf(stderr, "NO SUCH NODE IN LIST OF CITIES\n");
      std::exit(1);
    }
    return it->second;
  }
};

Network Load(const std::string& mileagePath) {
  Network network;
  network.mileageText = ReadFile(mileagePath, true);
  const char* at = network.mileageText.data();
  const char* const end = at + network.mileageText.size();
  const std::size_t lines = static_cast<std::size_t>(std::count(at, end, '\n')) + 1;
  network.roads.reserve(lines);
  network.ids.reserve(lines);  // about half as many cities as roads in a road network
  network.names.reserve(lines);
  const auto id = [&](std::string_view name) {
    const auto [it, added] = network.ids.try_emplace(name, static_cast<RoadIndex>(network.names.size()));
    if (added) network.names.push_back(name);
    return it->second;
  };
  while (at < end) {
    const std::string_view a = Field(at, end), b = Field(at, end), length = Field(at, end);
    while (at < end && *at != '\n') ++at;
    if (at < end) ++at;
    if (a.empty()) continue;
    const RoadIndex from = id(a), to = id(b);
    network.roads.push_back({from, to, ToNumber<int>(length)});
  }

  const std::size_t n = network.names.size();
  network.latitude.assign(n, 0.0);
  network.longitude.assign(n, 0.0);
  const std::string latPath =
      mileagePath.substr(0, mileagePath.find('.', mileagePath.rfind('/') + 1)) + ".lat";
  const std::string latText = ReadFile(latPath, false);
  at = latText.data();
  const char* const latEnd = at + latText.size();
  while (at < latEnd) {
    const std::string_view name = Field(at, latEnd), lat = Field(at, latEnd), lon = Field(at, latEnd);
    while (at < latEnd && *at != '\n') ++at;
    if (at < latEnd) ++at;
    const auto it = network.ids.find(name);
    if (it == network.ids.end()) continue;
    network.latitude[it->second] = ToNumber<double>(lat) * 1e-5;
    network.longitude[it->second] = ToNumber<double>(lon) * 1e-5;
  }
  return network;
}

// The graph of the network, its vertices numbered as the network's cities but with `front` and 0 exchanged,
// so that a walk Boost starts at vertex 0 starts at `front`.
Graph Build(const Network& network, Vertex front = 0) {
  // The ends and properties are made as the constructor reads them, never held as copies of the roads.
  const auto number = [front](Vertex v) { return v == front ? 0 : v == 0 ? front : v; };
  const auto ends = [&](const Road& road) {
    return std::pair<Vertex, Vertex>(number(road.from), number(road.to));
  };
  const Road* first = network.roads.data();
  const auto properties = [first](const Road& road) {
    return EdgeProperties(road.length, static_cast<RoadIndex>(&road - first));
  };
  const auto begin = network.roads.begin(), end = network.roads.end();
  return Graph(boost::make_transform_iterator(begin, ends), boost::make_transform_iterator(end, ends),
               boost::make_transform_iterator(begin, properties), network.names.size(), network.roads.size());
}

// The rows, gathered in one buffer and written a block at a time.
class Output {
 public:
  Output() { buffer_.reserve(kBlock + 4096); }
  ~Output() { Flush(); }
  Output& operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlock) Flush();
    return *this;
  }
  Output& operator<<(char c) {
    buffer_.push_back(c);
    return *this;
  }
  Output& operator<<(long value) {
    char digits[24];
    return *this << std::string_view(digits,
                                     std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  }
  Output& operator<<(int value) { return *this << static_cast<long>(value); }
  Output& operator<<(std::size_t value) { return *this << static_cast<long>(value); }
  // Five decimals, as the network listing prints coordinates.
  void Fixed5(double value) {
    char digits[64];
    *this << std::string_view(
        digits,
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 5).ptr - digits);
  }
  // printf's "%4d".
  void Right4(long value) {
    char digits[24];
    const std::size_t size = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
    if (size < 4) buffer_.append(4 - size, ' ');
    *this << std::string_view(digits, size);
  }
  void Miles(int length) { *this << length << " miles"; }
  void Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
      std::fprintf(stderr, "cannot write the rows\n");
      std::exit(3);
    }
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  std::string buffer_;
};

struct BfsRows : boost::default_bfs_visitor {
  const Network* network;
  std::vector<RoadIndex>* parent;
  std::vector<int>* level;
  Output* out;
  void tree_edge(Edge e, const Graph& g) const {
    const Vertex u = boost::source(e, g), v = boost::target(e, g);
    (*parent)[v] = static_cast<RoadIndex>(u);
    (*level)[v] = (*level)[u] + 1;
  }
  void discover_vertex(Vertex v, const Graph&) const {
    *out << network->names[v] << '\t' << network->names[(*parent)[v]] << '\t' << (*level)[v] << '\n';
  }
};

struct DfsRows : boost::default_dfs_visitor {
  const Network* network;
  std::vector<RoadIndex>* parent;
  std::vector<int>* level;
  long* counter;
  bool post;
  Output* out;
  void tree_edge(Edge e, const Graph& g) const {
    const Vertex u = boost::source(e, g), v = boost::target(e, g);
    (*parent)[v] = static_cast<RoadIndex>(u);
    (*level)[v] = (*level)[u] + 1;
  }
  void Row(Vertex v) const {
    *out << ++*counter << '\t' << network->names[v] << '\t' << network->names[(*parent)[v]] << '\t'
         << (*level)[v] << '\n';
  }
  void discover_vertex(Vertex v, const Graph&) const {
    if (!post) Row(v);
  }
  void finish_vertex(Vertex v, const Graph&) const {
    if (post) Row(v);
  }
};

// Prim's rows in the order the cities join the tree: the city, the tree city it joins, the road's length.
struct PrimRows : boost::default_dijkstra_visitor {
  const Network* network;
  const std::vector<Vertex>* parent;
  const std::vector<int>* length;
  Output* out;
  void examine_vertex(Vertex v, const Graph&) const {
    if ((*parent)[v] == v) return;
    *out << network->names[v] << '\t' << network->names[(*parent)[v]] << '\t';
    out->Miles((*length)[v]);
    *out << '\n';
  }
};

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool Forward(const Network& network, const Graph& g, Edge e) {
  return network.roads[boost::get(boost::edge_index, g, e)].from == boost::source(e, g);
}

}  // namespace

int main(int argc, char** argv) {
  std::string start, dest;
  bool stageSeconds = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--start" && i + 1 < argc) {
      start = argv[++i];
    } else if (arg == "--dest" && i + 1 < argc) {
      dest = argv[++i];
    } else if (arg == "--stage-seconds") {
      stageSeconds = true;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::fprintf(stderr,
                 "usage: boost_graph_job [--start NAME] [--dest NAME] [--stage-seconds] MILEAGE_FILE JOB\n");
    return 2;
  }
  const std::string job = positional[1];
  Network network = Load(positional[0]);
  const std::size_t n = network.names.size();
  const Vertex s = start.empty() ? 0 : network.Find(start);
  const Vertex d = job == "dijkstra" && !dest.empty() ? network.Find(dest) : n - 1;
  network.ids = {};  // the names are looked up no more: its memory goes before the graph's is taken
  const std::vector<std::string_view>& names = network.names;
  Output out;
  double stageBegin = ProcessorSeconds();
  const auto finish = [&] {
    out.Flush();
    if (stageSeconds) std::fprintf(stderr, "stage %.6f s\n", ProcessorSeconds() - stageBegin);
    return 0;
  };

  if (job == "topo") {
    std::vector<std::pair<Vertex, Vertex>> ends;
    ends.reserve(network.roads.size());
    for (const Road& r : network.roads) ends.emplace_back(r.from, r.to);
    const Digraph g(ends.begin(), ends.end(), n);
    std::vector<Vertex> order;
    order.reserve(n);
    try {
      boost::topological_sort(g, std::back_inserter(order));
    } catch (const boost::not_a_dag&) {
      std::fprintf(stderr, "THERE IS A CYCLE IN THE GRAPH\n");
    }
    out << "#columns\tCourse\tRequired for\n";
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      out << names[*it] << '\t';
      for (auto [e, end] = boost::out_edges(*it, g); e != end; ++e)
        out << names[boost::target(*e, g)] << ", ";
      out << '\n';
    }
    return finish();
  }

  // Boost's articulation walk begins at vertex 0: there the start city is made vertex 0.
  const Graph g = job == "articulation" ? Build(network, s) : Build(network);
  const auto weight = boost::get(boost::edge_weight, g);
  stageBegin = ProcessorSeconds();

  if (job == "network") {  // every city with its coordinates, then each entry of its road list
    for (Vertex v = 0; v < n; ++v) {
      out << "#city\t" << names[v] << '\t';
      out.Fixed5(network.latitude[v]);
      out << '\t';
      out.Fixed5(network.longitude[v]);
      out << '\n';
      for (auto [e, end] = boost::out_edges(v, g); e != end; ++e) {
        out << "#road\t" << names[v] << '\t' << names[boost::target(*e, g)] << '\t' << weight[*e]
            << (Forward(network, g, *e) ? "\tforward\n" : "\tbackward\n");
      }
    }
  } else if (job == "list-from") {
    std::vector<Edge> roads(boost::out_edges(s, g).first, boost::out_edges(s, g).second);
    std::stable_sort(roads.begin(), roads.end(), [&](Edge a, Edge b) { return weight[a] < weight[b]; });
    out << "#columns\tDestination\tMileage\tDirection\n" << names[s] << "\t0\tSource\n";
    for (const Edge& e : roads) {
      out << names[boost::target(e, g)] << '\t';
      out.Miles(weight[e]);
      out << (Forward(network, g, e) ? "\tforward\n" : "\tbackward\n");
    }
  } else if (job == "list-all") {  // by increasing length, ties in file order
    std::vector<RoadIndex> order(network.roads.size());
    std::iota(order.begin(), order.end(), RoadIndex{0});
    std::stable_sort(order.begin(), order.end(), [&](RoadIndex a, RoadIndex b) {
      return network.roads[a].length < network.roads[b].length;
    });
    out << "#columns\tSource\tDestination\tMileage\n";
    for (RoadIndex i : order) {
      const Road& r = network.roads[i];
      out << names[r.from] << '\t' << names[r.to] << '\t';
      out.Miles(r.length);
      out << '\n';
    }
  } else if (job == "bfs" || job == "dfs-pre" || job == "dfs-post") {
    std::vector<RoadIndex> parent(n);
    std::vector<int> level(n, -1);
    parent[s] = static_cast<RoadIndex>(s);
    level[s] = 0;
    if (job == "bfs") {
      BfsRows visitor;
      visitor.network = &network;
      visitor.parent = &parent;
      visitor.level = &level;
      visitor.out = &out;
      out << "#columns\tCity\tFrom\tLevel\n";
      boost::breadth_first_search(g, s, boost::visitor(visitor));
    } else {
      long counter = 0;
      DfsRows visitor;
      visitor.network = &network;
      visitor.parent = &parent;
      visitor.level = &level;
      visitor.counter = &counter;
      visitor.post = job == "dfs-post";
      visitor.out = &out;
      out << "#columns\tCount\tCity\tFrom\tLevel\n";
      std::vector<boost::default_color_type> colors(n, boost::white_color);
      boost::depth_first_visit(
          g, s, visitor,
          boost::make_iterator_property_map(colors.begin(), boost::get(boost::vertex_index, g)));
    }
  } else if (job == "kruskal") {
    std::vector<Edge> tree;
    tree.reserve(n);
    boost::kruskal_minimum_spanning_tree(g, std::back_inserter(tree));
    out << "#columns\tFrom\tTo\tLength\n";
    for (const Edge& e : tree) {
      out << names[boost::source(e, g)] << '\t' << names[boost::target(e, g)] << '\t';
      out.Miles(weight[e]);
      out << '\n';
    }
  } else if (job == "prim") {
    std::vector<Vertex> parent(n);
    std::vector<int> length(n);
    PrimRows visitor;
    visitor.network = &network;
    visitor.parent = &parent;
    visitor.length = &length;
    visitor.out = &out;
    out << "#columns\tFrom\tTo\tLength\n";
    boost::prim_minimum_spanning_tree(g, parent.data(),
                                      boost::distance_map(length.data()).root_vertex(s).visitor(visitor));
  } else if (job == "dijkstra") {
    std::vector<Vertex> parent(n);
    std::vector<int> distance(n);
    boost::dijkstra_shortest_paths(g, s, boost::predecessor_map(parent.data()).distance_map(distance.data()));
    std::vector<Vertex> path;
    if (d == s || parent[d] != d) {
      for (Vertex v = d; v != s; v = parent[v]) path.push_back(v);
      path.push_back(s);
    }
    out << "#columns\tCity\tDistance\n";
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      out << names[*it] << '\t';
      out.Miles(distance[*it]);
      out << '\n';
    }
  } else if (job == "articulation") {
    // Boost numbers the cities in one walk over every component from vertex 0, the start here: the start's
    // component is numbered first, and only it is listed.
    const auto name = [&](Vertex v) { return names[v == s ? 0 : v == 0 ? s : v]; };
    std::vector<std::size_t> discover(n), low(n);
    std::vector<Vertex> parent(n), points;
    boost::articulation_points(
        g, std::back_inserter(points),
        boost::discover_time_map(discover.data()).lowpoint_map(low.data()).predecessor_map(parent.data()));
    std::vector<Vertex> byNumber(n);
    for (Vertex v = 0; v < n; ++v) byNumber[discover[v] - 1] = v;  // Boost counts from 1
    std::size_t reached = 1;
    while (reached < n && parent[byNumber[reached]] != byNumber[reached]) ++reached;
    out << "#columns\t\nPREORDER DEPTH-FIRST TRAVERSAL\n";
    for (std::size_t i = 0; i < reached; ++i)
      out << static_cast<long>(i + 1) << ' ' << name(byNumber[i]) << '\n';
    out << "LOW NODE (NO TREE EDGES BACKWARD)\n";
    for (std::size_t i = 0; i < reached; ++i) {
      const Vertex v = byNumber[i];
      out.Right4(static_cast<long>(i + 1));
      out << "  " << name(v) << " ( " << name(parent[v]) << " ) ";
      out.Right4(static_cast<long>(low[v]));
      out << '\n';
    }
    out << "ARTICULATION POINTS\n";
    for (Vertex v : points) {
      if (discover[v] <= reached) out << name(v) << '\n';
    }
  } else {
    std::fprintf(stderr, "unknown job %s\n", job.c_str());
    return 2;
  }
  return finish();
}
