#pragma once
// TimedIdList<IdT>: a time-sorted list of bindings of one id (Id1) or two ids (Id2) to date
// ranges that never overlap, with its text form of hour codes and ids ('100;7;150;0;').
//
// The text is read from savegames: a malformed one (a group cut short, a binding whose start
// does not come after the one before, an hour code that no date of the game has) loses the
// bad bindings with a warning instead of stopping the game.
#include "framework/core/debug.h"
#include "framework/time/datetimerange.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/datautil.h"
#include "game/db/idlist.h"
#include "game/db/idtext.h"

#include <type_traits>

/// Bindings of one id.
struct Id1
{
  static constexpr int NumIds = 1;
};
/// Bindings of a pair of ids (the second only with a first).
struct Id2
{
  static constexpr int NumIds = 2;
};

namespace TimedIdText
{
/// True when the hour code decodes to a date that the codec can write again.
bool IsWritableHourCode(int code);
/// The warning for a binding dropped from a malformed text.
void WarnDropped(const char* what);
} // namespace TimedIdText

template<class IdT>
class TimedIdList
{
public:
  static constexpr int NumIds = IdT::NumIds;

  class Binding
  {
  public:
    /// No ids, the empty range.
    Binding() = default;
    /// One id (for Id2 the pair (id, -1)).
    Binding(int id, const F::DateTimeRange& range) : range(range)
    {
      this->ids[0] = id;
      this->CheckValid();
    }
    template<class T = IdT, std::enable_if_t<T::NumIds == 2, int> = 0>
    Binding(int id1, int id2, const F::DateTimeRange& range) : range(range)
    {
      this->ids[0] = id1;
      this->ids[1] = id2;
      this->CheckValid();
    }
    template<class T = IdT, std::enable_if_t<T::NumIds == 2, int> = 0>
    Binding(int id1, int id2, F::DateTime since, F::DateTime until) : Binding(id1, id2, F::DateTimeRange(since, until))
    {
    }
    template<class T = IdT, std::enable_if_t<T::NumIds == 2, int> = 0>
    Binding(const F::DateTimeRange& range, int id1, int id2) : Binding(id1, id2, range)
    {
    }

    /// A second id needs a first, and a binding with ids needs a time span.
    bool IsValid() const { return (ids[0] > -1 || ids[1] == -1) && (ids[0] == -1 || !range.IsEmpty()); }
    bool HasIds() const { return ids[0] > -1 || ids[1] > -1; }
    /// The number of ids that are not -1.
    int Count() const { return (ids[0] != -1 ? 1 : 0) + (ids[1] != -1 ? 1 : 0); }
    int Id(int index = 0) const
    {
      F_ASSERT(index >= 0 && index < NumIds);
      return (index >= 0 && index < NumIds) ? ids[index] : -1;
    }
    bool Contains(int id) const { return id == ids[0] || (NumIds == 2 && id == ids[1]); }
    /// The same id, or the same pair in either order.
    bool SameIds(const Binding& other) const
    {
      return (ids[0] == other.ids[0] && ids[1] == other.ids[1]) ||
             (ids[0] == other.ids[1] && ids[1] == other.ids[0]);
    }

    const F::DateTimeRange& Range() const { return range; }
    F::DateTime Since() const { return range.since; }
    F::DateTime Until() const { return range.until; }
    void SetRange(const F::DateTimeRange& newRange)
    {
      this->range = newRange;
      this->CheckValid();
    }
    /// The same ids over another range.
    Binding WithRange(const F::DateTimeRange& newRange) const
    {
      Binding binding(*this);
      binding.SetRange(newRange);
      return binding;
    }

    /// Appends the group of the binding: its start's hour code, then each id or 0 for -1.
    void AppendTo(F::Array<int>& data) const
    {
      if (range.IsEmpty())
        return;
      data.Append(DataUtil::DateTimeToHours(range.since));
      for (int k = 0; k < NumIds; ++k)
        data.Append(ids[k] > -1 ? ids[k] : 0);
    }

    /// Debug text: '7 Mar05-07', or '3;x Mar05-07' for a pair.
    F::String ToString() const
    {
      F::String text = IdText(ids[0]);
      if (NumIds == 2)
        text += ";" + IdText(ids[1]);
      return text + " " + DataUtil::DateRangeDebugText(range);
    }

