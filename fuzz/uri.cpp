// Fuzz target of the URI parser and the path helpers: any text as a URI, composed again,
// parsed again, its query split and its path taken apart.
#include "framework/io/path.h"
#include "framework/io/uri.h"
#include "fuzzconsole.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole("Illegal characters in path."), true);
  (void)ready;
  const F::String text = F::String::FromUtf8Chars(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const F::Io::URI uri(text);
  const F::Io::URI again(uri.AsString());
  const F::Io::URI colonOnly(uri.AsString(true));
  // A parsed local path is in its final form: parsing it once more changes nothing, except
  // that a network path's "//" (made from two backslashes) is not one when read again.
  F::Io::URI path;
  path.ParseLocalPath(uri.LocalPath(), 0, uri.LocalPath().Length());
  const bool network = uri.LocalPath().Length() >= 2 && uri.LocalPath().CharAt(0) == u'/' &&
    uri.LocalPath().CharAt(1) == u'/';
  if (!network && path.LocalPath() != uri.LocalPath())
    std::abort();
  uri.ParseQuery();
  F::Io::URI::Escape(text);
  F::Io::Path::GetDirectoryName(text);
  F::Io::Path::GetFileNameWithoutExtension(text);
  F::Io::Path::Canonicalize(text, u'/');
  F::Io::Path::NormalizeSeparators(text, u'\\');
  F::Io::Path::IsPathRooted(text);
  return 0;
}
