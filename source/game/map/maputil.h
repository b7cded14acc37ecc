#pragma once
// Places on the road network (MapPosition) and the stops of a tour (MapStop, StopList), with the
// compact id texts in which the game database stores them, and the city directory through
// which the road network and the position texts reach the cities of the open game.
#include "framework/core/debug.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

#include <cstdint>

/// A map pixel, or a point in the map view's coordinates.
struct RoutePoint
{
  float x = 0.0f;
  float y = 0.0f;
};

/// The cities of the open game as the road network and the position texts need them. The game
/// map is the one in the game; tests give small tables of their own.
class CityDirectory
{
public:
  virtual ~CityDirectory() = default;
  /// Cities have the ids 1 .. NumCities().
  virtual int NumCities() const = 0;
  virtual F::String CityName(int cityId) const = 0;
  /// The city's map pixel (PosX, PosY).
  virtual RoutePoint CityPosition(int cityId) const = 0;
  /// The id of the first city of that exact name, -1 when none.
  virtual int CityByName(const F::String& name) const = 0;

  /// The directory that position texts name cities from; null while no map is open.
  static const CityDirectory* Current();
  static void SetCurrent(const CityDirectory* directory);
};

/// A road node, a point between two nodes, or the invalid position (-1, -1, 0).
class MapPosition
{
public:
  MapPosition() = default;
  /// A node, or the invalid position for -1.
  explicit MapPosition(int id) : node1(id)
  {
    F_ASSERT(id > 0 || id == -1);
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

  /// "invalid", a node text, or "node1|node2|t" (t with two decimals); cities by name, other
  /// nodes as "node(id)".
  F::String ToString() const;
  /// The RoutePos text: empty when invalid, "n;" at a node end, else "a;b;T;" with T = t * 1e6.
  F::String Encode() const;
  /// Reads a RoutePos text; anything but one or three numbers gives the invalid position.
  static MapPosition Decode(const F::String& text);
  /// The text of one node id as ToString writes it.
  static F::String NodeText(int id);
  /// The node this position stands on (node1 at t 0, node2 at t 1), or -1 between nodes.
  int NodeId() const;
  /// True at a city's node (no second node, no non-city bit).
  bool IsCity() const;
  /// hash_combine over node1, node2 and the bits of t, starting at 0.
  uint32_t Hash() const;

  int node1 = -1;
  int node2 = -1;
  float t = 0.0f;
};

/// Boost's hash_combine on unsigned 32 bits.
inline uint32_t HashCombine(uint32_t h, uint32_t v)
{
  return h ^ (v + 0x9E3779B9u + (h << 6) + (h >> 2));
}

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

  /// A valid position with Start, End or Unknown and no id, or Pickup or Delivery with an id.
  bool IsWellFormed() const;
  uint32_t Hash() const;

  MapPosition pos;
  StopType::Code type = StopType::Unknown;
  int id = -1;
};

/// The stops of a tour in visiting order.
class StopList : public F::Array<MapStop>
{
public:
  /// Fractions are stored as t * 1000000; a stop is five numbers; the id text holds at most 128.
  static constexpr float FractionScale = 1000000.0f;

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

  /// Appends a well-formed stop unless it repeats a (type, id) or a Start or End; false with the
  /// assertion "isValid" when it is refused.
  bool Add(const MapPosition& pos, StopType::Code type, int id);
  /// The position of the stop that Find returns; invalid for Unknown or no match.
  MapPosition PositionOf(StopType::Code type, int id) const;
  MapPosition PickupPosition(int jobId) const { return this->PositionOf(StopType::Pickup, jobId); }
  MapPosition DeliveryPosition(int jobId) const { return this->PositionOf(StopType::Delivery, jobId); }
  int Count(StopType::Code type) const;
  /// Every Pickup has a Delivery of the same job somewhere in the list.
  bool DeliveriesPaired() const;
  F::Array<int> DeliveryJobIds() const;
  /// The positions in order, without a repeat of the position just before.
  F::Array<MapPosition> Positions() const;
  uint32_t Hash() const;

  /// The Route column text: five numbers a stop (node1, node2, T, type, id; negatives as 0).
  F::String Encode() const;
  /// Reads a Route column text; malformed groups are left out after an assertion.
  static StopList Decode(const F::String& text);
};