    /// The standalone text 'id1;id2;since;until;'; empty for an empty range.
    template<class T = IdT, std::enable_if_t<T::NumIds == 2, int> = 0>
    F::String Encode() const
    {
      if (range.IsEmpty())
        return F::String();
      return DataUtil::EncodeIdTuple(ids[0] > -1 ? ids[0] : 0, ids[1] > -1 ? ids[1] : 0,
                                     DataUtil::DateTimeToHours(range.since), DataUtil::DateTimeToHours(range.until));
    }

    /// Reads a standalone text; the empty text and a malformed one (with a warning) give the
    /// binding without ids and with the empty range.
    template<class T = IdT, std::enable_if_t<T::NumIds == 2, int> = 0>
    static Binding Decode(const F::String& text)
    {
      if (text.IsEmpty())
        return Binding();
      IdList<4> data;
      if (data.Decode(text) < 0)
        return Binding();
      if (data.Size() != 4 || data[2] >= data[3] || !TimedIdText::IsWritableHourCode(data[2]) ||
          !TimedIdText::IsWritableHourCode(data[3]))
      {
        TimedIdText::WarnDropped("binding text");
        return Binding();
      }
      Binding binding;
      binding.ids[0] = data[0] > 0 ? data[0] : -1;
      binding.ids[1] = data[1] > 0 ? data[1] : -1;
      binding.range = F::DateTimeRange(DataUtil::HoursToDateTime(data[2]), DataUtil::HoursToDateTime(data[3]));
      // Two codes past the last date both read as MaxValue: the range is empty then.
      if (!binding.IsValid() || binding.range.IsEmpty())
      {
        TimedIdText::WarnDropped("binding text");
        return Binding();
      }
      return binding;
    }

    bool operator==(const Binding& other) const
    {
      return ids[0] == other.ids[0] && ids[1] == other.ids[1] && range == other.range;
    }
    bool operator!=(const Binding& other) const { return !(*this == other); }

  private:
    friend class TimedIdList;

    static F::String IdText(int id) { return id == -1 ? F::String("x") : F::String::FromFormat("%d", id); }

    void CheckValid() const
    {
      if constexpr (NumIds == 1)
      {
        const int id = ids[0];
        F_ASSERT((id == -1) || !range.IsEmpty());
      }
      else
      {
        const int id1 = ids[0];
        const int id2 = ids[1];
        F_ASSERT(((id1 > -1) || (id2 == -1)) && ((id1 == -1) || !range.IsEmpty()));
      }
    }

    int ids[2] = {-1, -1};
    F::DateTimeRange range;
  };

  /// Where a date lies: in binding `index` (hit), or in the gap after binding `index` (-1:
  /// before the first binding).
  struct Position
  {
    int index;
    bool hit;
  };

  TimedIdList() = default;

  /// Reads a timed list text.
  static TimedIdList Decode(const F::String& text) { return FromData(DataUtil::DecodeIdArray(text)); }

  /// Builds the list from decoded groups of an hour code and NumIds ids; gap groups are dropped.
  static TimedIdList FromData(const F::Array<int>& data)
  {
    constexpr int groupSize = NumIds + 1;
    int usable = data.Size();
    if (usable % groupSize != 0)
    {
      TimedIdText::WarnDropped("incomplete group");
      usable -= usable % groupSize;
    }
    TimedIdList list;
    for (int g = 0; g < usable; g += groupSize)
    {
      const Binding binding = DecodeBinding(data, g, usable);
      if (!binding.HasIds())
        continue;
      if (!list.bindings.IsEmpty() && binding.Since() < list.bindings.Back().Until())
      {
        TimedIdText::WarnDropped("overlapping binding");
        continue;
      }
      list.bindings.Append(binding);
    }
    return list;
  }

