// Splitting command lines into arguments.
#include "game/debug/consolecommand.h"

#include "framework/core/debug.h"

F::Array<F::String> QuotedSplit(const F::String& line)
{
  // Each blank that ends an argument is replaced by this character, and the final split cuts only
  // there, so blanks kept inside quotes or after a backslash stay in their argument.
  const char16_t separator = 0x00FF;
  F::String text;
  bool inQuotes = false;
  bool escaped = false;
  for (int i = 0; i < line.Length(); ++i)
  {
    const char16_t c = line.CharAt(i);
    bool ordinary = false;
    if (c == 9 || c == 10 || c == 11 || c == 13 || c == 32)
    {
      ordinary = inQuotes || i == 0 || escaped;
      if (!ordinary)
        text.AppendChar(separator);
    }
    else if (c == u'"')
    {
      // Example: say "a b" c becomes say, a b and c; a quote toggles the quoted state and is
      // dropped, unless a backslash came right before it, in which case it is kept as text.
      ordinary = escaped && i != 0;
      if (!ordinary)
        inQuotes = !inQuotes;
    }
    else if (c == u'\\')
    {
      ordinary = escaped;
      if (!ordinary)
        escaped = true;
    }
    else
      ordinary = true;
    if (ordinary)
    {
      text.AppendChar(c);
      escaped = false;
    }
  }
  if (inQuotes)
    F::Warning("QuotedSplit: Umatched quote.");
  return text.Split(F::String::FromChar(separator), true);
}
