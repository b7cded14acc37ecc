// Routes and their segments: lengths, fractions, points, positions, the walk over the path
// entries, and the outline mesh of the part still ahead.
#include "game/map/route.h"

#include "framework/math/scalar.h"
#include "game/map/mapscale.h"

#include <algorithm>
#include <cmath>

// Clamps t into 0 .. 1; a NaN fails both comparisons and is returned as it is.
F_IMPLEMENT_CLASS(RouteSegment, "RouteSegment", "RTSG", F::RefCounted);
F_IMPLEMENT_CLASS(Route, "Route", "ROUT", F::RefCounted);

namespace
{
float Clamp01(float t)
{
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

/// Map pixels to the map view's units.
RoutePoint ToView(const RouteNode* node)
{
  // Shifts by 7 and scales by 1/16, so pixel (9, 25) becomes (1, 2); the float overload below does
  // the same for interpolated points, so node points and cut points in Polyline share one frame.
  return RoutePoint{(node->x + 7.0f) * 0.0625f, (node->y + 7.0f) * 0.0625f};
}

RoutePoint ToView(float x, float y)
{
  return RoutePoint{(x + 7.0f) * 0.0625f, (y + 7.0f) * 0.0625f};
}

// Its sign tells on which side of the line a→b the point c lies, and it is zero when the three
// points are in line.
float Cross(const RoutePoint& a, const RoutePoint& b, const RoutePoint& c)
{
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The tolerance is absolute and, as Polyline calls this on converted points, is in view units.
bool Collinear(const RoutePoint& a, const RoutePoint& b, const RoutePoint& c)
{
  return std::fabs(Cross(a, b, c)) <= 0.000001f;
}

// The unit vector (−dy, dx), a quarter turn from from→to: from (0, 0) to (2, 0) gives (0, 1).
// Coincident points give the zero vector, so BuildMesh then puts both offset vertices on the point
// itself.
RoutePoint LeftNormal(const RoutePoint& from, const RoutePoint& to)
{
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0f))
    return RoutePoint{0.0f, 0.0f};
  return RoutePoint{-dy / length, dx / length};
}

/// The intersection of the line through a1, a2 with the line through b1, b2 (a1 when parallel).
RoutePoint Intersect(const RoutePoint& a1, const RoutePoint& a2, const RoutePoint& b1, const RoutePoint& b2)
{
  const float rx = a2.x - a1.x, ry = a2.y - a1.y;
  const float sx = b2.x - b1.x, sy = b2.y - b1.y;
  const float denominator = rx * sy - ry * sx;
  if (denominator == 0.0f)
    return a2;
  // u is the parameter along a1→a2, cross(b1 − a1, s) / cross(r, s): for a from (0, 0) to (1, 0)
  // and b from (2, −1) to (2, 1), the denominator is 2, u is 2 and the result is (2, 0).
  const float u = ((b1.x - a1.x) * sy - (b1.y - a1.y) * sx) / denominator;
  return RoutePoint{a1.x + u * rx, a1.y + u * ry};
}
} // namespace

void RouteSegment::SetStart(float startT)
{
  // A value that would not stay below t2 is dropped, besides the assertion, and t keeps its old
  // value, so a segment never gets zero or negative extent.
  startT = Clamp01(startT);
  F_ASSERT(startT < this->t2);
  if (startT < this->t2)
    this->t = startT;
}

void RouteSegment::SetEnd(float endT)
{
  endT = Clamp01(endT);
  F_ASSERT(endT > this->t);
  if (endT > this->t)
    this->t2 = endT;
}

RouteNode* RouteSegment::StartNode() const
{
  // A backwards segment starts at its path's last node.
  return this->forward ? this->path->First() : this->path->Last();
}

RouteNode* RouteSegment::EndNode() const
{
  return this->forward ? this->path->Last() : this->path->First();
}

const F::String& RouteSegment::RoadName() const
{
  F_ASSERT(this->path);
  // The static empty string lets the returned reference outlive the call when path is null.
  static const F::String none;
  return this->path != nullptr ? this->path->name : none;
}

Route::NodeIterator::NodeIterator(const Route& route) : route(&route) {}