  /// The group at index g of the data (of `size` numbers): it lasts until the next group's start.
  static Binding DecodeBinding(const F::Array<int>& data, int g, int size)
  {
    const int startCode = data[g];
    const int endCode = g + NumIds + 1 < size ? data[g + NumIds + 1] : DataUtil::DateTimeMaxVal;
    Binding binding;
    for (int k = 0; k < NumIds; ++k)
      binding.ids[k] = data[g + 1 + k] > 0 ? data[g + 1 + k] : -1;
    if (!binding.HasIds())
      return Binding();
    if (!TimedIdText::IsWritableHourCode(startCode) || !TimedIdText::IsWritableHourCode(endCode))
    {
      TimedIdText::WarnDropped("hour code out of range");
      return Binding();
    }
    binding.range = F::DateTimeRange(DataUtil::HoursToDateTime(startCode), DataUtil::HoursToDateTime(endCode));
    if (!binding.IsValid())
    {
      TimedIdText::WarnDropped("binding without a time span");
      return Binding();
    }
    return binding;
  }

  /// The timed list text: each binding's group, and a gap group where a binding ends before the
  /// next one starts or before MaxValue.
  F::String Encode() const
  {
    const int size = this->bindings.Size();
    F::Array<int> data((NumIds + 1) * (size + 1));
    for (int i = 0; i < size; ++i)
    {
      const Binding& binding = this->bindings[i];
      binding.AppendTo(data);
      const bool last = i + 1 == size;
      if ((last && binding.Until() < F::DateTime::MaxValue) || (!last && binding.Until() != this->bindings[i + 1].Since()))
      {
        data.Append(DataUtil::DateTimeToHours(binding.Until()));
        for (int k = 0; k < NumIds; ++k)
          data.Append(0);
      }
    }
    return DataUtil::EncodeIdArray(data);
  }

  int Size() const { return this->bindings.Size(); }
  bool IsEmpty() const { return this->bindings.IsEmpty(); }
  const Binding& operator[](int index) const { return this->bindings[index]; }
  const F::Array<Binding>& Bindings() const { return this->bindings; }

  Position FindIndex(F::DateTime date) const
  {
    const int size = this->bindings.Size();
    for (int i = 0; i < size; ++i)
    {
      const Binding& binding = this->bindings[i];
      if (binding.Range().Includes(date))
        return Position{i, true};
      if (date < binding.Since())
        return Position{i - 1, false};
    }
    return Position{size, false};
  }

  /// The binding at a hit, else the gap (no ids) around the position.
  Binding EntryOrGap(Position position) const
  {
    if (position.hit)
      return this->bindings[position.index];
    const int size = this->bindings.Size();
    if (size == 0)
      return Binding(-1, F::DateTimeRange::All);
    if (position.index >= size)
      return Binding(-1, F::DateTimeRange(this->bindings.Back().Until(), F::DateTime::MaxValue));
    if (position.index < 0)
      return Binding(-1, F::DateTimeRange(F::DateTime::MinValue, this->bindings.Front().Since()));
    return Binding(-1, F::DateTimeRange(this->bindings[position.index].Until(), this->bindings[position.index + 1].Since()));
  }

  /// The binding valid at the date, or the gap around it.
  Binding At(F::DateTime date) const { return this->EntryOrGap(this->FindIndex(date)); }

  /// The entry after the one at the date: the following gap or binding; no ids and the empty
  /// range when nothing follows.
  Binding Next(F::DateTime date) const
  {
    const Position position = this->FindIndex(date);
    const int next = position.index + 1;
    const int size = this->bindings.Size();
    if (!position.hit)
      return next < size ? this->bindings[next] : Binding();
    const F::DateTime end = this->bindings[position.index].Until();
    if (next < size && this->bindings[next].Since() == end)
      return this->bindings[next];
    if (end == F::DateTime::MaxValue)
      return Binding();
    return Binding(-1, F::DateTimeRange(end, next < size ? this->bindings[next].Since() : F::DateTime::MaxValue));
  }

  /// Enters a binding so that its range carries its ids; a binding without ids clears its range.
  /// With `redundant` false, bindings of the same ids that overlap or touch it are fused with it.
  template<class T = IdT, std::enable_if_t<T::NumIds == 2, int> = 0>
  void AddBinding(const Binding& binding, bool redundant)
  {
    this->Enter(binding, redundant);
  }
  /// Enters a binding; bindings of the same id are cut like any other, never fused.
  template<class T = IdT, std::enable_if_t<T::NumIds == 1, int> = 0>
  void AddBinding(const Binding& binding)
  {
    this->Enter(binding, true);
  }

