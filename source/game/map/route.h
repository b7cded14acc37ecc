#pragma once
// Route and RouteSegment: a way over the road network as pieces of paths, each travelled
// forwards or backwards and possibly only in part, with its lengths, the point, segment and
// position at a fraction of it, and the triangle-strip outline with which the map view draws
// the part still ahead.
#include "framework/core/refcounted.h"
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "game/map/maputil.h"
#include "game/map/routenode.h"

#include <cstdint>
#include <vector>

/// A piece of one path; t and t2 are fractions of the path's length in the segment's direction.
class RouteSegment : public F::RefCounted
{
  F_DECLARE_CLASS(RouteSegment);

public:
  RouteSegment() = default;
  RouteSegment(RoutePath* path, bool forward) : path(path), forward(forward) {}

  /// Sets t (clamped to 0 .. 1) when it stays below t2.
  void SetStart(float startT);
  /// Sets t2 (clamped to 0 .. 1) when it stays above t.
  void SetEnd(float endT);
  RouteNode* StartNode() const;
  RouteNode* EndNode() const;
  const F::String& RoadName() const;
  float PathLength() const { return this->path != nullptr ? this->path->length : 0.0f; }

  RoutePath* path = nullptr;
  bool forward = true;
  float t = 0.0f;
  float t2 = 1.0f;
};

/// One vertex in the engine's standard layout: position, normal, ARGB colour, texture point.
struct RouteVertex
{
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float nx = 0.0f, ny = 0.0f, nz = 1.0f;
  uint32_t colour = 0;
  float u = 0.0f, v = 0.0f;
};

/// Receives a route's outline: the engine's video driver behind a thin adapter, or a test.
class RouteMeshSink
{
public:
  virtual ~RouteMeshSink() = default;
  /// A triangle strip of `triangles` triangles over the vertices, with 16-bit indices.
  virtual void DrawTriangleStrip(const RouteVertex* vertices, int vertexCount, const uint16_t* indices,
                                 int triangles) = 0;
};

class Route : public F::RefCounted
{
  F_DECLARE_CLASS(Route);

public:
  /// Walks the entries of a route's paths in travel order, every entry of every segment.
  class NodeIterator
  {
  public:
    /// At the first entry of the route.
    explicit NodeIterator(const Route& route);
    /// At the last entry at or before the distance along the full paths (negative: from the end).
    NodeIterator(const Route& route, float dist);

    bool IsValid() const { return this->segment < this->route->data.Size() && this->segment >= 0; }
    RouteNode* Node() const;
    /// The pixel distance from the previous entry in travel order.
    float DistPrev() const;
    float DistNext() const;
    void Next();
    void Prev();

  private:
    const PathNode& Entry() const;
    int EntryCount() const;

    const Route* route;
    int segment = 0;
    int entry = 0;
  };

  Route() = default;
  ~Route() override = default;
  static F::Ptr<Route> Create() { return F::Ptr<Route>(new Route); }

  const F::Array<F::Ptr<RouteSegment>>& Segments() const { return this->data; }
  bool IsEmpty() const { return this->data.IsEmpty(); }
  void Append(const F::Ptr<RouteSegment>& segment);
  void Prepend(const F::Ptr<RouteSegment>& segment);

  /// Pixels: all paths in full, or only the part travelled.
  float Length(bool full) const;
  float LengthKm() const;
  /// The segment holding fraction t of the travelled length, and the fraction along its path.
  F::Ptr<RouteSegment> SegmentAt(float t, float* localT = nullptr) const;
  RoutePoint PointAt(float t) const;
  MapPosition PositionAt(float t) const;
  RouteNode* StartNode() const;
  RouteNode* EndNode() const;

  /// The part between two fractions as map-view points, without repeats and straight runs.
  F::Array<RoutePoint> Polyline(float startT, float endT) const;
  void SetWidth(float n);
  void SetColour(uint32_t argb);
  /// Rebuilds the outline of the part from progress to the end when needed and draws it.
  void Draw(RouteMeshSink& sink, float progress);

  float Width() const { return this->width; }
  uint32_t Colour() const { return this->colour; }
  int VertexCount() const { return this->vertexCount; }
  const RouteVertex* Vertices() const { return this->vertices.data(); }
  void SetDirty() { this->dirty = true; }

private:
  void BuildMesh(const F::Array<RoutePoint>& points);
  void EmitVertex(float x, float y);

  F::Array<F::Ptr<RouteSegment>> data;
  float width = 0.25f;
  float drawnProgress = 0.0f;
  uint32_t colour = 0xFFFF0000u;
  bool dirty = true;
  int allocCount = 0;
  int vertexCount = 0;
  std::vector<RouteVertex> vertices;
  std::vector<uint16_t> indices;
};
