// Shortest paths on the waypoint graph: routes, tie-breaks, one-way edges, bake length.
#include "restaurant1/Graph.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/engine.h"

namespace {

using r1::AlgoPath;
using r1::Graph;
using r1::Node;

class Floor {
 public:
  eng::Engine engine;
  Graph* graph = nullptr;
  std::map<std::string, Node*> nodes;

  Floor() { graph = &eng::CreateObject("Graph").AddComponent<Graph>(); }
  Node& Add(const std::string& name, float x, float y) {
    eng::GameObject& o = graph->gameObject().AddChild(name);
    o.transform.localPosition = {x, y};
    Node& n = o.AddComponent<Node>();
    graph->m_Nodes.push_back(n.handle<Node>());
    nodes[name] = &n;
    return n;
  }
  void OneWay(const std::string& a, const std::string& b) { nodes[a]->Connect(*nodes[b]); }
  void TwoWay(const std::string& a, const std::string& b) {
    OneWay(a, b);
    OneWay(b, a);
  }
  std::string Route(const std::string& a, const std::string& b) {
    return Names(graph->GetShortestPath(nodes[a], nodes[b]));
  }
  static std::string Names(const AlgoPath& p) {
    std::string s;
    for (auto& n : p.nodes()) s += (s.empty() ? "" : "-") + n->gameObject().name;
    return s;
  }
};

TEST(ShortestPath, RoutesAndTieBreaks) {
  // A diamond A-B-D and A-C-D of equal length, and a one-way shortcut E->A.
  Floor f;
  f.Add("A", 0, 0);
  f.Add("B", 3, 4);
  f.Add("C", 3, -4);
  f.Add("D", 6, 0);
  f.Add("E", -1, 0);
  f.TwoWay("A", "C");  // listed first from A, but C comes after B in the node list
  f.TwoWay("A", "B");
  f.TwoWay("B", "D");
  f.TwoWay("C", "D");
  f.OneWay("E", "A");
  struct Case {
    const char *from, *to, *route;
  } cases[] = {
      {"A", "A", "A"},                             // start is the end
      {"A", "D", "A-B-D"},                         // equal routes: the node listed earlier wins
      {"D", "A", "D-B-A"}, {"E", "D", "E-A-B-D"},  // through the one-way edge
      {"A", "E", "E"},                             // E has no incoming edge: the end alone
  };
  for (const Case& c : cases) EXPECT_EQ(f.Route(c.from, c.to), c.route) << c.from << "->" << c.to;
}

TEST(ShortestPath, EqualDistanceReachedLaterSortsAfterTheNodesAlreadyWaiting) {
  // S reaches X directly at 5 and Y (listed first) through M, also at 5, one step
  // later. X was already waiting at 5, so it is taken first and T, equally far from
  // both, is reached through X although Y is listed earlier.
  Floor f;
  f.Add("Y", 0, 5);
  f.Add("M", 0, 2);
  f.Add("T", 5, 5);
  f.Add("S", 0, 0);
  f.Add("X", 5, 0);
  f.OneWay("S", "M");
  f.OneWay("S", "X");
  f.OneWay("M", "Y");
  f.OneWay("X", "T");
  f.OneWay("Y", "T");
  EXPECT_EQ(f.Route("S", "T"), "S-X-T");
  EXPECT_EQ(Floor::Names(r1::GetShortestPathBySorting(*f.graph, f.nodes["S"], f.nodes["T"])),
            "S-X-T");
}

TEST(ShortestPath, BakedLengthAndText) {
  Floor f;
  f.Add("A", 0, 0);
  f.Add("B", 3, 0);
  f.Add("C", 3, 4);
  f.TwoWay("A", "B");
  f.TwoWay("B", "C");
  AlgoPath p = f.graph->GetShortestPath(f.nodes["A"], f.nodes["C"]);
  EXPECT_FLOAT_EQ(p.length(), 7.f);
  EXPECT_EQ(p.ToString(), "Nodes: A, B, C\nLength: 7");
  EXPECT_FLOAT_EQ(f.graph->GetShortestPath(f.nodes["A"], f.nodes["A"]).length(), 0.f);
}

TEST(ShortestPath, EndsOutsideTheGraph) {
  Floor f;
  f.Add("A", 0, 0);
  eng::GameObject& stray = eng::CreateObject("Stray");
  Node& outside = stray.AddComponent<Node>();
  EXPECT_TRUE(f.graph->GetShortestPath(f.nodes["A"], &outside).empty());
  EXPECT_THROW(f.graph->GetShortestPath(nullptr, f.nodes["A"]), std::invalid_argument);
}

TEST(ShortestPath, DuplicateConnectionsAreDroppedOnValidate) {
  Floor f;
  f.Add("A", 0, 0);
  f.Add("B", 1, 0);
  f.OneWay("A", "B");
  f.OneWay("A", "B");
  f.nodes["A"]->OnValidate();
  EXPECT_EQ(f.nodes["A"]->connections().size(), 1u);
}

// The fast search must give exactly the routes of the plain re-sorting one, ties
// included: grids with unit spacing are full of equal routes.
TEST(ShortestPath, SameRoutesAsTheResortingSearchOnRandomGrids) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    Floor f;
    std::mt19937 rng(seed);
    const int w = 7, h = 6;
    std::vector<std::string> order;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) order.push_back(std::to_string(x) + "_" + std::to_string(y));
    std::shuffle(order.begin(), order.end(), rng);  // list order is the tie-break
    for (auto& name : order) {
      int x = std::stoi(name.substr(0, name.find('_'))),
          y = std::stoi(name.substr(name.find('_') + 1));
      f.Add(name, static_cast<float>(x), static_cast<float>(y));
    }
    std::bernoulli_distribution keep(0.8), both(0.85);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
          if (x + dx >= w || y + dy >= h || !keep(rng)) continue;
          std::string a = std::to_string(x) + "_" + std::to_string(y);
          std::string b = std::to_string(x + dx) + "_" + std::to_string(y + dy);
          if (both(rng))
            f.TwoWay(a, b);
          else
            f.OneWay(a, b);
        }
    for (int q = 0; q < 60; ++q) {
      Node* a = f.nodes[order[rng() % order.size()]];
      Node* b = f.nodes[order[rng() % order.size()]];
      AlgoPath fast = f.graph->GetShortestPath(a, b);
      AlgoPath plain = r1::GetShortestPathBySorting(*f.graph, a, b);
      ASSERT_EQ(Floor::Names(fast), Floor::Names(plain)) << "seed " << seed;
      ASSERT_FLOAT_EQ(fast.length(), plain.length());
    }
  }
}

}  // namespace
