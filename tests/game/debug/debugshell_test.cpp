/*
 * Tests DebugShell's editing keys, history, scrolling, line buffer, command execution, scripts,
 * stats and drawing. Key and Mouse build Irrlicht events with only the fields the shell reads
 * filled in, and Type feeds text one key event per character. Most tests use the fixture's shell
 * or rebuild it with Make(shown lines, stored line capacity, history capacity). Tests that send
 * input call SetVisible(true) first, because a closed shell consumes no events. Stored and
 * GetHistory list their entries oldest first.
 */
#include "game/debug/debugshell.h"

#include "shellfixture.h"

#include <CEGUI/CEGUI.h>

namespace
{
using TestSupport::ShellTest;
using TestSupport::Strings;
using Lines = std::vector<std::string>;

// Value-initialising the event zeroes every field that is not set below. A pressed key is the
// default; pass false for a release.
irr::SEvent Key(irr::EKEY_CODE code, wchar_t c = 0, bool ctrl = false, bool pressed = true)
{
  irr::SEvent event{};
  event.EventType = irr::EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = code;
  event.KeyInput.Char = c;
  event.KeyInput.Control = ctrl;
  event.KeyInput.PressedDown = pressed;
  return event;
}

irr::SEvent Mouse(irr::EMOUSE_INPUT_EVENT kind, float wheel = 0.0f)
{
  irr::SEvent event{};
  event.EventType = irr::EET_MOUSE_INPUT_EVENT;
  event.MouseInput.Event = kind;
  event.MouseInput.Wheel = wheel;
  return event;
}

// Every character is sent under KEY_KEY_A. The typed text still comes out right, which shows the
// shell takes the character and not the key code.
void Type(DebugShell& shell, const char* text)
{
  for (const char* c = text; *c != 0; ++c)
    shell.HandleInput(Key(irr::KEY_KEY_A, static_cast<wchar_t>(*c)));
}

// Re-executing a stored line moves it to the newest end. Lines that are empty, blank or unknown
// commands are not stored, but a known command with bad arguments is. Trailing blanks are trimmed,
// so "help  " and "help" give one entry. With capacity 0 nothing is kept, and with capacity 2 the
// oldest entry is dropped.
TEST_F(ShellTest, ExecutedLinesEnterTheHistoryOnceAndNewestLast)
{
  struct Case
  {
    int capacity;
    std::vector<const char*> executed;
    Lines history;
  };
  const Case cases[] = {
    {5, {"help", "clear", "help"}, {"clear", "help"}},
    {5, {"help", "help"}, {"help"}},
    {5, {"help", "nosuch", "", "  "}, {"help"}},
    {5, {"clear x"}, {"clear x"}},
    {0, {"help", "clear"}, {}},
    {2, {"help", "clear", "togglestats"}, {"clear", "togglestats"}},
    {5, {"help  ", "help"}, {"help"}},
  };
  for (const Case& c : cases)
  {
    this->Make(20, 40, c.capacity);
    for (const char* line : c.executed)
      this->shell->Execute(line);
    EXPECT_EQ(c.history, Strings(this->shell->GetHistory())) << c.executed.size();
  }
}

// Up starts at the newest entry, passes the oldest into an empty line, then wraps back to the
// newest. Down starts at the oldest. Each step puts the cursor at the end of the input.
TEST_F(ShellTest, UpAndDownBrowseTheHistoryAndWrapThroughAnEmptyLine)
{
  struct Case
  {
    std::vector<int> directions;
    std::vector<std::string> inputs;
  };
  // History "clear", "help", "togglestats" (oldest first).
  const Case cases[] = {
    {{-1, -1, -1, -1, -1}, {"togglestats", "help", "clear", "", "togglestats"}},
    {{+1, +1, +1, +1}, {"clear", "help", "togglestats", ""}},
    {{-1, +1}, {"togglestats", ""}},
  };
  for (const Case& c : cases)
  {
    this->Make(20, 40, 5);
    for (const char* line : {"clear", "help", "togglestats"})
      this->shell->Execute(line);
    this->shell->SetVisible(true);
    std::vector<std::string> seen;
    for (int direction : c.directions)
    {
      this->shell->HandleInput(Key(direction < 0 ? irr::KEY_UP : irr::KEY_DOWN));
      seen.push_back(this->shell->GetInput().AsCharPtr());
      EXPECT_EQ(this->shell->GetInput().Length(), this->shell->GetCursorPos());
    }
    EXPECT_EQ(c.inputs, seen);
  }
}

// With a history capacity of 0, browsing has nothing to show, and the typed "cl" must survive.
TEST_F(ShellTest, WithoutHistoryUpAndDownLeaveTheInputAlone)
{
  this->Make(20, 40, 0);
  this->shell->Execute("help");
  this->shell->SetVisible(true);
  Type(*this->shell, "cl");
  this->shell->HandleInput(Key(irr::KEY_UP));
  this->shell->HandleInput(Key(irr::KEY_DOWN));
  EXPECT_EQ("cl", std::string(this->shell->GetInput().AsCharPtr()));
}

// Tab completes only when exactly one command or alias starts with the input, after leading blanks
// are dropped. "t" matches both togglestats and tst so it stays, while "ts" matches only tst.
// Matching is case-sensitive, and input with an inner blank is left alone.
TEST_F(ShellTest, TabCompletesOnlyAUniqueCommandName)
{
  struct Case
  {
    const char* input;
    const char* after;
  };
  const Case cases[] = {
    {"tog", "togglestats"}, {"t", "t"},       {"ts", "tst"},       {"  he", "help"},
    {"c", "clear"},         {"x", "x"},       {"", ""},            {"he lp", "he lp"},
    {"Help", "Help"},       {"help", "help"}, {"clearer", "clearer"},
  };
  this->shell->SetVisible(true);
  for (const Case& c : cases)
  {
    this->shell->SetInput(c.input);
    this->shell->HandleInput(Key(irr::KEY_TAB));
    EXPECT_EQ(c.after, std::string(this->shell->GetInput().AsCharPtr())) << c.input;
  }
}

// 30 lines are stored and 20 shown, so bufferPos counts lines scrolled up from the bottom and is
// clamped to 30 - 20 = 10. Page keys jump to a limit, while Ctrl+arrows and each wheel event move
// one line; a wheel value of 0 still counts as up. Return scrolls back to the bottom and appends
// the echoed empty input, so 11 to 29 and "" are shown.
TEST_F(ShellTest, PageAndArrowKeysScrollWithinTheStoredLines)
{
  struct Case
  {
    std::vector<irr::SEvent> events;
    int bufferPos;
    const char* firstShown;
    const char* lastShown;
  };
  const Case cases[] = {
    {{}, 0, "10", "29"},
    {{Key(irr::KEY_NEXT)}, 10, "0", "19"},
    {{Key(irr::KEY_NEXT), Key(irr::KEY_PRIOR)}, 0, "10", "29"},
    {{Key(irr::KEY_PRIOR)}, 0, "10", "29"},
    {{Key(irr::KEY_DOWN, 0, true), Key(irr::KEY_DOWN, 0, true)}, 2, "8", "27"},
    {{Key(irr::KEY_DOWN, 0, true), Key(irr::KEY_UP, 0, true)}, 0, "10", "29"},
    {{Mouse(irr::EMIE_MOUSE_WHEEL, 1.0f), Mouse(irr::EMIE_MOUSE_WHEEL, 0.0f)}, 2, "8", "27"},
    {{Key(irr::KEY_NEXT), Mouse(irr::EMIE_MOUSE_WHEEL, -1.0f)}, 9, "1", "20"},
    {{Key(irr::KEY_NEXT), Key(irr::KEY_RETURN)}, 0, "11", ""},
  };
  for (const Case& c : cases)
  {
    this->Make(20, 40, 5);
    for (int i = 0; i < 30; ++i)
      this->shell->AddLine(F::String::FromFormat("%d", i));
    this->shell->SetVisible(true);
    for (const irr::SEvent& event : c.events)
      this->shell->HandleInput(event);
    const Lines shown = Strings(this->shell->GetVisibleLines());
    // The view always has 20 rows, whatever the scroll position.
    ASSERT_EQ(20u, shown.size());
    EXPECT_EQ(c.bufferPos, this->shell->GetBufferPos());
    EXPECT_EQ(c.firstShown, shown.front());
    EXPECT_EQ(c.lastShown, shown.back());
  }
}

// Only the newest lines up to the capacity are kept, and a zero or negative capacity keeps none.
// Scroll(100) is clamped to the kept count minus the 2 shown lines, for example 3 - 2 = 1.
TEST_F(ShellTest, TheLineBufferKeepsTheNewestLinesUpToItsCapacity)
{
  struct Case
  {
    int capacity;
    int added;
    Lines kept;
  };
  const Case cases[] = {
    {3, 5, {"2", "3", "4"}},
    {3, 2, {"0", "1"}},
    {0, 3, {}},
    {-4, 3, {}},
  };
  for (const Case& c : cases)
  {
    this->Make(2, c.capacity, 0);
    for (int i = 0; i < c.added; ++i)
      this->shell->AddLine(F::String::FromFormat("%d", i));
    EXPECT_EQ(c.kept, this->Stored()) << c.capacity;
    this->shell->Scroll(100);
    EXPECT_EQ(std::max(0, static_cast<int>(c.kept.size()) - 2), this->shell->GetBufferPos());
  }
}

// Every event is consumed, even a key release or F1, which change nothing. Characters are inserted
// at the cursor, and control characters such as 0x07 and 0x7F are dropped. The cursor counts
// characters rather than bytes, so a non-ASCII character stored as multi-byte UTF-8 leaves the
// cursor at 1.
TEST_F(ShellTest, TheInputLineFollowsTheEditingKeys)
{
  struct Case
  {
    std::vector<irr::SEvent> events;
    const char* input;
    int cursor;
  };
  const Case cases[] = {
    {{Key(irr::KEY_KEY_A, L'a'), Key(irr::KEY_KEY_B, L'b')}, "ab", 2},
    {{Key(irr::KEY_KEY_A, L'a'), Key(irr::KEY_LEFT), Key(irr::KEY_KEY_B, L'b')}, "ba", 1},
    {{Key(irr::KEY_KEY_A, L'a'), Key(irr::KEY_BACK), Key(irr::KEY_BACK)}, "", 0},
    {{Key(irr::KEY_KEY_A, L'a'), Key(irr::KEY_HOME), Key(irr::KEY_DELETE), Key(irr::KEY_DELETE)}, "", 0},
    {{Key(irr::KEY_KEY_A, L'a'), Key(irr::KEY_HOME), Key(irr::KEY_LEFT), Key(irr::KEY_END), Key(irr::KEY_RIGHT)}, "a", 1},
    {{Key(irr::KEY_KEY_A, L'a'), Key(irr::KEY_KEY_A, L'a', false, false)}, "a", 1},
    {{Key(irr::KEY_KEY_A, 0x07), Key(irr::KEY_KEY_A, 0x7F), Key(irr::KEY_KEY_A, L'[')}, "[", 1},
    {{Key(irr::KEY_KEY_A, 0xE4)}, "\xC3\xA4", 1},
    {{Key(irr::KEY_SPACE, L' '), Key(irr::KEY_F1)}, " ", 1},
  };
  this->shell->SetVisible(true);
  for (const Case& c : cases)
  {
    this->shell->SetInput("");
    for (const irr::SEvent& event : c.events)
      EXPECT_TRUE(this->shell->HandleInput(event));
    EXPECT_EQ(c.input, std::string(this->shell->GetInput().AsCharPtr()));
    EXPECT_EQ(c.cursor, this->shell->GetCursorPos());
  }
}

TEST_F(ShellTest, KeyCharactersGoThroughTheDecoderTheApplicationHandsIn)
{
  // The engine packs an umlaut's UTF-8 bytes into one character; the application decodes them.
  const wchar_t packed = static_cast<wchar_t>(0xA4C3);
  // The fixture's shell is dropped first, and then one is built directly with the character
  // decoder as its last constructor argument.
  this->shell.reset();
  this->shell = std::make_unique<DebugShell>(CEGUI::Rectf(0.0f, 0.0f, 1280.0f, 800.0f),
                                             CEGUI::System::getSingleton().getRenderer(), 20, 40, 5, DebugShell::Clock(),
                                             [packed](wchar_t c) { return c == packed ? L'\u00E4' : c; });
  this->shell->SetVisible(true);
  this->shell->HandleInput(Key(irr::KEY_KEY_A, packed));
  this->shell->HandleInput(Key(irr::KEY_KEY_A, L'b'));
  EXPECT_EQ(std::string(this->shell->GetInput().AsCharPtr()), "\xC3\xA4" "b");
}

// A closed shell consumes nothing and leaves its input empty. An open shell consumes key releases,
// unknown keys and clicks, but not mouse moves or other event types.
TEST_F(ShellTest, OnlyAnOpenShellConsumesEventsAndNeverAMouseMove)
{
  struct Case
  {
    bool open;
    irr::SEvent event;
    bool consumed;
  };
  irr::SEvent other{};
  other.EventType = irr::EET_USER_EVENT;
  const Case cases[] = {
    {false, Key(irr::KEY_KEY_A, L'a'), false},
    {false, Mouse(irr::EMIE_MOUSE_WHEEL, 1.0f), false},
    {true, Key(irr::KEY_KEY_A, L'a', false, false), true},
    {true, Key(irr::KEY_F5), true},
    {true, Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN), true},
    {true, Mouse(irr::EMIE_MOUSE_MOVED), false},
    {true, other, false},
  };
  for (const Case& c : cases)
  {
    this->shell->SetVisible(c.open);
    this->shell->SetInput("");
    EXPECT_EQ(c.consumed, this->shell->HandleInput(c.event));
    if (!c.open)
    {
      EXPECT_TRUE(this->shell->GetInput().IsEmpty());
    }
  }
}

