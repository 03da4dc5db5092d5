// The peer of the connectivity benchmark: bridges, strong components, connected parts and a minimum spanning
// forest done with Boost.Graph on the same files as velmar-cli's bridges, scc, parts and boruvka, printing
// the same kind of rows, so that whole processes can be compared.
//
//   boost_connectivity_job [--start NAME] MILEAGE_FILE JOB
//
// JOB: bridges (biconnected_components with its low values: a tree edge below which nothing reaches higher is
// a bridge), scc (strong_components, the roads directed as the file wrote them), parts (connected_components),
// boruvka (Boost.Graph has no Borůvka: kruskal_minimum_spanning_tree, the forest of the same total). Only the
// mileage file is read.
#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/biconnected_components.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/graph/strong_components.hpp>
#include <cstdio>
#include <cstdlib>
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
  std::vector<Road> roads;
};

Network Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(3);
  }
  Network network;
  std::unordered_map<std::string, Vertex> ids;
  const auto id = [&](const std::string& name) {
    const auto [it, added] = ids.try_emplace(name, network.names.size());
    if (added) network.names.push_back(name);
    return it->second;
  };
  std::string from, to;
  int length = 0;
  while (in >> from >> to >> length) network.roads.push_back({id(from), id(to), length});
  return network;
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

}  // namespace

int main(int argc, char** argv) {
  std::string start;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--start" && i + 1 < argc) {
      start = argv[++i];
    } else if (arg == "--dest" && i + 1 < argc) {
      ++i;  // taken as velmar-cli takes it, and not needed
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "usage: boost_connectivity_job [--start NAME] MILEAGE_FILE JOB\n");
    return 2;
  }
  const std::string job = positional[1];
  const Network network = Load(positional[0]);
  const std::size_t n = network.names.size();
  Output out;

  if (job == "scc") {
    Digraph g(n);
    for (const Road& r : network.roads) boost::add_edge(r.from, r.to, g);
    std::vector<int> component(n);
    const int count = boost::strong_components(g, component.data());
    out << "#columns\tComponent\tCity\n";
    std::vector<std::vector<Vertex>> members(static_cast<std::size_t>(count));
    for (Vertex v = 0; v < n; ++v) members[static_cast<std::size_t>(component[v])].push_back(v);
    for (std::size_t c = 0; c < members.size(); ++c)
      for (Vertex v : members[c]) out << static_cast<long>(c + 1) << "\t" << network.names[v] << "\n";
    out.Flush();
    return 0;
  }

  Graph g(n);
  std::size_t index = 0;
  for (const Road& r : network.roads) boost::add_edge(r.from, r.to, EdgeProperties(r.length, index++), g);
  const auto weight = boost::get(boost::edge_weight, g);

  if (job == "parts") {
    std::vector<int> component(n);
    const int count = boost::connected_components(g, component.data());
    std::vector<long> size(static_cast<std::size_t>(count));
    std::vector<Vertex> first(static_cast<std::size_t>(count), n);
    for (Vertex v = 0; v < n; ++v) {
      const auto c = static_cast<std::size_t>(component[v]);
      ++size[c];
      if (first[c] == n) first[c] = v;
    }
    out << "#columns\tPart\tCity\tCities\n";
    for (std::size_t c = 0; c < size.size(); ++c)
      out << static_cast<long>(c + 1) << "\t" << network.names[first[c]] << "\t" << size[c] << "\n";
  } else if (job == "bridges") {
    // On the whole network, as the start city of a generated one reaches it all. A row per city as velmar-cli
    // gives it: number, city, parent, low value, and whether the road to the parent is a bridge.
    (void)start;
    std::vector<std::size_t> component(boost::num_edges(g));
    std::vector<std::size_t> discover(n), low(n);
    std::vector<Vertex> parent(n);
    for (Vertex v = 0; v < n; ++v) parent[v] = v;
    boost::biconnected_components(
        g, boost::make_iterator_property_map(component.begin(), boost::get(boost::edge_index, g)),
        boost::discover_time_map(discover.data()).lowpoint_map(low.data()).predecessor_map(parent.data()));
    std::vector<Vertex> byNumber(n);
    for (Vertex v = 0; v < n; ++v) byNumber[discover[v]] = v;
    out << "#columns\tCount\tCity\tFrom\tLow\tBridge\n";
    for (Vertex v : byNumber) {
      const Vertex p = parent[v];
      out << static_cast<long>(discover[v] + 1) << "\t" << network.names[v] << "\t" << network.names[p]
          << "\t" << static_cast<long>(low[v] + 1) << "\t" << (p != v && low[v] > discover[p] ? "yes" : "")
          << "\n";
    }
  } else if (job == "boruvka") {
    std::vector<Graph::edge_descriptor> tree;
    boost::kruskal_minimum_spanning_tree(g, std::back_inserter(tree));
    out << "#columns\tFrom\tTo\tLength\n";
    for (const auto& e : tree)
      out << network.names[boost::source(e, g)] << "\t" << network.names[boost::target(e, g)] << "\t"
          << static_cast<long>(weight[e]) << " miles\n";
  } else {
    std::fprintf(stderr, "unknown job %s\n", job.c_str());
    return 2;
  }
  out.Flush();
  return 0;
}
