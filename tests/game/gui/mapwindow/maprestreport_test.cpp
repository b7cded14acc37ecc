// The map window's lines on moving and coming to rest, which the window test waits for: "at rest"
// only once a frame drawn at rest has been shown, each line once, each showing anew.
#include "game/gui/mapwindow/maprestreport.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string Moves = "print:Map window 'm' moves or loads tiles.\n";
const std::string AtRest = "print:Map window 'm' at rest: every tile of its view drawn.\n";
const std::string Hidden = "print:Map window 'm' hidden while it moved or loaded tiles.\n";
} // namespace

TEST(MapRestReport, AtRestOnlyAfterAFrameDrawnAtRestAndEachLineOnce)
{
  // Each step: u = update at rest, U = busy update, d = frame drawn at rest, D = drawn busy,
  // h = update while hidden; then the lines written so far.
  const struct
  {
    const char* steps;
    std::vector<std::string> lines;
  } cases[] = {
    {"u", {}},
    {"uu", {}},
    {"ud", {}},
    {"udu", {AtRest}},
    {"ududu", {AtRest}},
    {"U", {Moves}},
    {"UDUDU", {Moves}},
    {"UDu", {Moves}},
    {"UDud", {Moves}},
    {"UDudu", {Moves, AtRest}},
    // At rest again, moving again: both told anew.
    {"uduUDudu", {AtRest, Moves, AtRest}},
    // A frame drawn at rest, then an update that finds the window busy: not at rest.
    {"UdUu", {Moves}},
    // Hidden while busy is told; hidden at rest is not; shown again, at rest is told again.
    {"UDh", {Moves, Hidden}},
    {"uduh", {AtRest}},
    {"uduhudu", {AtRest, AtRest}},
    {"hh", {}},
  };
  for (const auto& c : cases)
  {
    TestSupport::FakeConsole console;
    MapRestReport report;
    for (const char* step = c.steps; *step != '\0'; ++step)
      switch (*step)
      {
      case 'u': report.Updated("m", false); break;
      case 'U': report.Updated("m", true); break;
      case 'd': report.Drawn(false); break;
      case 'D': report.Drawn(true); break;
      case 'h': report.Hidden("m"); break;
      }
    EXPECT_EQ(c.lines, console.seen) << c.steps;
  }
}
