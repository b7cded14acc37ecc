#pragma once
// Places on the road network (MapPosition) and the stops of a tour (MapStop, StopList).
#include "framework/core/debug.h"
#include "framework/util/array.h"

/// A road node, a point between two nodes, or the invalid position (-1, -1, 0).
class MapPosition
{
public:
  MapPosition() = default;
  /// A node, or the invalid position for -1.
  explicit MapPosition(int id) : node1(id)
  {
    F_ASSERT_MSG(id > 0 || id == -1, "id > 0 || id == -1");
  }
  /// The point at fraction t of the way from id1 to id2.
  MapPosition(int id1, int id2, float t) : node1(id1), node2(id2), t(t)
  {
    F_ASSERT_MSG((id1 > 0 && id2 > 0 && id1 != id2 && t >= 0.0f && t <= 1.0f) ||
                   (t == 0.0f && ((id1 > 0 && id2 == -1) || (id1 == -1 && id2 == -1))),
                 "(id1 > 0 && id2 > 0 && id1 != id2 && t >= 0.0f && t <= 1.0f) || "
                 "(t == 0.0f && ((id1 > 0 && id2 == -1) || (id1 == -1 && id2 == -1)))");
  }

  bool IsValid() const { return this->node1 != -1; }
  bool operator==(const MapPosition& other) const
  {
    return this->node1 == other.node1 && this->node2 == other.node2 && this->t == other.t;
  }
  bool operator!=(const MapPosition& other) const { return !(*this == other); }

  int node1 = -1;
  int node2 = -1;
  float t = 0.0f;
};

/// What happens at a stop.
class StopType
{
public:
  enum Code
  {
    Unknown = -1,
    Pickup = 1,
    Delivery = 2,
    Start = 3,
    End = 4
  };
};

/// One stop of a route: where, what, and for which job (-1 for Start, End and Unknown).
struct MapStop
{
  MapStop() = default;
  MapStop(const MapPosition& pos, StopType::Code type, int id) : pos(pos), type(type), id(id) {}

  MapPosition pos;
  StopType::Code type = StopType::Unknown;
  int id = -1;
};

/// The stops of a tour in visiting order.
class StopList : public F::Array<MapStop>
{
public:
  /// The index of the first stop of the type with the id (any id for -1); -1 when none.
  int Find(StopType::Code type, int id) const
  {
    for (int i = 0; i < this->Size(); ++i)
    {
      const MapStop& stop = (*this)[i];
      if (stop.type == type && (id == -1 || stop.id == id))
        return i;
    }
    return -1;
  }
};
