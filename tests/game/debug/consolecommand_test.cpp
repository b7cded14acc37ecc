/*
 * Tests the console's argument splitter and the shell's rules for registering commands and
 * aliases. The QuotedSplit cases check two things for each input line: the arguments it produces,
 * and whether a warning reached a FakeConsole. The registration tests rebuild the shell through
 * the fixture's Make, act on it, then compare three results: the sorted command names, which of a
 * fixed set of names resolve to CommandAlias objects, and how many Probe objects were destroyed.
 * That count shows when the shell deletes a command it was handed. The shell is reset before each
 * local counter goes out of scope, because Probe's destructor writes through a reference to that
 * counter.
 */
#include "game/debug/consolecommand.h"

#include "game/debug/commandalias.h"
#include "shellfixture.h"
#include "support/fakeconsole.h"

#include <algorithm>

namespace
{
using TestSupport::ShellTest;
using TestSupport::Strings;
using Lines = std::vector<std::string>;

// The cases show what splits a line. Only space, tab, newline, vertical tab and carriage return
// separate arguments, so a form feed stays inside one. A leading blank stays in the first
// argument, while trailing blanks and an empty quoted pair produce nothing.
TEST(QuotedSplit, BlanksSeparateQuotesGroupAndBackslashesEscape)
{
  struct Case
  {
    const char* line;
    Lines args;
    bool warned;
  };
  const Case cases[] = {
    {"", {}, false},
    {"help", {"help"}, false},
    {"help  clear", {"help", "clear"}, false},
    {"a\tb\nc\vd\re", {"a", "b", "c", "d", "e"}, false},
    {"a\fb", {"a\fb"}, false},
    {"\"help clear\"", {"help clear"}, false},
    {"say \"a  b\"c d", {"say", "a  bc", "d"}, false},
    {"help\\ clear", {"help clear"}, false},
    {"say \\\"x\\\"", {"say", "\"x\""}, false},
    {"say a\\\\b", {"say", "a\\b"}, false},
    {"say \\x", {"say", "x"}, false},
    {" help", {" help"}, false},
    {"say \"\"", {"say"}, false},
    {"a   ", {"a"}, false},
    {"say \"open end", {"say", "open end"}, true},
    {"a\xC3\xBF" "b", {"a", "b"}, false},
  };
  for (const Case& c : cases)
  {
    // A fresh FakeConsole for each case keeps seen limited to the warnings of that one split.
    TestSupport::FakeConsole console;
    EXPECT_EQ(c.args, Strings(QuotedSplit(F::String::FromUtf8(c.line)))) << c.line;
    // Only the unterminated quote expects a warning. The text after that quote still becomes the
    // last argument.
    EXPECT_EQ(c.warned ? Lines{"warning:QuotedSplit: Umatched quote."} : Lines{}, console.seen) << c.line;
  }
}

// Echoes "probe " plus args[0], the name it was invoked under, and counts its own destruction in
// an int the caller owns.
class Probe : public ConsoleCommand
{
public:
  explicit Probe(int& deleted) : deleted(deleted) {}
  ~Probe() override { ++this->deleted; }
  bool Execute(DebugShell& shell, const F::Array<F::String>& args) override
  {
    // Run through alias "p", this prints "probe p", which shows that args[0] is the invoked name
    // and not the target's.
    shell.AddLine("probe " + args[0]);
    return true;
  }

private:
  // Stored as a reference, so the counter must outlive every Probe that points at it.
  int& deleted;
};

TEST_F(ShellTest, CommandsAndAliasesAreRegisteredByTheirRules)
{
  struct Case
  {
    const char* what;
    void (*act)(DebugShell&, int&);
    Lines names;
    Lines aliases;
    int deleted;
  };
  // Each case starts from the fixture's registry of clear, help, togglestats and alias tst. A
  // command registered under an alias's name replaces the alias without deleting anything.
  const Case cases[] = {
    {"a new command", [](DebugShell& s, int& d) { s.AddCommand("probe", new Probe(d)); },
     {"clear", "help", "probe", "togglestats"}, {"tst"}, 0},
    {"an empty name", [](DebugShell& s, int& d) {
       // The shell refuses an empty name and does not take ownership, so the test deletes the
       // probe itself and expects a count of 1.
       Probe* p = new Probe(d);
       s.AddCommand("", p);
       delete p;
     }, {"clear", "help", "togglestats"}, {"tst"}, 1},
    {"a null command", [](DebugShell& s, int&) { s.AddCommand("x", nullptr); }, {"clear", "help", "togglestats"}, {"tst"}, 0},
    {"the same object twice", [](DebugShell& s, int& d) {
       // The second registration of the same object is refused: "other" never appears and nothing
       // is deleted.
       Probe* p = new Probe(d);
       s.AddCommand("probe", p);
       s.AddCommand("other", p);
     }, {"clear", "help", "probe", "togglestats"}, {"tst"}, 0},
    {"a name taken over", [](DebugShell& s, int& d) {
       // Registering under a taken name replaces the old command and deletes it, so one of the two
       // probes is gone.
       s.AddCommand("probe", new Probe(d));
       s.AddCommand("probe", new Probe(d));
     }, {"clear", "help", "probe", "togglestats"}, {"tst"}, 1},
    {"an alias over a command", [](DebugShell& s, int& d) {
       // An alias named like an existing command replaces that command and deletes it. Aliases
       // that point to an alias, to themselves or to no command, or that have no name, are
       // refused.
       s.AddCommand("probe", new Probe(d));
       s.AddAlias("probe", "help");
     }, {"clear", "help", "togglestats"}, {"probe", "tst"}, 1},
    {"an alias to an alias", [](DebugShell& s, int&) { s.AddAlias("t2", "tst"); }, {"clear", "help", "togglestats"}, {"tst"}, 0},
    {"an alias to itself", [](DebugShell& s, int&) { s.AddAlias("help", "help"); }, {"clear", "help", "togglestats"}, {"tst"}, 0},
    {"an alias to nothing", [](DebugShell& s, int&) { s.AddAlias("x", "nosuch"); }, {"clear", "help", "togglestats"}, {"tst"}, 0},
    {"an alias without a name", [](DebugShell& s, int&) { s.AddAlias("", "help"); }, {"clear", "help", "togglestats"}, {"tst"}, 0},
    {"a command over an alias", [](DebugShell& s, int& d) { s.AddCommand("tst", new Probe(d)); },
     {"clear", "help", "togglestats", "tst"}, {}, 0},
  };
  for (const Case& c : cases)
  {
    // Make gives a fresh shell. Judging by the other tests, its arguments are 20 shown lines, 40
    // stored lines and 5 history entries.
    this->Make(20, 40, 5);
    int deleted = 0;
    c.act(*this->shell, deleted);
    Lines names = Strings(this->shell->GetCommandNames());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(c.names, names) << c.what;
    Lines aliases;
    // GetCommand returns whatever object a name resolves to, and the dynamic_cast picks out the
    // aliases among them.
    for (const char* name : {"probe", "tst", "t2", "x", "help", "other"})
    {
      if (dynamic_cast<CommandAlias*>(this->shell->GetCommand(name)) != nullptr)
        aliases.push_back(name);
    }
    EXPECT_EQ(c.aliases, aliases) << c.what;
    EXPECT_EQ(c.deleted, deleted) << c.what;
    // The shell deletes the probes that it still holds, before their counter goes.
    this->shell.reset();
  }
}

// The alias resolves its target by name each time it runs. After "probe" is replaced, "p" runs the
// new Probe, and its help is the target name. The first probe is deleted on replacement and the
// second when the shell goes.
TEST_F(ShellTest, AnAliasFollowsItsTargetByName)
{
  int deleted = 0;
  this->shell->AddCommand("probe", new Probe(deleted));
  this->shell->AddAlias("p", "probe");
  this->shell->AddCommand("probe", new Probe(deleted));
  EXPECT_TRUE(this->shell->Execute("p"));
  EXPECT_EQ((Lines{"p", "probe p"}), this->Stored());
  EXPECT_EQ("probe", std::string(this->shell->GetCommand("p")->GetHelp("p").AsCharPtr()));
  EXPECT_EQ(1, deleted);
  this->shell.reset();
  EXPECT_EQ(2, deleted);
}
} // namespace