  /// Forgets the bindings that ended by the date; a first binding that started before it then
  /// starts at the midnight of the date's day.
  void DropBefore(F::DateTime date)
  {
    while (!this->bindings.IsEmpty() && this->bindings.Front().Until() <= date)
      this->bindings.EraseIndex(0);
    if (!this->bindings.IsEmpty() && this->bindings.Front().Since() < date)
    {
      Binding& first = this->bindings.Front();
      first.SetRange(F::DateTimeRange(date.Date(), first.Until()));
    }
  }

private:
  void Enter(const Binding& binding, bool redundant);

  F::Array<Binding> bindings;
};

template<class IdT>
void TimedIdList<IdT>::Enter(const Binding& binding, bool redundant)
{
  F_ASSERT(binding.IsValid());
  if (binding.Range().IsEmpty())
    return;
  const bool hasIds = binding.HasIds();
  F::DateTimeRange range = binding.Range();

  int p = 0;
  while (p < this->bindings.Size() && this->bindings[p].Until() < range.since)
    p++;

  for (;;)
  {
    if (p >= this->bindings.Size() || this->bindings[p].Since() > range.until)
      break;
    if (range.IsEmpty())
      return;

    // The run of bindings that the new one swallows: those inside its range, and with fusing
    // those of the same ids that overlap or touch it.
    int q = p;
    for (; q < this->bindings.Size(); ++q)
    {
      const Binding& it = this->bindings[q];
      const F::DateTimeRange& r = it.Range();
      const bool inside = !r.IsEmpty() && r.since >= range.since && r.until <= range.until;
      const bool fuses = !redundant && binding.SameIds(it) && !r.IsEmpty() &&
                         ((r.since <= range.since && range.since <= r.until) ||
                          (r.since <= range.until && range.until <= r.until));
      if (!inside && !fuses)
        break;
      range = range.Union(r);
    }
    if (q > p)
    {
      F::DateTime cut = range.until;
      if (q < this->bindings.Size() && this->bindings[q].Since() <= range.until)
        cut = this->bindings[q].Since();
      int removeFrom = p;
      if (hasIds)
      {
        Binding kept(binding);
        kept.range = F::DateTimeRange(range.since, cut);
        this->bindings[p] = kept;
        removeFrom = p + 1;
      }
      range = F::DateTimeRange(cut, range.until);
      this->bindings.EraseRange(this->bindings.begin() + removeFrom, this->bindings.begin() + q);
      p = removeFrom;
      continue;
    }

    // The binding at p touches or overlaps the range without being swallowed.
    const Binding it = this->bindings[p];
    F_ASSERT(redundant || !binding.SameIds(it));
    F_ASSERT(it.Since() <= range.until && range.since <= it.Until());
    if (it.Since() < range.since && range.until < it.Until())
    {
      this->bindings[p] = it.WithRange(F::DateTimeRange(it.Since(), range.since));
      int at = p + 1;
      if (hasIds)
      {
        Binding entered(binding);
        entered.range = range;
        this->bindings.Insert(this->bindings.begin() + at++, entered);
      }
      this->bindings.Insert(this->bindings.begin() + at, it.WithRange(F::DateTimeRange(range.until, it.Until())));
      return;
    }
    const F::DateTimeRange rest = it.Range().Subtract(range);
    if (rest != it.Range())
      this->bindings[p] = it.WithRange(rest);
    if (rest.since == range.until)
      break;
    p++;
  }

  if (range.IsEmpty() || !hasIds)
    return;
  if (!redundant && p > 0 && this->bindings[p - 1].Until() == range.since && this->bindings[p - 1].SameIds(binding))
  {
    Binding extended(binding);
    extended.range = F::DateTimeRange(this->bindings[p - 1].Since(), range.until);
    this->bindings[p - 1] = extended;
    return;
  }
  Binding entered(binding);
  entered.range = range;
  this->bindings.Insert(this->bindings.begin() + p, entered);
}