// Ctrl+Left and Ctrl+Right step by 10, and Ctrl+End and Ctrl+Home jump to the maximum and to 0;
// every step is clamped. The maximum follows the widest line stored, and the input cursor does not
// move.
TEST_F(ShellTest, CtrlArrowsScrollSidewaysUpToTheWidestLine)
{
  this->shell->SetVisible(true);
  EXPECT_EQ(0, this->shell->MaxHorizontalScroll());
  F::String wide;
  wide.Resize(400, u'W');
  this->shell->AddLine(wide);
  const int max = this->shell->MaxHorizontalScroll();
  ASSERT_GT(max, 20);
  struct Case
  {
    irr::EKEY_CODE key;
    int hScroll;
  };
  const Case cases[] = {
    {irr::KEY_LEFT, 0}, {irr::KEY_RIGHT, 10}, {irr::KEY_RIGHT, 20}, {irr::KEY_END, max},
    {irr::KEY_RIGHT, max}, {irr::KEY_LEFT, max - 10}, {irr::KEY_HOME, 0},
  };
  for (const Case& c : cases)
  {
    this->shell->HandleInput(Key(c.key, 0, true));
    EXPECT_EQ(c.hScroll, this->shell->GetHScroll()) << c.key;
    EXPECT_EQ(0, this->shell->GetCursorPos());
  }
  // Clearing the lines does not lower the maximum horizontal scroll.
  this->shell->Execute("clear");
  EXPECT_EQ(max, this->shell->MaxHorizontalScroll());
}

