#pragma once
// DebugShell: the game's in-window console, a translucent strip along the bottom of the window
// with the last output lines and an input line, and, while it is closed, named stat lines in
// the top corners. Drawn with the GUI library's geometry just before its overlay queue.
#include "framework/core/singleton.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"
#include "framework/util/ringbuffer.h"
#include "framework/util/string.h"
#include "framework/util/variant.h"

#include <CEGUI/Event.h>
#include <CEGUI/Rect.h>
#include <cstdint>
#include <functional>
#include <irrlicht.h>
#include <mutex>
#include <thread>

namespace CEGUI
{
class BasicImage;
class EventArgs;
class Font;
class GeometryBuffer;
class Renderer;
class Texture;
} // namespace CEGUI
class ConsoleCommand;

class DebugShell : public F::Singleton<DebugShell>
{
public:
  /// The application's frame clock in 100-ns ticks, which times the cursor's blink.
  using Clock = std::function<std::int64_t()>;
  /// The application's decoding of the engine's key characters into code points.
  using KeyDecoder = std::function<wchar_t(wchar_t)>;

  /// rect: the whole display. Registers the built-ins "clear", "help", "togglestats" and "tst".
  /// Without a clock the cursor shows steadily; without a decoder key characters are taken as
  /// they come.
  DebugShell(const CEGUI::Rectf& rect, CEGUI::Renderer* renderer, int rows, int lineBufferSize, int historySize,
             Clock clock = Clock(), KeyDecoder decodeKey = KeyDecoder());
  ~DebugShell();
  DebugShell(const DebugShell&) = delete;
  DebugShell& operator=(const DebugShell&) = delete;


  bool IsVisible() const { return this->visible; }
  void SetVisible(bool value);
  bool IsStatsVisible() const { return this->statsVisible; }
  void SetStatsVisible(bool value) { this->statsVisible = value; }
  void SetFontName(const F::String& name) { this->fontName = name; }

  void AddStat(const F::String& name, const F::String& format, bool left);
  void SetStat(const F::String& name, const F::Variant& value);
  void RemoveStat(const F::String& name);
  /// The stat's line as drawn; empty without such a stat.
  F::String GetStatText(const F::String& name) const;

  /// Takes ownership; refused for an empty name, a null command or one already registered.
  void AddCommand(const F::String& name, ConsoleCommand* command);
  /// Refused for an empty name, a name equal to the target, a missing target or an alias target.
  void AddAlias(const F::String& name, const F::String& target);
  ConsoleCommand* GetCommand(const F::String& name) const;
  F::Array<F::String> GetCommandNames() const;

  /// The line and what its command prints also go to the log, as "console> line" and one
  /// "console: text" per printed line, so that the output can be read back outside the window.
  bool Execute(const F::String& line);
  /// Runs each line that is not empty or a comment; failing lines are warned about. Always true.
  bool ExecuteScript(const F::String& text);

  /// Safe from any thread: lines from other threads are measured on the main thread.
  void AddLine(const F::String& line);
  /// A line copied from the log: never sent back to it.
  void AddLogLine(const F::String& line);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void PrintfWide(const char16_t* format, ...);
  void AddLines(const F::Array<F::String>& lines);
  void PrintText(const F::String& text);
  /// Empties the line buffer and returns to the newest line.
  void ClearLines();
  /// A copy of the stored lines, oldest first.
  F::Array<F::String> GetLines() const;
  /// The stored lines that the view shows, oldest first.
  F::Array<F::String> GetVisibleLines() const;

  bool HandleInput(const irr::SEvent& event);
  bool OnRenderQueueStarted(const CEGUI::EventArgs& args);

  void Scroll(int delta);
  int MaxHorizontalScroll();
  void AddHistory(const F::String& line);
  void BrowseHistory(int direction);
  void CompleteInput();

  const F::String& GetInput() const { return this->input; }
  void SetInput(const F::String& text);
  int GetCursorPos() const { return this->cursorPos; }
  int GetBufferPos() const { return this->bufferPos; }
  int GetHScroll() const { return this->hScroll; }
  int GetHistoryIndex() const { return this->historyIndex; }
  F::Array<F::String> GetHistory() const;
  /// The widest line's extent, after measuring the lines that other threads added.
  int GetMaxLineWidth();

private:
  struct Stat
  {
    F::Variant value;
    F::String format;
    bool left = true;
    F::String text;
  };

  void Draw();
  void DrawStats();
  CEGUI::Font* GetFont() const;
  int StoredLines() const;
  /// Main thread only: folds the extents of lines that other threads added into maxLineWidth.
  void MeasurePending();
  void Measure(const F::String& line);
  void SetHScroll(int value);
  bool HandleKey(const irr::SEvent::SKeyInput& key);
  bool Run(const F::String& line);
  void Store(const F::String& line);
  /// Main thread only: logs the text with the prefix, which the log handler must not copy back.
  void Echo(const char16_t* prefix, const F::String& text);

  CEGUI::Rectf rect;
  CEGUI::Renderer* renderer;
  CEGUI::GeometryBuffer* geometryBuffer = nullptr;
  CEGUI::Texture* tintTexture = nullptr;
  CEGUI::BasicImage* tint = nullptr;
  CEGUI::Event::Connection renderConnection;
  bool statsVisible = false;
  F::Array<Stat*> stats;
  F::Dictionary<F::String, Stat*> statsByName;
  bool visible = false;
  F::String input;
  int cursorPos = 0;
  // Guards lines, bufferPos and pending: the log writes lines from any thread.
  mutable std::mutex linesLock;
  F::RingBuffer<F::String> lines;
  F::Array<F::String> pending;
  std::thread::id mainThread;
  // Main thread only: how deep commands run, and whether a line is being logged for the shell.
  int commandDepth = 0;
  bool echoing = false;
  int rows;
  int bufferPos = 0;
  int maxLineWidth = 0;
  int hScroll = 0;
  F::RingBuffer<F::String> history;
  int historyIndex = -1;
  F::String fontName;
  F::Dictionary<F::String, ConsoleCommand*> commands;
  F::Array<ConsoleCommand*> aliases;
  bool blinkRestart = true;
  std::int64_t blinkStart = 0;
  Clock clock;
  KeyDecoder decodeKey;
};
