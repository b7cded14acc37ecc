// Map positions, stops and stop lists: their texts, id-text codecs, queries and hashes.
#include "game/map/maputil.h"

#include "framework/util/hashcode.h"
#include "game/db/idlist.h"
#include "game/db/idtext.h"

#include <cstring>

namespace
{
/// Node ids of non-city nodes carry this bit.
constexpr int NonCityBit = 0x10000;

// Shared by the position texts of the whole program; SetCurrent only points at the directory and
// never deletes it.
const CityDirectory* currentDirectory = nullptr;

uint32_t FloatBits(float value)
{
  uint32_t bits = 0;
  // memcpy reads the bit pattern of the float without breaking the aliasing rules.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

/// t * 1000000 truncated toward zero, as the id texts store fractions.
int ScaledFraction(float t)
{
  // 0.25 gives 250000.
  return static_cast<int>(t * StopList::FractionScale);
}

int NonNegative(int value)
{
  // Negative values, such as -1 for no node, are written as 0, which NodeFromText turns back into
  // -1.
  return value < 0 ? 0 : value;
}

/// 0 in an id text stands for "no node".
int NodeFromText(int value)
{
  return value == 0 ? -1 : value;
}
} // namespace

const CityDirectory* CityDirectory::Current()
{
  return currentDirectory;
}

void CityDirectory::SetCurrent(const CityDirectory* directory)
{
  currentDirectory = directory;
}

F::String MapPosition::NodeText(int id)
{
  if (id <= 0)
    return F::String("invalid");
  const CityDirectory* cities = CityDirectory::Current();
  // Ids above the directory's cities, and every id while no directory is set, are written as
  // node(id).
  if (cities != nullptr && id <= cities->NumCities())
    return cities->CityName(id);
  return F::String::FromFormat("node(%d)", id);
}

F::String MapPosition::ToString() const
{
  if (!this->IsValid())
    return F::String("invalid");
  F::String text = NodeText(this->node1);
  if (this->node2 != -1)
  {
    text.Append("|");
    text.Append(NodeText(this->node2));
    text.Append("|");
    text.Append(F::String::FromFormat("%.2f", static_cast<double>(this->t)));
  }
  return text;
}

F::String MapPosition::Encode() const
{
  F::String text;
  if (!this->IsValid())
    return text;
  // A position exactly on one of its nodes is written as that single node; (4, 9, 1.0) becomes
  // "9;".
  if (this->t == 0.0f)
  {
    const int id = NonNegative(this->node1);
    EncodeIds(text, &id, 1);
  }
  else if (this->t == 1.0f)
  {
    const int id = NonNegative(this->node2);
    EncodeIds(text, &id, 1);
  }
  else
  {
    // Otherwise three numbers are written: (4, 9, 0.5) gives "4;9;500000;".
    const int ids[3] = {NonNegative(this->node1), NonNegative(this->node2), NonNegative(ScaledFraction(this->t))};
    EncodeIds(text, ids, 3);
  }
  return text;
}

MapPosition MapPosition::Decode(const F::String& text)
{
  IdList<3> ids;
  const int count = ids.Decode(text);
  // A single 0 gives MapPosition(-1), the invalid position.
  if (count == 1)
    return MapPosition(NodeFromText(ids[0]));
  if (count == 3)
  {
    const int a = NodeFromText(ids[0]);
    const int b = NodeFromText(ids[1]);
    // The stored fraction is scaled back, so 500000 reads as 0.5; values above 1000000 are clamped
    // to 1.
    float t = static_cast<float>(ids[2]) * 0.000001f;
    if (t > 1.0f)
      t = 1.0f;
    // A text that breaks the position rule reads as the invalid position after the assertion.
    const bool valid = a > 0 && b > 0 && a != b;
    F_ASSERT_MSG(valid, "a map position names two different road nodes");
    return valid ? MapPosition(a, b, t) : MapPosition();
  }
  return MapPosition();
}

int MapPosition::NodeId() const
{
  // A single node, or t of 0, stands on node1.
  if (this->node2 == -1 || this->t == 0.0f)
    return this->node1;
  if (this->t == 1.0f)
    return this->node2;
  return -1;
}

bool MapPosition::IsCity() const
{
  return this->node1 > 0 && this->node2 == -1 && (this->node1 & NonCityBit) == 0;
}

uint32_t MapPosition::Hash() const
{
  uint32_t h = 0;
  h = HashCombine(h, static_cast<uint32_t>(this->node1));
  h = HashCombine(h, static_cast<uint32_t>(this->node2));
  h = HashCombine(h, FloatBits(this->t));
  return h;
}

bool MapStop::IsWellFormed() const
{
  // Pickup and Delivery need only an id of 0 or more; Add checks their position, not this test.
  return (this->pos.IsValid() && this->id == -1 &&
          (this->type == StopType::Start || this->type == StopType::End || this->type == StopType::Unknown)) ||
         (this->id > -1 && (this->type == StopType::Pickup || this->type == StopType::Delivery));
}

uint32_t MapStop::Hash() const
{
  const int32_t typeValue = this->type;
  uint32_t h = 0;
  h = HashCombine(h, static_cast<uint32_t>(this->pos.node1));
  h = HashCombine(h, static_cast<uint32_t>(this->pos.node2));
  h = HashCombine(h, FloatBits(this->pos.t));
  // The type is hashed through HashCode::Compute over its four bytes rather than combined
  // directly.
  h = HashCombine(h, F::HashCode::Compute(&typeValue, sizeof typeValue));
  h = HashCombine(h, static_cast<uint32_t>(this->id));
  return h;
}

bool StopList::Add(const MapPosition& pos, StopType::Code type, int id)
{
  const MapStop stop(pos, type, id);
  F_ASSERT_MSG(stop.IsWellFormed(), "a start, end or unknown stop has no job id, a pickup or delivery has one");
  bool isValid = pos.IsValid() && stop.IsWellFormed();
  // Start and End carry id -1, which Find treats as any id, so a second Start or End is refused;
  // Unknown stops may repeat.
  if (isValid && type != StopType::Unknown)
    isValid = this->Find(type, id) == -1;
  F_ASSERT(isValid);
  if (isValid)
    this->Append(stop);
  return isValid;
}

MapPosition StopList::PositionOf(StopType::Code type, int id) const
{
  if (type == StopType::Unknown)
    return MapPosition();
  const int index = this->Find(type, id);
  return index == -1 ? MapPosition() : (*this)[index].pos;
}

int StopList::Count(StopType::Code type) const
{
  int count = 0;
  for (const MapStop& stop : *this)
    count += stop.type == type ? 1 : 0;
  return count;
}

bool StopList::DeliveriesPaired() const
{
  // An empty list, or one without pickups, counts as paired.
  for (const MapStop& stop : *this)
    if (stop.type == StopType::Pickup && this->Find(StopType::Delivery, stop.id) == -1)
      return false;
  return true;
}

F::Array<int> StopList::DeliveryJobIds() const
{
  F::Array<int> ids;
  for (const MapStop& stop : *this)
    if (stop.type == StopType::Delivery)
      ids.Append(stop.id);
  return ids;
}

F::Array<MapPosition> StopList::Positions() const
{
  F::Array<MapPosition> positions;
  for (const MapStop& stop : *this)
    if (positions.IsEmpty() || positions.Back() != stop.pos)
      positions.Append(stop.pos);
  return positions;
}

uint32_t StopList::Hash() const
{
  uint32_t h = 0;
  // The combination depends on order, so the same stops in another order hash differently.
  for (const MapStop& stop : *this)
    h = HashCombine(h, stop.Hash());
  return h;
}

F::String StopList::Encode() const
{
  F::String text;
  for (const MapStop& stop : *this)
  {
    F_ASSERT(stop.pos.IsValid());
    const int numbers[5] = {NonNegative(stop.pos.node1), NonNegative(stop.pos.node2),
                            NonNegative(ScaledFraction(stop.pos.t)), NonNegative(stop.type), NonNegative(stop.id)};
    EncodeIds(text, numbers, 5);
  }
  return text;
}

StopList StopList::Decode(const F::String& text)
{
  StopList stops;
  const F::Array<int> numbers = DataUtil::DecodeIdArray(text);
  const int count = numbers.Size();
  F_ASSERT_MSG((count % 5) == 0, "a stop list text holds five numbers per stop");
  // A trailing group of fewer than five numbers is ignored after the assertion.
  for (int i = 0; i + 5 <= count; i += 5)
  {
    const int a = NodeFromText(numbers[i]);
    const int b = NodeFromText(numbers[i + 1]);
    float t = static_cast<float>(numbers[i + 2]) * 0.000001f;
    if (t > 1.0f)
      t = 1.0f;
    const int typeValue = numbers[i + 3];
    // Types above End fail this test and their stop is dropped; types below 1 read as Unknown.
    const bool knownType = typeValue < 1 || typeValue <= StopType::End;
    const StopType::Code type = typeValue < 1 || !knownType ? StopType::Unknown : static_cast<StopType::Code>(typeValue);
    // Ids below 1 read as no job.
    const int id = numbers[i + 4] < 1 ? -1 : numbers[i + 4];
    MapPosition pos;
    // Only a lone node at t of 0, or two different nodes, form a position; any other group stays
    // invalid and is left out.
    if (a > 0 && b == -1 && t == 0.0f)
      pos = MapPosition(a);
    else if (a > 0 && b > 0 && a != b)
      pos = MapPosition(a, b, t);
    F_ASSERT(pos.IsValid());
    if (pos.IsValid() && knownType)
      stops.Add(pos, type, id);
  }
  return stops;
}
