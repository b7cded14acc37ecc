// The static table of every empty dictionary and the list of bucket counts.
#include "framework/util/dictionary.h"

namespace F
{
DictionaryTable EmptyDictionaryTable = {{nullptr}, nullptr, 0, 0, {1}};

int32_t DictionaryBucketCount(int capacity)
{
  F_ASSERT((capacity != 0) && (capacity <= (1<<30)));
  // 2^k plus a small adjustment that makes the count prime or nearly so.
  static const int32_t adjust[31] = {
    4, 3, 1, 3, 1, 5, 3, 3, 1, 9, 7, 5, 3, 9, 25, 3, 1, 21, 3, 21, 7, 15, 9, 5, 3, 29, 15, 0, 0, 0, 0,
  };
  int k = 0;
  while ((int64_t(1) << k) < capacity)
    ++k;
  return (int32_t(1) << k) + adjust[k];
}
} // namespace F
