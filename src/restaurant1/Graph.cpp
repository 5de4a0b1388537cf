#include "restaurant1/Graph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <queue>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/widgets.h"

namespace r1 {

float EdgeCost(const Node& a, const Node& b) {
  eng::Vec2 pa = a.gameObject().position();
  eng::Vec2 pb = b.gameObject().position();
  float dx = pa.x - pb.x, dy = pa.y - pb.y;
  return std::sqrt(dx * dx + dy * dy);
}

void AlgoPath::Bake() {
  m_Length = 0.f;
  std::vector<const Node*> processed;
  std::vector<const Node*> onPath;
  for (auto& h : m_Nodes) onPath.push_back(h.get());
  auto contains = [](const std::vector<const Node*>& v, const Node* n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  for (const Node* p : onPath) {
    if (!p) continue;
    for (auto& ch : p->m_Connections) {
      const Node* c = ch.get();
      if (c && contains(onPath, c) && !contains(processed, c)) m_Length += EdgeCost(*p, *c);
    }
    processed.push_back(p);
  }
}

std::string AlgoPath::ToString() const {
  std::ostringstream out;
  out << "Nodes: ";
  for (size_t i = 0; i < m_Nodes.size(); ++i) {
    if (i) out << ", ";
    const Node* n = m_Nodes[i].get();
    out << (n ? n->gameObject().name : std::string("null"));
  }
  out << "\nLength: " << m_Length;
  return out.str();
}

void Node::OnValidate() {
  std::vector<eng::Handle<Node>> kept;
  for (auto& c : m_Connections) {
    bool seen = false;
    for (auto& k : kept)
      if (k.get() == c.get()) seen = true;
    if (!seen) kept.push_back(c);
  }
  m_Connections = std::move(kept);
}

bool Graph::Contains(const Node* n) const {
  if (!n) return false;
  for (auto& h : m_Nodes)
    if (h.get() == n) return true;
  return false;
}

AlgoPath Graph::GetShortestPath(Node* start, Node* end) const {
  if (!start || !end) throw std::invalid_argument("GetShortestPath: start and end are required");
  AlgoPath path;
  if (start == end) {
    path.m_Nodes.push_back(start->handle<Node>());
    return path;
  }

  // The work list of the plain search is re-sorted by distance with a stable sort
  // at every step. Its order is reproduced by a heap keyed on (distance, stamp):
  // nodes start with their list index as stamp; nodes whose distance drops during
  // one expansion get fresh, larger stamps in the order they held before the drop,
  // so they sort after the nodes already waiting at the same distance.
  const size_t n = m_Nodes.size();
  std::unordered_map<const Node*, int> index;
  index.reserve(n * 2);
  std::vector<Node*> nodes(n);
  for (size_t i = 0; i < n; ++i) {
    nodes[i] = m_Nodes[i].get();
    if (nodes[i]) index.emplace(nodes[i], static_cast<int>(i));
  }
  auto endIt = index.find(end);
  if (endIt == index.end()) return path;  // the end is not on this floor
  const int endIndex = endIt->second;

  std::vector<float> dist(n, FLT_MAX);
  std::vector<long> stamp(n);
  std::vector<int> pred(n, -1);
  std::vector<bool> taken(n, false);
  for (size_t i = 0; i < n; ++i) stamp[i] = static_cast<long>(i);
  long nextStamp = static_cast<long>(n);

  struct Entry {
    float d;
    long s;
    int i;
    bool operator>(const Entry& o) const { return d != o.d ? d > o.d : s > o.s; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
  // Nodes never reached keep the largest distance and their list order; they are
  // taken only after every reached node, so they need no heap entries.
  auto startIt = index.find(start);
  if (startIt != index.end()) {
    int s = startIt->second;
    dist[s] = 0.f;
    stamp[s] = nextStamp++;
    heap.push({0.f, stamp[s], s});
  }

  struct Lowered {
    int i;
    float oldD;
    long oldS;
  };
  std::vector<Lowered> lowered;
  bool found = false;
  while (!heap.empty()) {
    Entry e = heap.top();
    heap.pop();
    if (taken[e.i] || e.d != dist[e.i] || e.s != stamp[e.i]) continue;
    taken[e.i] = true;
    if (e.i == endIndex) {
      found = true;
      break;
    }
    Node* cur = nodes[e.i];
    lowered.clear();
    for (auto& ch : cur->m_Connections) {
      Node* m = ch.get();
      if (!m) continue;
      auto it = index.find(m);
      if (it == index.end()) continue;  // outside the graph: never reachable
      int mi = it->second;
      float d = dist[e.i] + EdgeCost(*cur, *m);
      if (dist[mi] > d) {
        bool already = false;
        for (auto& l : lowered)
          if (l.i == mi) already = true;
        if (!already && !taken[mi]) lowered.push_back({mi, dist[mi], stamp[mi]});
        dist[mi] = d;
        pred[mi] = e.i;
      }
    }
    std::sort(lowered.begin(), lowered.end(), [](const Lowered& a, const Lowered& b) {
      return a.oldD != b.oldD ? a.oldD < b.oldD : a.oldS < b.oldS;
    });
    for (auto& l : lowered) {
      stamp[l.i] = nextStamp++;
      heap.push({dist[l.i], stamp[l.i], l.i});
    }
  }
  (void)found;  // an unreachable end is taken last, with no predecessor

  for (int at = endIndex; at >= 0; at = pred[at]) {
    path.m_Nodes.insert(path.m_Nodes.begin(), nodes[at]->handle<Node>());
    if (path.m_Nodes.size() > n) break;  // defensive: predecessors never cycle
  }
  path.Bake();
  return path;
}

AlgoPath GetShortestPathBySorting(const Graph& graph, Node* start, Node* end) {
  if (!start || !end) throw std::invalid_argument("GetShortestPath: start and end are required");
  AlgoPath path;
  if (start == end) {
    path.m_Nodes.push_back(start->handle<Node>());
    return path;
  }
  std::vector<Node*> work;
  std::unordered_map<const Node*, float> dist;
  std::unordered_map<const Node*, Node*> pred;
  for (auto& h : graph.m_Nodes) {
    work.push_back(h.get());
    dist[h.get()] = FLT_MAX;
  }
  dist[start] = 0.f;
  while (!work.empty()) {
    std::stable_sort(work.begin(), work.end(),
                     [&](const Node* a, const Node* b) { return dist[a] < dist[b]; });
    Node* cur = work.front();
    work.erase(work.begin());
    if (cur == end) {
      Node* at = cur;
      while (at) {
        path.m_Nodes.insert(path.m_Nodes.begin(), at->handle<Node>());
        auto it = pred.find(at);
        at = it == pred.end() ? nullptr : it->second;
      }
      break;
    }
    for (auto& ch : cur->m_Connections) {
      Node* m = ch.get();
      if (!m || !dist.count(m)) continue;
      float d = dist[cur] + EdgeCost(*cur, *m);
      if (dist[m] > d) {
        dist[m] = d;
        pred[m] = cur;
      }
    }
  }
  path.Bake();
  return path;
}

void Graph::Sort() {
  for (auto& child : gameObject().children()) {
    if (auto* img = child->GetComponent<eng::Image>()) img->SetEnabled(false);
    if (auto* first = child->GetChild(0)) first->SetActive(false);
  }
}

}  // namespace r1
