// What a frame damages against the frame before: new, gone and changed items, and their order.
#include "game/gui/drawnmatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// An item of a frame: what is drawn (the key), where, and how (a change counts up).
struct Item
{
  const int* key;
  int area;
  int version;
};

// Only the addresses of these four elements are used as keys, and each address is distinct, so no
// two items share a key.
const int keys[4] = {};
const Item a{&keys[0], 10, 0}, b{&keys[1], 20, 0}, c{&keys[2], 30, 0}, d{&keys[3], 40, 0};

// What one comparison reported: the area of each damaged item, in the order it was damaged, and
// whether the order of the items changed.
struct Outcome
{
  std::vector<int> damaged;
  bool reordered;
};

// Runs DrawnMatch::Compare over two frames. Items are matched by key, and an item counts as
// changed when its version or its area differs. The damage callback records the item's area, and
// Reordered() is read after Compare returns.
Outcome Compare(const std::vector<Item>& before, const std::vector<Item>& now)
{
  DrawnMatch match;
  Outcome outcome{{}, false};
  match.Compare(
    before, now, [](const Item& item) { return item.key; },
    [](const Item& was, const Item& is) { return was.version != is.version || was.area != is.area; },
    [&](const Item& item) { outcome.damaged.push_back(item.area); });
  outcome.reordered = match.Reordered();
  return outcome;
}

TEST(DrawnMatch, WhatIsNewGoneOrChangedDamagesItsAreasAndTheOrderIsWatched)
{
  const std::vector<Item> before{a, b, c};
  // "changed in place" damages area 20 twice and "moved" damages 20, then 25, so a changed item
  // damages its old area first and its new area second. A gone item damages its old area. A key
  // drawn twice counts as a reorder but damages nothing.
  const struct
  {
    const char* change;
    std::vector<Item> now;
    std::vector<int> damaged;
    bool reordered;
  } cases[] = {
    {"none", {a, b, c}, {}, false},
    {"changed in place", {a, {b.key, 20, 1}, c}, {20, 20}, false},
    {"moved", {a, {b.key, 25, 0}, c}, {20, 25}, false},
    {"new after the others", {a, b, c, d}, {40}, false},
    {"new between two", {a, d, b, c}, {40}, false},
    {"gone", {a, c}, {20}, false},
    {"all gone", {}, {10, 20, 30}, false},
    {"two in another order", {a, c, b}, {}, true},
    {"one drawn twice", {a, b, b, c}, {}, true},
  };
  for (const auto& x : cases)
  {
    const Outcome outcome = Compare(before, x.now);
    EXPECT_EQ(x.damaged, outcome.damaged) << x.change;
    EXPECT_EQ(x.reordered, outcome.reordered) << x.change;
  }
}

TEST(DrawnMatch, TheFirstFrameDamagesAllItDraws)
{
  // An empty earlier frame makes every item new, so each area is damaged in drawing order: 10, 20.
  const Outcome outcome = Compare({}, {a, b});
  EXPECT_EQ((std::vector<int>{10, 20}), outcome.damaged);
  EXPECT_FALSE(outcome.reordered);
}
} // namespace
