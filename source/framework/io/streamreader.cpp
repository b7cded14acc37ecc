// Class record of stream readers.
#include "framework/io/streamreader.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(StreamReader, "Io::StreamReader", "STRR", RefCounted);
} // namespace F::Io
