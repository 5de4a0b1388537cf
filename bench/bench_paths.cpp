// Shortest paths on a 200-node kitchen-like grid: the heap-based search against the
// plain search that stable-sorts the whole work list before every step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "platform/engine.h"
#include "restaurant1/Graph.h"

namespace {

struct Grid {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  r1::Graph* graph = nullptr;
  std::vector<r1::Node*> nodes;
  std::vector<std::pair<r1::Node*, r1::Node*>> queries;

  Grid() {
    graph = &eng::CreateObject("Graph").AddComponent<r1::Graph>();
    const int w = 20, h = 10;  // 200 waypoints
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        eng::GameObject& o = graph->gameObject().AddChild("N" + std::to_string(nodes.size()));
        o.transform.localPosition = {x * 60.f, y * 60.f};
        r1::Node& n = o.AddComponent<r1::Node>();
        graph->m_Nodes.push_back(n.handle<r1::Node>());
        nodes.push_back(&n);
      }
    auto at = [&](int x, int y) { return nodes[static_cast<size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (x + 1 < w) at(x, y)->Connect(*at(x + 1, y)), at(x + 1, y)->Connect(*at(x, y));
        if (y + 1 < h) at(x, y)->Connect(*at(x, y + 1)), at(x, y + 1)->Connect(*at(x, y));
      }
    std::mt19937 rng(7);
    for (int i = 0; i < 64; ++i)
      queries.emplace_back(nodes[rng() % nodes.size()], nodes[rng() % nodes.size()]);
  }
};

Grid& TheGrid() {
  static Grid g;
  return g;
}

double g_fastNs = 0, g_plainNs = 0;

void BM_ShortestPath(benchmark::State& state) {
  Grid& g = TheGrid();
  size_t i = 0;
  for (auto _ : state) {
    auto& q = g.queries[i++ % g.queries.size()];
    benchmark::DoNotOptimize(g.graph->GetShortestPath(q.first, q.second));
  }
}

void BM_ResortingSearch(benchmark::State& state) {
  Grid& g = TheGrid();
  size_t i = 0;
  for (auto _ : state) {
    auto& q = g.queries[i++ % g.queries.size()];
    benchmark::DoNotOptimize(r1::GetShortestPathBySorting(*g.graph, q.first, q.second));
  }
}

BENCHMARK(BM_ShortestPath);
BENCHMARK(BM_ResortingSearch);

// Times both searches over the same queries and prints how many times faster the
// heap-based one is.
void PrintRatio() {
  Grid& g = TheGrid();
  auto time = [&](auto&& search) {
    auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    do {
      for (auto& q : g.queries) benchmark::DoNotOptimize(search(q.first, q.second));
      ++rounds;
    } while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300));
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
               .count() /
           (rounds * static_cast<double>(g.queries.size()));
  };
  g_fastNs = time([&](r1::Node* a, r1::Node* b) { return g.graph->GetShortestPath(a, b); });
  g_plainNs =
      time([&](r1::Node* a, r1::Node* b) { return r1::GetShortestPathBySorting(*g.graph, a, b); });
  std::printf(
      "shortest path, 200-node grid: %.1f us per search, re-sorting search %.1f us: %.1fx faster\n",
      g_fastNs / 1000, g_plainNs / 1000, g_plainNs / g_fastNs);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatio();
  benchmark::Shutdown();
  return 0;
}
