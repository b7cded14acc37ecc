// The class record of the pool's job interface.
#include "framework/threading/runnable.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Threading::Runnable, "Threading::Runnable", "RNBL", F::RefCounted);