// Execute stores the raw line as its echo, then the output. It returns false for an unknown
// command or bad arguments, but true for help about an unknown command. The unknown-command
// message quotes the first argument as split, and text that looks like GUI markup appears
// literally. "help tst" shows togglestats' usage, and a quoted "help" still runs.
TEST_F(ShellTest, ExecutingEchoesTheLineAndAnswersFailures)
{
  struct Case
  {
    const char* line;
    bool result;
    Lines output;
  };
  const Case cases[] = {
    {"", true, {""}},
    {"   ", false, {"   ", "Unknown command ` `."}},
    {" help", false, {" help", "Unknown command ` help`."}},
    {"nosuch 1", false, {"nosuch 1", "Unknown command `nosuch`."}},
    {"[colour='ffff0000']x", false, {"[colour='ffff0000']x", "Unknown command `[colour='ffff0000']x`."}},
    {"clear x", false, {"clear x", "Missing or invalid arguments.", "Usage: clear - Clears line buffer."}},
    {"togglestats", true, {"togglestats", "stats enabled"}},
    {"tst", true, {"tst", "stats enabled"}},
    {"help tst", true, {"help tst", "Usage: togglestats - Enables or disables the stats display."}},
    {"help nosuch", true, {"help nosuch", "Unknown command `nosuch`."}},
    {"help clear", true, {"help clear", "Usage: clear - Clears line buffer."}},
    {"help a b", false,
     {"help a b", "Missing or invalid arguments.",
      "Usage: help [command] - Lists all available commands or displays help about a specific command."}},
    {"help", true, {"help", "clear", "help", "togglestats"}},
    {"\"help\"", true, {"\"help\"", "clear", "help", "togglestats"}},
  };
  for (const Case& c : cases)
  {
    this->Make(20, 40, 5);
    EXPECT_EQ(c.result, this->shell->Execute(c.line)) << c.line;
    EXPECT_EQ(c.output, this->Stored()) << c.line;
  }
}

