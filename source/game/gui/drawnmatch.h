#pragma once
// DrawnMatch: matches what a frame draws, one by one in its order, with what the frame before
// drew, by key: what is new, what is gone, and whether two that both frames draw changed places
// (where they overlap, the other one is on top now), and what of it damaged the picture. The
// damage finders of the window and of the map build on it.
#include <cstddef>
#include <unordered_map>
#include <vector>

class DrawnMatch
{
public:
  /// What Next answers for a key the frame before did not draw.
  static constexpr std::size_t New = static_cast<std::size_t>(-1);

  /// Starts a frame against what the frame before drew, in its order, each with the key keyOf
  /// gives it.
  template <typename Items, typename KeyOf>
  void Start(const Items& before, KeyOf keyOf)
  {
    this->index.clear();
    this->reordered = false;
    this->previous = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
      if (!this->index.emplace(keyOf(before[i]), i).second)
        this->reordered = true;
    this->seen.assign(before.size(), 0);
  }
  /// Where the frame before drew the key drawn next, or New.
  std::size_t Next(const void* key)
  {
    const auto found = this->index.find(key);
    if (found == this->index.end())
      return New;
    const std::size_t at = found->second;
    if (this->seen[at] != 0 || at < this->previous)
      this->reordered = true;
    this->seen[at] = 1;
    this->previous = at;
    return at;
  }
  /// Compares a frame with the frame before, both in their drawing order, each item with the
  /// key keyOf gives it: what is new or gone is passed to damage, and what both frames draw is
  /// passed to it before and after where changed(before, now) says so. Reordered tells after it
  /// whether the order changed.
  template <typename Items, typename KeyOf, typename Changed, typename Damage>
  void Compare(const Items& before, const Items& now, KeyOf keyOf, Changed changed, Damage damage)
  {
    this->Start(before, keyOf);
    for (const auto& item : now)
    {
      const std::size_t at = this->Next(keyOf(item));
      if (at == New)
        damage(item);
      else if (changed(before[at], item))
      {
        damage(before[at]);
        damage(item);
      }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
      if (!this->Seen(i))
        damage(before[i]);
  }
  /// Something was drawn twice, or two in another order than before.
  bool Reordered() const { return this->reordered; }
  /// What the frame before drew at that place was drawn again.
  bool Seen(std::size_t at) const { return this->seen[at] != 0; }

private:
  std::unordered_map<const void*, std::size_t> index;
  std::vector<char> seen;
  std::size_t previous = 0;
  bool reordered = false;
};
