// The containers' index error.
#include "framework/util/elements.h"

#include "framework/core/debug.h"

#include <cstdlib>

namespace F::Elements
{
void IndexOutOfBounds()
{
  F::Error("index out of bounds");
  // The report returns while the console is set up but not open; carrying on would read or
  // write outside the container.
  std::abort();
}
} // namespace F::Elements