Route::NodeIterator::NodeIterator(const Route& route, float dist) : route(&route)
{
  const float length = route.Length(true);
  F_ASSERT(std::fabs(dist) <= length);
  // On an empty route segment stays 0, which IsValid rejects.
  if (route.IsEmpty())
    return;
  if (dist >= length)
  {
    this->segment = route.data.Size() - 1;
    this->entry = this->EntryCount() - 1;
  }
  else if (dist > 0.0f)
  {
    // Steps forward while the remainder covers the next entry's gap. With gaps 0, 3, 4 and dist 5:
    // the second entry's 3 fits, leaving 2, and the third's 4 does not, so the walk stops at the
    // second entry. A dist of 0 stays at the first entry.
    float remaining = dist;
    for (;;)
    {
      NodeIterator next = *this;
      next.Next();
      if (!next.IsValid() || remaining < next.DistPrev())
        break;
      remaining -= next.DistPrev();
      *this = next;
    }
  }
  else if (dist < 0.0f)
  {
    this->segment = route.data.Size() - 1;
    this->entry = this->EntryCount() - 1;
    // Counts back from the last entry, stopping at the first entry whose own gap exceeds the
    // remainder; with gaps 0, 3, 4 and dist −5 that is the middle entry. Reaching the route's
    // start keeps the first entry.
    float remaining = -dist;
    while (remaining >= this->DistPrev())
    {
      NodeIterator previous = *this;
      remaining -= this->DistPrev();
      previous.Prev();
      if (!previous.IsValid())
        break;
      *this = previous;
    }
  }
}

int Route::NodeIterator::EntryCount() const
{
  // Reads the current segment, so it needs a valid iterator.
  return static_cast<int>(this->route->data[this->segment]->path->nodes.size());
}

const PathNode& Route::NodeIterator::Entry() const
{
  const RouteSegment& s = *this->route->data[this->segment];
  const int count = static_cast<int>(s.path->nodes.size());
  // Backwards segments read their path from the end, so entry 0 of such a segment is the path's
  // last node.
  return s.path->nodes[s.forward ? this->entry : count - 1 - this->entry];
}

RouteNode* Route::NodeIterator::Node() const
{
  return this->Entry().node;
}

float Route::NodeIterator::DistPrev() const
{
  // Swapping distPrev and distNext for backwards segments keeps this the gap to the entry before
  // in travel order. A segment's first entry gives 0, as Measure zeroes the outer gaps of a path.
  return this->route->data[this->segment]->forward ? this->Entry().distPrev : this->Entry().distNext;
}

float Route::NodeIterator::DistNext() const
{
  return this->route->data[this->segment]->forward ? this->Entry().distNext : this->Entry().distPrev;
}

void Route::NodeIterator::Next()
{
  // The node shared by two segments is visited twice, as the last entry of one and the first of
  // the next, with a gap of 0 between the visits.
  if (++this->entry >= this->EntryCount())
  {
    this->entry = 0;
    ++this->segment;
  }
}

void Route::NodeIterator::Prev()
{
  if (--this->entry < 0)
  {
    --this->segment;
    // Entry becomes 0 when segment drops to −1, so EntryCount is never read for a segment that
    // does not exist.
    this->entry = this->IsValid() ? this->EntryCount() - 1 : 0;
  }
}

void Route::Append(const F::Ptr<RouteSegment>& segment)
{
  this->data.Append(segment);
  // The outline is rebuilt at the next Draw.
  this->dirty = true;
}

void Route::Prepend(const F::Ptr<RouteSegment>& segment)
{
  this->data.Insert(this->data.begin(), segment);
  this->dirty = true;
}

float Route::Length(bool full) const
{
  float length = 0.0f;
  for (const F::Ptr<RouteSegment>& segment : this->data)
    length += segment->PathLength();
  if (!full && !this->data.IsEmpty())
  {
    const RouteSegment& first = *this->data.Front();
    const RouteSegment& last = *this->data.Back();
    // Removes the untravelled head of the first path and tail of the last: paths of 10 and 20 with
    // first.t 0.5 and last.t2 0.75 give 30 − 5 − 5 = 20. With one segment both parts come off the
    // same path.
    length -= first.t * first.PathLength() + (1.0f - last.t2) * last.PathLength();
  }
  return length;
}

