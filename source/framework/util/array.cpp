// The static block that every empty array shares.
#include "framework/util/array.h"

namespace F
{
namespace
{
ArrayHeader emptyBlock = {0, 0, {1}};
} // namespace

// Reached through a pointer so that no caller's compiler sees the header-sized object behind
// the (never read) element slots of an empty array.
ArrayHeader* const EmptyArrayBlock = &emptyBlock;
} // namespace F