// Clear also removes its own echo and resets the scroll position to 0. Each tst flips the stats
// flag and reports the new state.
TEST_F(ShellTest, ClearEmptiesTheLinesAndTheToggleFlipsTheStats)
{
  this->shell->AddLine("old");
  this->shell->Scroll(1);
  EXPECT_TRUE(this->shell->Execute("clear"));
  EXPECT_EQ(Lines{}, this->Stored());
  EXPECT_EQ(0, this->shell->GetBufferPos());
  EXPECT_FALSE(this->shell->IsStatsVisible());
  this->shell->Execute("tst");
  EXPECT_TRUE(this->shell->IsStatsVisible());
  this->shell->Execute("tst");
  EXPECT_FALSE(this->shell->IsStatsVisible());
  EXPECT_EQ((Lines{"tst", "stats enabled", "tst", "stats disabled"}), this->Stored());
}

TEST_F(ShellTest, ScriptsSkipBlankAndCommentLinesAndReportFailingOnesByLineNumber)
{
  const char* script = "help\n\n   # a comment\n  nosuch  \n\tclear\r\nclear x\n";
  EXPECT_TRUE(this->shell->ExecuteScript(script));
  EXPECT_EQ((Lines{"Script error on line 4:\n  nosuch  \n", "Script error on line 6:\nclear x\n"}), this->warnings);
  EXPECT_EQ((Lines{"clear x", "Missing or invalid arguments.", "Usage: clear - Clears line buffer."}), this->Stored());
  EXPECT_EQ((Lines{"help", "clear", "clear x"}), Strings(this->shell->GetHistory()));
}