float Route::LengthKm() const
{
  return this->Length(false) * MapScale::GeoOverPixel();
}

RouteNode* Route::StartNode() const
{
  return this->data.IsEmpty() ? nullptr : this->data.Front()->StartNode();
}

RouteNode* Route::EndNode() const
{
  return this->data.IsEmpty() ? nullptr : this->data.Back()->EndNode();
}

F::Ptr<RouteSegment> Route::SegmentAt(float t, float* localT) const
{
  F_ASSERT(t >= 0.0f && t <= 1.0f);
  t = Clamp01(t);
  if (this->data.IsEmpty())
    return F::Ptr<RouteSegment>();
  // Within one metre of a segment's end the vehicle counts as there.
  const float epsilon = MapScale::PixelOverGeo() * 0.001f;
  const RouteSegment& first = *this->data.Front();
  const RouteSegment& last = *this->data.Back();
  // d is a distance along the full paths from the route's start, so a trimmed route first skips
  // the untravelled head of its first path.
  float d = (first.t > 0.0f || last.t2 < 1.0f) ? first.t * first.PathLength() + t * this->Length(false)
                                               : t * this->Length(true);
  for (const F::Ptr<RouteSegment>& segment : this->data)
  {
    const float length = segment->PathLength();
    // The first segment that covers d is chosen, and landing within epsilon of its end counts as
    // its end. Untrimmed paths of 10 and 20 with t 0.5 give d 15, which passes the first path and
    // lands 5 into the second, so localT is 0.25. localT is along the whole path, not along t ..
    // t2.
    if (length > d || std::fabs(d - length) < epsilon)
    {
      if (localT != nullptr)
        *localT = std::fabs(d - length) < epsilon ? 1.0f : (length > 0.0f ? Clamp01(d / length) : 0.0f);
      return segment;
    }
    d -= length;
  }
  return F::Ptr<RouteSegment>();
}

RoutePoint Route::PointAt(float t) const
{
  F_ASSERT(!this->data.IsEmpty());
  F_ASSERT(t >= 0.0f && t <= 1.0f);
  if (this->data.IsEmpty())
    return RoutePoint{};
  t = Clamp01(t);
  const RouteSegment& first = *this->data.Front();
  const RouteSegment& last = *this->data.Back();
  // Exact ends use the node coordinates directly, unless the route is trimmed at that end.
  if (t == 0.0f && first.t == 0.0f)
    return RoutePoint{first.StartNode()->x, first.StartNode()->y};
  if (t == 1.0f && last.t2 == 1.0f)
    return RoutePoint{last.EndNode()->x, last.EndNode()->y};
  const float target = first.t * first.PathLength() + t * this->Length(false);
  float sum = 0.0f;
  const RouteNode* previous = nullptr;
  for (NodeIterator it(*this); it.IsValid(); it.Next())
  {
    const float step = it.DistPrev();
    if (sum + step >= target)
    {
      // The first entry has no previous node, and a gap of 0 repeats a node, so both cases return
      // the node itself instead of dividing by the step.
      if (previous == nullptr || !(step > 0.0f))
        return RoutePoint{it.Node()->x, it.Node()->y};
      const float f = (target - sum) / step;
      return RoutePoint{previous->x + (it.Node()->x - previous->x) * f, previous->y + (it.Node()->y - previous->y) * f};
    }
    sum += step;
    previous = it.Node();
  }
  // Reached when rounding leaves target beyond the summed gaps.
  return RoutePoint{last.EndNode()->x, last.EndNode()->y};
}

MapPosition Route::PositionAt(float t) const
{
  F_ASSERT(t >= 0.0f && t <= 1.0f);
  if (this->data.IsEmpty())
    return MapPosition();
  float local = 0.0f;
  const F::Ptr<RouteSegment> segment = this->SegmentAt(Clamp01(t), &local);
  F_ASSERT(segment.IsValid());
  if (!segment.IsValid())
    return MapPosition();
  // A local fraction of 0 or 1 names a node; between them the position lies between the segment's
  // start and end nodes.
  if (local == 0.0f)
    return MapPosition(segment->StartNode()->id);
  if (local == 1.0f)
    return MapPosition(segment->EndNode()->id);
  return MapPosition(segment->StartNode()->id, segment->EndNode()->id, local);
}

