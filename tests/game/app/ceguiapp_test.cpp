/*
 * Checks two static helpers of CeguiApp. FormatEngineLogLine turns an engine log message and its
 * level into one tagged console line. DecodeKeyChar turns a key character whose UTF-8 bytes are
 * packed into one value into its code point.
 */
#include "game/app/ceguiapp.h"

#include <gtest/gtest.h>

namespace
{
TEST(CeguiApp, EngineLogLinesCarryTheirLevelAndOneLineFeed)
{
  struct Case
  {
    const char* text;
    int level;
    const char* line;
  };
  // Debug messages are tagged info, and ELL_NONE or any unknown level is tagged unknown. Trailing
  // whitespace, CR LF included, is trimmed before the single line feed.
  const Case cases[] = {
    {"Using renderer: OpenGL 4.5", irr::ELL_INFORMATION, "irr[info] Using renderer: OpenGL 4.5\n"},
    {"Loaded texture", irr::ELL_DEBUG, "irr[info] Loaded texture\n"},
    {"Could not load texture\r\n", irr::ELL_WARNING, "irr[warning] Could not load texture\n"},
    {"failed \t\f\v", irr::ELL_ERROR, "irr[error] failed\n"},
    {"odd", irr::ELL_NONE, "irr[unknown] odd\n"},
    {"odd", -1, "irr[unknown] odd\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.line, std::string(CeguiApp::FormatEngineLogLine(c.text, c.level).AsCharPtr()));
}

TEST(CeguiApp, KeyCharactersPackedAsUtf8BytesBecomeTheirCodePoints)
{
  struct Case
  {
    uint32_t packed;
    wchar_t decoded;
  };
  // The lead byte sits lowest, so 0xA4C3 is C3 then A4. A value whose following byte is no
  // continuation byte comes back unchanged.
  const Case cases[] = {
    {'a', L'a'},
    {0xE4, L'\u00e4'},        // Latin-1 'ä' from the "C" locale stays
    {0xA4C3, L'\u00e4'},      // 'ä' as C3 A4
    {0x9FC3, L'\u00df'},      // 'ß'
    {0xAC82E2, L'\u20ac'},    // '€' as E2 82 AC
    {0x8D9F9FF0, L'\U0001F7CD'}, // four bytes
    {0x41C3, 0x41C3},         // not UTF-8: left alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.decoded, CeguiApp::DecodeKeyChar(static_cast<wchar_t>(c.packed))) << std::hex << c.packed;
}
} // namespace
