// Class record of stream writers.
#include "framework/io/streamwriter.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(StreamWriter, "Io::StreamWriter", "STRW", RefCounted);
} // namespace F::Io