F::Array<RoutePoint> Route::Polyline(float startT, float endT) const
{
  F_ASSERT(startT <= endT);
  startT = Clamp01(startT);
  endT = Clamp01(endT);
  F::Array<RoutePoint> points;
  if (this->data.IsEmpty())
    return points;
  const float travelled = this->Length(false);
  const float s0 = this->data.Front()->t * this->data.Front()->PathLength();
  // start and end are distances along the full paths, matching the sums of DistPrev in the walks
  // below.
  const float start = s0 + startT * travelled;
  const float end = start + (endT - startT) * travelled;

  NodeIterator it(*this);
  float m = 0.0f;
  const RouteNode* previous = nullptr;
  if (start > 0.0f)
  {
    for (; it.IsValid(); it.Next())
    {
      const float step = it.DistPrev();
      // The walk skips the first entry and any gap of 0, as neither has a segment to interpolate
      // along.
      if (m + step >= start && previous != nullptr && step > 0.0f)
      {
        const float f = (start - m) / step;
        points.Append(ToView(previous->x + (it.Node()->x - previous->x) * f, previous->y + (it.Node()->y - previous->y) * f));
        break;
      }
      m += step;
      previous = it.Node();
    }
  }
  else
  {
    // A start at 0 takes the first node as it is and continues from the next entry.
    points.Append(ToView(it.Node()));
    it.Next();
  }
  // The walk goes on from the entry at which the start was interpolated, m being the distance
  // before it.
  if (points.IsEmpty())
    return points;
  for (; it.IsValid(); it.Next())
  {
    const float step = it.DistPrev();
    m += step;
    const RoutePoint here = ToView(it.Node());
    // Past the end the last point is cut short: with a step of 4, m at 10 and end at 9, keep is
    // 0.75 of the way from the last kept point towards here.
    if (m > end)
    {
      F_ASSERT_MSG(step > 0.0f, "a route's nodes are apart");
      const RoutePoint& lastPoint = points.Back();
      const float keep = step > 0.0f ? 1.0f - (m - end) / step : 0.0f;
      const RoutePoint cut{lastPoint.x + (here.x - lastPoint.x) * keep, lastPoint.y + (here.y - lastPoint.y) * keep};
      if (points.Size() >= 2 && Collinear(points[points.Size() - 2], points.Back(), cut))
        points[points.Size() - 1] = cut;
      else
        points.Append(cut);
      break;
    }
    const RoutePoint& lastPoint = points.Back();
    // Junction nodes, which the walk visits twice, are dropped here.
    if (std::fabs(here.x - lastPoint.x) <= 0.000001f && std::fabs(here.y - lastPoint.y) <= 0.000001f)
      continue;
    // A point in line with the last two replaces the last one, so (0, 0), (1, 0), (2, 0) keeps
    // only (0, 0) and (2, 0).
    if (points.Size() >= 2 && Collinear(points[points.Size() - 2], lastPoint, here))
      points[points.Size() - 1] = here;
    else
      points.Append(here);
  }
  return points;
}

void Route::SetWidth(float n)
{
  F_ASSERT(n > 0.0f);
  // A width that is unchanged or not positive leaves the mesh as it is.
  if (n > 0.0f && n != this->width)
  {
    this->width = n;
    this->dirty = true;
  }
}

void Route::SetColour(uint32_t argb)
{
  // Built vertices are recoloured in place without a rebuild; EmitVertex uses the new colour for
  // later builds.
  this->colour = argb;
  for (int i = 0; i < this->vertexCount; ++i)
    this->vertices[i].colour = argb;
}

void Route::EmitVertex(float x, float y)
{
  F_ASSERT(this->vertexCount < this->allocCount);
  // Vertices past the allocation are dropped. The indices are simply 0 .. vertexCount − 1.
  if (this->vertexCount >= this->allocCount)
    return;
  RouteVertex& vertex = this->vertices[this->vertexCount];
  vertex = RouteVertex{};
  vertex.x = x;
  vertex.y = y;
  vertex.colour = this->colour;
  this->indices[this->vertexCount] = static_cast<uint16_t>(this->vertexCount);
  ++this->vertexCount;
}

