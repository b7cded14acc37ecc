// The static header of every empty sorted dictionary and the skip list's level draw.
#include "framework/util/sorteddictionary.h"

namespace F
{
SkipListHeader EmptySkipListHeader = {
  {&EmptySkipListHeader, EmptySkipListHeader.links}, {&EmptySkipListHeader}, 0, 0, {1}};

int SkipListRandomLevel(Math::Random& random)
{
  int level = 0;
  for (;;)
  {
    const uint32_t r = random.Step();
    if (((r - 1) & 2) == 0 || level == SkipListHeader::MaxLevel)
      return level;
    ++level;
  }
}
} // namespace F
