// The live count of the self-checking test element.
#include "framework/util/tracked.h"

std::atomic<int> Tracked::live{0};