void Route::BuildMesh(const F::Array<RoutePoint>& points)
{
  this->vertexCount = 0;
  const int n = points.Size();
  if (n < 2)
    return;
  // The loop emits at most 2 + 4(n − 2) + 2 = 4n − 4 vertices: two at each end, and up to four at
  // each inner point. The buffers only grow.
  const int needed = 4 * n - 3;
  if (this->allocCount < needed)
  {
    this->vertices.assign(needed, RouteVertex{});
    this->indices.assign(needed, 0);
    this->allocCount = needed;
  }
  const float h = this->width * 0.5f;
  RoutePoint normal = LeftNormal(points[0], points[1]);
  this->EmitVertex(points[0].x + h * normal.x, points[0].y + h * normal.y);
  this->EmitVertex(points[0].x - h * normal.x, points[0].y - h * normal.y);
  // side tracks the strip's alternation between the two edges of the outline.
  float side = 1.0f;
  for (int i = 1; i + 1 < n; ++i)
  {
    const RoutePoint& a = points[i - 1];
    const RoutePoint& p = points[i];
    const RoutePoint& b = points[i + 1];
    RoutePoint n1 = LeftNormal(a, p);
    RoutePoint n2 = LeftNormal(p, b);
    RoutePoint o1{h * n1.x, h * n1.y};
    RoutePoint o2{h * n2.x, h * n2.y};
    // This equals Cross(a, p, b). Polyline removes collinear inner points, so its zero case does
    // not reach this code from Draw.
    const float turn = (b.y - a.y) * (p.x - a.x) - (p.y - a.y) * (b.x - a.x);
    F_ASSERT_MSG(turn != 0.0f, "a corner of the route bends");
    // Both offsets point to the outside of the turn.
    if (turn > 0.0f)
    {
      o1 = RoutePoint{-o1.x, -o1.y};
      o2 = RoutePoint{-o2.x, -o2.y};
    }
    const float sigma = turn < 0.0f ? -1.0f : 1.0f;
    // When the turn's side matches the alternation, an extra vertex at the middle of the incoming
    // edge, offset inwards, flips the parity. The three corner vertices then take two outer places
    // around one inner one.
    if (sigma == side)
    {
      this->EmitVertex((a.x + p.x) * 0.5f - o1.x, (a.y + p.y) * 0.5f - o1.y);
      side = -side;
    }
    const RoutePoint x = Intersect(RoutePoint{a.x + o1.x, a.y + o1.y}, RoutePoint{p.x + o1.x, p.y + o1.y},
                                   RoutePoint{p.x + o2.x, p.y + o2.y}, RoutePoint{b.x + o2.x, b.y + o2.y});
    this->EmitVertex(p.x + o1.x, p.y + o1.y);
    // Mirroring the outer corner point x through p gives the inner corner, where the two inner
    // offset lines meet.
    this->EmitVertex(2.0f * p.x - x.x, 2.0f * p.y - x.y);
    this->EmitVertex(p.x + o2.x, p.y + o2.y);
    side = -side;
  }
  const RoutePoint& q = points[n - 1];
  normal = LeftNormal(points[n - 2], q);
  // side chooses which edge the closing pair starts on, so the strip's last triangle stays on the
  // right sides.
  this->EmitVertex(q.x + side * h * normal.x, q.y + side * h * normal.y);
  this->EmitVertex(q.x - side * h * normal.x, q.y - side * h * normal.y);
}

void Route::Draw(RouteMeshSink& sink, float progress)
{
  if (this->data.IsEmpty())
    return;
  // The mesh always covers progress .. 1 and is rebuilt only when something changed.
  if (this->dirty || progress != this->drawnProgress)
  {
    this->drawnProgress = progress;
    this->dirty = false;
    this->BuildMesh(this->Polyline(progress, 1.0f));
  }
  // A strip of v vertices holds v − 2 triangles, so fewer than three vertices draw nothing.
  if (this->vertexCount > 2)
    sink.DrawTriangleStrip(this->vertices.data(), this->vertexCount, this->indices.data(), this->vertexCount - 2);
}
