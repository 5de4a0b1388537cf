// Shortest paths on kitchen-like grids of 200, 1,000 and 5,000 waypoints: the heap-based
// search against the plain search that stable-sorts the whole work list before every
// step.
#include <benchmark/benchmark.h>

#include <chrono>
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

  Grid(int w, int h) {
    graph = &eng::CreateObject("Graph").AddComponent<r1::Graph>();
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
  static Grid g(20, 10);  // 200 waypoints
  return g;
}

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

// Times both searches over the same queries on grids of several sizes and prints how
// many times faster the heap-based one is. Each search is timed for about 300 ms (at
// least one query), so the slow search at 5,000 nodes stays affordable.
void PrintRatios() {
  for (auto [w, h] : {std::pair{20, 10}, std::pair{40, 25}, std::pair{100, 50}}) {
    Grid g(w, h);
    auto time = [&](auto&& search) {
      auto start = std::chrono::steady_clock::now();
      size_t done = 0;
      do {
        auto& q = g.queries[done % g.queries.size()];
        benchmark::DoNotOptimize(search(q.first, q.second));
        ++done;
      } while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300));
      return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                 .count() /
             static_cast<double>(done);
    };
    double fast = time([&](r1::Node* a, r1::Node* b) { return g.graph->GetShortestPath(a, b); });
    double plain = time(
        [&](r1::Node* a, r1::Node* b) { return r1::GetShortestPathBySorting(*g.graph, a, b); });
    std::printf(
        "shortest path, %d-node grid: %.1f us per search, re-sorting search %.1f us: %.1fx "
        "faster\n",
        w * h, fast / 1000, plain / 1000, plain / fast);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatios();
  benchmark::Shutdown();
  return 0;
}
