#include "game/db/germancollation.h"

#include <cstdint>
#include <vector>

namespace F::Db
{
namespace
{
/// One code point's place in the three levels of the order.
struct Weight
{
  uint32_t base;   ///< the plain lower-case letter (or the code point itself)
  int accent;      ///< 0 plain, 1 with a diacritic
  int upper;       ///< 0 lower case, 1 upper case
};

/// The plain letters of U+00C0 to U+00FF; '\0' where the code point is no letter with a plain
/// form (the multiplication and division signs), "ss" for the sharp s is handled apart.
const char LatinBase[64 + 1] =
  "aaaaaaaceeeeiiii"  // À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
  "dnooooo\0ouuuuyts" // Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
  "aaaaaaaceeeeiiii"  // à á â ã ä å æ ç è é ê ë ì í î ï
  "dnooooo\0ouuuuyty"; // ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ

void AppendWeights(uint32_t c, std::vector<Weight>& out)
{
  if (c >= 'A' && c <= 'Z')
  {
    out.push_back({c + 32, 0, 1});
    return;
  }
  if (c == 0xDF || c == 0x1E9E) // ß, ẞ
  {
    out.push_back({'s', 1, c == 0x1E9E ? 1 : 0});
    out.push_back({'s', 1, c == 0x1E9E ? 1 : 0});
    return;
  }
  if (c >= 0xC0 && c <= 0xFF && LatinBase[c - 0xC0] != '\0')
  {
    out.push_back({static_cast<uint32_t>(LatinBase[c - 0xC0]), 1, c < 0xE0 ? 1 : 0});
    return;
  }
  out.push_back({c, 0, 0});
}

std::vector<Weight> Weights(const String& s)
{
  std::vector<Weight> weights;
  weights.reserve(static_cast<size_t>(s.Length()));
  for (const uint32_t* p = s.CodePoints(); *p != 0; ++p)
    AppendWeights(*p, weights);
  return weights;
}

template <class Key>
int CompareLevel(const std::vector<Weight>& a, const std::vector<Weight>& b, Key key)
{
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i)
  {
    const auto ka = key(a[i]);
    const auto kb = key(b[i]);
    if (ka != kb)
      return ka < kb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

int CompareGerman(const String& a, const String& b)
{
  const std::vector<Weight> wa = Weights(a);
  const std::vector<Weight> wb = Weights(b);
  if (const int r = CompareLevel(wa, wb, [](const Weight& w) { return w.base; }))
    return r;
  if (const int r = CompareLevel(wa, wb, [](const Weight& w) { return w.accent; }))
    return r;
  if (const int r = CompareLevel(wa, wb, [](const Weight& w) { return w.upper; }))
    return r;
  if (a == b)
    return 0;
  return a < b ? -1 : 1;
}
} // namespace F::Db
