#pragma once
// The road network's graph: its nodes (RouteNode), the entries of a path (PathNode) and the
// roads between nodes (RoutePath). The road network (routemap.h) builds them; routes walk them.
#include "framework/util/string.h"

#include <cstdint>
#include <vector>

struct RoutePath;

/// One node of the graph.
struct RouteNode
{
  /// 1 while the node is an inner point of exactly one path.
  int interior = 0;
  int id = -1;
  float x = 0.0f;
  float y = 0.0f;
  /// The paths through or ending at the node, in the order they were attached.
  std::vector<RoutePath*> paths;

  // Working fields of the route search, valid for the search of the map's current number.
  float f = 0.0f;
  float g = 0.0f;
  RoutePath* via = nullptr;
  uint32_t closedSearch = 0;
  uint32_t openSearch = 0;
  uint32_t openOrder = 0;
};

/// One entry of a path.
struct PathNode
{
  RouteNode* node = nullptr;
  float distPrev = 0.0f;
  float distNext = 0.0f;
};

/// One road between two nodes that are road ends or junctions.
struct RoutePath
{
  std::vector<PathNode> nodes;
  float length = 0.0f;
  int index = 0;
  F::String name;

  RouteNode* First() const { return this->nodes.front().node; }
  RouteNode* Last() const { return this->nodes.back().node; }
};
