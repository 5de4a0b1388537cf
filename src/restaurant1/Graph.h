// The kitchen floor: waypoints, their one-way connections and shortest paths.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "restaurant1/ItemManager.h"

namespace r1 {

class ItemManager;
class Node;

// A path from start to end, both included, with its baked length.
class AlgoPath {
 public:
  std::vector<eng::Handle<Node>> m_Nodes;
  float m_Length = 0.f;

  const std::vector<eng::Handle<Node>>& nodes() const { return m_Nodes; }
  float length() const { return m_Length; }
  bool empty() const { return m_Nodes.empty(); }

  // Sums every edge listed from a path node to a later path node, each once.
  void Bake();
  std::string ToString() const;
};

// One waypoint. Edges are one-way as listed; a two-way corridor lists both.
class Node : public eng::Behaviour<Node> {
 public:
  std::vector<eng::Handle<Node>> m_Connections;
  eng::Handle<ItemManager> m_AssociatedItem;  // the station served from here, if any

  const std::vector<eng::Handle<Node>>& connections() const { return m_Connections; }
  Node* Item(size_t index) const { return m_Connections[index].get(); }
  Node* operator[](size_t index) const { return Item(index); }

  // Drops duplicate connections, keeping the first occurrence of each.
  void OnValidate();
  void Connect(Node& to) { m_Connections.push_back(to.handle<Node>()); }
};

class Graph : public eng::Behaviour<Graph> {
 public:
  std::vector<eng::Handle<Node>> m_Nodes;  // its order is the search's tie-break order

  const std::vector<eng::Handle<Node>>& nodes() const { return m_Nodes; }
  bool Contains(const Node* n) const;

  // Dijkstra with Euclidean costs. Among equally short routes the one whose nodes
  // sort first wins (a node reached later at an equal distance sorts after the nodes
  // already waiting at that distance); a neighbour is re-parented only by a strictly
  // shorter distance. An unreachable end gives the end alone; an end outside the
  // graph gives an empty path. Throws std::invalid_argument for a missing end.
  AlgoPath GetShortestPath(Node* start, Node* end) const;

  // Hides the waypoint markers: disables each child's image and hides its first child.
  void Sort();
};

// Cost of the edge between two waypoints, as the search computes it.
float EdgeCost(const Node& a, const Node& b);

// The plain search the kitchen's paths are defined by: the whole work list is
// stable-sorted by distance before every step. Kept as the yardstick for
// GetShortestPath, which returns the same routes faster.
AlgoPath GetShortestPathBySorting(const Graph& graph, Node* start, Node* end);

}  // namespace r1
