// The peer of the scale benchmark: each job of velmar-cli done with Boost.Graph on the same files, printing
// the same kind of rows, so that whole processes can be compared.
//
//   boost_graph_job [--start NAME] [--dest NAME] MILEAGE_FILE JOB
//
// JOB: list-from, list-all, bfs, dfs-pre, dfs-post, kruskal, prim, dijkstra, articulation, topo. The loader
// reads the mileage file and the coordinates file beside it, hashing names to vertex numbers; the graph is an
// adjacency_list with the road lengths as edge weights (directed along the file's direction for topo).
#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/biconnected_components.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>
#include <boost/graph/topological_sort.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using EdgeProperties =
    boost::property<boost::edge_weight_t, int, boost::property<boost::edge_index_t, std::size_t>>;
using Graph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property, EdgeProperties>;
using Digraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
using Vertex = std::size_t;

struct Road {
  Vertex from, to;
  int length;
};

struct Network {
  std::vector<std::string> names;
  std::vector<double> latitude, longitude;
  std::vector<Road> roads;
};

std::string ReadFile(const std::string& path, bool required) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (!required) return {};
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(3);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::string_view NextField(std::string_view& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  std::size_t j = i;
  while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
  const std::string_view field = line.substr(i, j - i);
  line.remove_prefix(j);
  return field;
}

template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty()) each(line);
  }
}

Network Load(const std::string& mileagePath) {
  Network network;
  std::unordered_map<std::string, Vertex> ids;
  const auto id = [&](std::string_view name) {
    const auto [it, added] = ids.try_emplace(std::string(name), network.names.size());
    if (added) network.names.emplace_back(name);
    return it->second;
  };
  ForEachLine(ReadFile(mileagePath, true), [&](std::string_view line) {
    const Vertex a = id(NextField(line));
    const Vertex b = id(NextField(line));
    network.roads.push_back({a, b, std::atoi(std::string(NextField(line)).c_str())});
  });
  network.latitude.assign(network.names.size(), 0.0);
  network.longitude.assign(network.names.size(), 0.0);
  const std::string latPath =
      mileagePath.substr(0, mileagePath.find('.', mileagePath.rfind('/') + 1)) + ".lat";
  ForEachLine(ReadFile(latPath, false), [&](std::string_view line) {
    const auto it = ids.find(std::string(NextField(line)));
    const double lat = std::atof(std::string(NextField(line)).c_str()) * 1e-5;
    const double lon = std::atof(std::string(NextField(line)).c_str()) * 1e-5;
    if (it != ids.end()) {
      network.latitude[it->second] = lat;
      network.longitude[it->second] = lon;
    }
  });
  return network;
}

Graph Build(const Network& network) {
  Graph g(network.names.size());
  std::size_t index = 0;
  for (const Road& r : network.roads) boost::add_edge(r.from, r.to, EdgeProperties(r.length, index++), g);
  return g;
}

Vertex Find(const Network& network, const std::string& name) {
  const auto it = std::find(network.names.begin(), network.names.end(), name);
  if (it == network.names.end()) {
    std::fprintf(stderr, "NO SUCH NODE IN LIST OF CITIES\n");
    std::exit(1);
  }
  return static_cast<Vertex>(it - network.names.begin());
}

struct Output {
  std::string buffer;
  void Flush() {
    std::fwrite(buffer.data(), 1, buffer.size(), stdout);
    buffer.clear();
  }
  Output& operator<<(std::string_view s) {
    buffer += s;
    if (buffer.size() > (1 << 16)) Flush();
    return *this;
  }
  Output& operator<<(long n) { return *this << std::string_view(std::to_string(n)); }
};

struct BfsRows : boost::default_bfs_visitor {
  const Network* network;
  std::vector<Vertex>* parent;
  std::vector<int>* level;
  Output* out;
  void tree_edge(Graph::edge_descriptor e, const Graph& g) const {
    const Vertex u = boost::source(e, g), v = boost::target(e, g);
    (*parent)[v] = u;
    (*level)[v] = (*level)[u] + 1;
  }
  void examine_vertex(Vertex v, const Graph&) const {
    *out << network->names[v] << "\t" << network->names[(*parent)[v]] << "\t" << (*level)[v] << "\n";
  }
};

struct DfsRows : boost::default_dfs_visitor {
  const Network* network;
  std::vector<Vertex>* parent;
  std::vector<int>* level;
  long* counter;
  bool post;
  Output* out;
  void tree_edge(Graph::edge_descriptor e, const Graph& g) const {
    const Vertex u = boost::source(e, g), v = boost::target(e, g);
    (*parent)[v] = u;
    (*level)[v] = (*level)[u] + 1;
  }
  void Row(Vertex v) const {
    *out << ++*counter << "\t" << network->names[v] << "\t" << network->names[(*parent)[v]] << "\t"
         << (*level)[v] << "\n";
  }
  void discover_vertex(Vertex v, const Graph&) const {
    if (!post) Row(v);
  }
  void finish_vertex(Vertex v, const Graph&) const {
    if (post) Row(v);
  }
};

std::string Miles(int length) {
  return std::to_string(length) + " miles";
}

}  // namespace