// The format is applied according to the variant's type: numbers and strings use printf-style
// specifiers, a bool prints true or false, and a date uses '%' date fields. An empty variant gives
// empty text.
TEST_F(ShellTest, StatsFormatTheirValueByType)
{
  struct Case
  {
    const char* format;
    F::Variant value;
    const char* text;
  };
  const Case cases[] = {
    {"v%s", F::Variant(F::String("5.00")), "v5.00"},
    {"%d FPS", F::Variant(60), "60 FPS"},
    {"on: %s", F::Variant(true), "on: true"},
    {"%.1f h", F::Variant(2.5f), "2.5 h"},
    {"%d.%m.%Y", F::Variant(F::DateTime(2026, 12, 14, 0, 0, 0)), "14.12.2026"},
    {"%d", F::Variant(), ""},
  };
  for (const Case& c : cases)
  {
    this->shell->AddStat("s", c.format, true);
    this->shell->SetStat("s", c.value);
    EXPECT_EQ(c.text, std::string(this->shell->GetStatText("s").AsCharPtr())) << c.format;
  }
}

// Adding a stat again blanks its value until it is set again. Setting an unknown stat and removing
// a stat twice are ignored.
TEST_F(ShellTest, AddingAStatAgainBlanksItUntilItIsSetAndRemovedStatsAreGone)
{
  this->shell->AddStat("fps", "%d FPS", false);
  this->shell->SetStat("fps", F::Variant(30));
  this->shell->AddStat("fps", "%d FPS", false);
  EXPECT_EQ("", std::string(this->shell->GetStatText("fps").AsCharPtr()));
  this->shell->SetStat("fps", F::Variant(30));
  EXPECT_EQ("30 FPS", std::string(this->shell->GetStatText("fps").AsCharPtr()));
  this->shell->SetStat("nosuch", F::Variant(1));
  this->shell->RemoveStat("fps");
  this->shell->RemoveStat("fps");
  EXPECT_EQ("", std::string(this->shell->GetStatText("fps").AsCharPtr()));
}

// The shell renders while hidden, while visible, and with an unknown font name, and must not fail.
// OnRenderQueueStarted reports true only for the overlay queue.
TEST_F(ShellTest, TheShellAndItsStatsDrawIntoTheGui)
{
  for (int i = 0; i < 30; ++i)
    this->shell->AddLine(F::String::FromFormat("line %d", i));
  this->shell->AddStat("version", "v%s", true);
  this->shell->SetStat("version", F::Variant(F::String("5.00")));
  this->shell->SetStatsVisible(true);
  this->shell->SetInput("help");
  CEGUI::System::getSingleton().getDefaultGUIContext().markAsDirty();
  CEGUI::System::getSingleton().renderAllGUIContexts();
  this->shell->SetVisible(true);
  CEGUI::System::getSingleton().renderAllGUIContexts();
  this->shell->SetFontName("nosuch");
  CEGUI::System::getSingleton().renderAllGUIContexts();
  CEGUI::RenderQueueEventArgs other(CEGUI::RQ_BASE);
  EXPECT_FALSE(this->shell->OnRenderQueueStarted(other));
  CEGUI::RenderQueueEventArgs overlay(CEGUI::RQ_OVERLAY);
  EXPECT_TRUE(this->shell->OnRenderQueueStarted(overlay));
}
} // namespace