int main(int argc, char** argv) {
  std::string start, dest;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--start" && i + 1 < argc) {
      start = argv[++i];
    } else if (arg == "--dest" && i + 1 < argc) {
      dest = argv[++i];
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "usage: boost_graph_job [--start NAME] [--dest NAME] MILEAGE_FILE JOB\n");
    return 2;
  }
  const std::string job = positional[1];
  const Network network = Load(positional[0]);
  const std::size_t n = network.names.size();
  Output out;

  if (job == "topo") {
    Digraph g(n);
    for (const Road& r : network.roads) boost::add_edge(r.from, r.to, g);
    std::vector<Vertex> order;
    try {
      boost::topological_sort(g, std::back_inserter(order));
    } catch (const boost::not_a_dag&) {
      std::fprintf(stderr, "THERE IS A CYCLE IN THE GRAPH\n");
    }
    out << "#columns\tCourse\tRequired for\n";
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      out << network.names[*it] << "\t";
      for (auto [e, end] = boost::out_edges(*it, g); e != end; ++e)
        out << network.names[boost::target(*e, g)] << ", ";
      out << "\n";
    }
    out.Flush();
    return 0;
  }

  const Graph g = Build(network);
  const auto weight = boost::get(boost::edge_weight, g);
  const Vertex s = start.empty() ? 0 : Find(network, start);
  std::vector<Vertex> parent(n);
  std::vector<int> level(n, -1);
  for (Vertex v = 0; v < n; ++v) parent[v] = v;
  level[s] = 0;

  if (job == "list-from") {
    std::vector<std::pair<int, Vertex>> roads;
    for (auto [e, end] = boost::out_edges(s, g); e != end; ++e)
      roads.emplace_back(weight[*e], boost::target(*e, g));
    std::stable_sort(roads.begin(), roads.end(), [](auto& a, auto& b) { return a.first < b.first; });
    out << "#columns\tDestination\tMileage\tDirection\n" << network.names[s] << "\t0\tSource\n";
    for (const auto& [length, to] : roads) out << network.names[to] << "\t" << Miles(length) << "\n";
  } else if (job == "list-all") {
    std::vector<Graph::edge_descriptor> edges(boost::edges(g).first, boost::edges(g).second);
    std::stable_sort(edges.begin(), edges.end(), [&](auto a, auto b) { return weight[a] < weight[b]; });
    out << "#columns\tSource\tDestination\tMileage\n";
    for (const auto& e : edges)
      out << network.names[boost::source(e, g)] << "\t" << network.names[boost::target(e, g)] << "\t"
          << Miles(weight[e]) << "\n";
  } else if (job == "bfs") {
    BfsRows visitor;
    visitor.network = &network;
    visitor.parent = &parent;
    visitor.level = &level;
    visitor.out = &out;
    out << "#columns\tCity\tFrom\tLevel\n";
    boost::breadth_first_search(g, s, boost::visitor(visitor));
  } else if (job == "dfs-pre" || job == "dfs-post") {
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
        g, s, visitor, boost::make_iterator_property_map(colors.begin(), boost::get(boost::vertex_index, g)));
  } else if (job == "kruskal") {
    std::vector<Graph::edge_descriptor> tree;
    boost::kruskal_minimum_spanning_tree(g, std::back_inserter(tree));
    out << "#columns\tFrom\tTo\tLength\n";
    for (const auto& e : tree)
      out << network.names[boost::source(e, g)] << "\t" << network.names[boost::target(e, g)] << "\t"
          << Miles(weight[e]) << "\n";
  } else if (job == "prim") {
    boost::prim_minimum_spanning_tree(g, parent.data(), boost::root_vertex(s));
    out << "#columns\tFrom\tTo\tLength\n";
    for (Vertex v = 0; v < n; ++v) {
      if (parent[v] == v) continue;
      int length = 0;
      for (auto [e, end] = boost::out_edges(v, g); e != end; ++e) {
        if (boost::target(*e, g) == parent[v] && (length == 0 || weight[*e] < length)) length = weight[*e];
      }
      out << network.names[v] << "\t" << network.names[parent[v]] << "\t" << Miles(length) << "\n";
    }
  } else if (job == "dijkstra") {
    std::vector<long> distance(n);
    boost::dijkstra_shortest_paths(g, s, boost::predecessor_map(parent.data()).distance_map(distance.data()));
    const Vertex d = dest.empty() ? n - 1 : Find(network, dest);
    std::vector<Vertex> path;
    if (d != s && parent[d] != d) {
      for (Vertex v = d; v != s; v = parent[v]) path.push_back(v);
      path.push_back(s);
    }
    out << "#columns\tCity\tDistance\n";
    for (auto it = path.rbegin(); it != path.rend(); ++it)
      out << network.names[*it] << "\t" << Miles(static_cast<int>(distance[*it])) << "\n";
  } else if (job == "articulation") {
    std::vector<std::size_t> component(boost::num_edges(g));
    std::vector<std::size_t> discover(n), low(n);
    std::vector<Vertex> points;
    boost::biconnected_components(
        g, boost::make_iterator_property_map(component.begin(), boost::get(boost::edge_index, g)),
        std::back_inserter(points), boost::discover_time_map(discover.data()).lowpoint_map(low.data()));
    std::vector<Vertex> byNumber(n);
    for (Vertex v = 0; v < n; ++v) byNumber[discover[v]] = v;
    out << "#columns\t\nPREORDER DEPTH-FIRST TRAVERSAL\n";
    for (Vertex v : byNumber) out << static_cast<long>(discover[v] + 1) << " " << network.names[v] << "\n";
    out << "LOW NODE (NO TREE EDGES BACKWARD)\n";
    for (Vertex v : byNumber)
      out << static_cast<long>(discover[v] + 1) << "  " << network.names[v] << " "
          << static_cast<long>(low[v] + 1) << "\n";
    out << "ARTICULATION POINTS\n";
    std::sort(points.begin(), points.end());
    for (Vertex v : points) out << network.names[v] << "\n";
  } else {
    std::fprintf(stderr, "unknown job %s\n", job.c_str());
    return 2;
  }
  out.Flush();
  return 0;
}
