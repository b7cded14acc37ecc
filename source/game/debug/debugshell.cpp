// The debug shell: lines, history, completion, input, stats and drawing.
#include "game/debug/debugshell.h"

#include "framework/core/debug.h"
#include "game/debug/clearcommand.h"
#include "game/debug/commandalias.h"
#include "game/debug/helpcommand.h"
#include "game/debug/togglestatscommand.h"

#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cstdarg>
#include <utility>

namespace
{
// The blanks trimmed from script lines and history entries; CompleteInput also uses them to tell a
// single word from a line with arguments.
const char* const Blanks = " \t\n\r\f\v";
const float MarginX = 8.0f;
const float MarginY = 5.0f;
const float SpaceBelow = 5.0f;
const float StatsTop = 3.0f;
// The frame timer's ticks: 100 ns.
const std::int64_t BlinkPeriod = 1000 * 10000;
const char* const TintImage = "debugshell/tint";

F::String Trimmed(const F::String& text)
{
  F::String copy(text);
  copy.TrimLeft(Blanks);
  copy.TrimRight(Blanks);
  return copy;
}

bool IsPrintable(wchar_t c)
{
  // Refuses C0 controls, DEL, the C1 range 0x80 to 0x9F, surrogate halves and anything above
  // 0xFFFF, since each accepted character is inserted as one char16_t.
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c < 0xE000) && c <= 0xFFFF;
}
} // namespace

// Negative buffer and history sizes become zero, and rows becomes at least one. The constructing
// thread is recorded as the main thread, the only one that echoes to the log and measures text at
// once.
DebugShell::DebugShell(const CEGUI::Rectf& rect, CEGUI::Renderer* renderer, int rows, int lineBufferSize, int historySize,
                       Clock clock, KeyDecoder decodeKey)
  : rect(rect), renderer(renderer), lines(std::max(lineBufferSize, 0)), mainThread(std::this_thread::get_id()),
    rows(std::max(rows, 1)), history(std::max(historySize, 0)), clock(std::move(clock)),
    decodeKey(std::move(decodeKey))
{
  Register(this);
  F_ASSERT(renderer != nullptr);
  F_ASSERT(rect.getWidth() * rect.getHeight() > 0.0f);
  this->geometryBuffer = &renderer->createGeometryBuffer();
  this->geometryBuffer->setClippingRegion(rect);
  CEGUI::GUIContext& root = CEGUI::System::getSingleton().getDefaultGUIContext();
  root.clearGeometry(CEGUI::RQ_OVERLAY);
  // Overlay geometry already queued is cleared; from then on the shell draws from the render-queue
  // callback, which filters for the overlay queue itself.
  this->renderConnection = root.subscribeEvent(CEGUI::RenderingSurface::EventRenderQueueStarted,
                                               CEGUI::Event::Subscriber(&DebugShell::OnRenderQueueStarted, this));
  // The tint: one black pixel with alpha 0xB0.
  const std::uint32_t pixel = 0xB0000000u;
  this->tintTexture = &renderer->createTexture("debugshell", CEGUI::Sizef(1.0f, 1.0f));
  this->tintTexture->loadFromMemory(&pixel, CEGUI::Sizef(1.0f, 1.0f), CEGUI::Texture::PF_RGBA);
  CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
  // An image of this name that is already defined is reused instead of being created a second
  // time; the destructor destroys it.
  if (!images.isDefined(TintImage))
    images.create("BasicImage", TintImage);
  this->tint = static_cast<CEGUI::BasicImage*>(&images.get(TintImage));
  this->tint->setTexture(this->tintTexture);
  // The area covers the single texel, so rendering stretches it over the destination area that
  // Draw passes, with auto scaling off so that area is taken in pixels.
  this->tint->setArea(CEGUI::Rectf(0.0f, 0.0f, 1.0f, 1.0f));
  this->tint->setOffset(CEGUI::Vector2f(0.0f, 0.0f));
  this->tint->setAutoScaled(CEGUI::ASM_Disabled);
  this->AddCommand("clear", new ClearCommand);
  this->AddCommand("help", new HelpCommand);
  this->AddCommand("togglestats", new ToggleStatsCommand);
  // The alias comes after its target because AddAlias refuses a target that is not registered yet.
  this->AddAlias("tst", "togglestats");
}

DebugShell::~DebugShell()
{
  Unregister();
  this->renderConnection->disconnect();
  for (Stat* stat : this->stats)
    delete stat;
  // Aliases are held in commands too, so this loop deletes them as well; AddCommand keeps each
  // pointer under one name only, so none is deleted twice.
  for (auto it = this->commands.begin(); it != this->commands.end(); ++it)
    delete it.Value();
  // The image goes before the texture it points at, and both before the geometry buffer.
  CEGUI::ImageManager::getSingleton().destroy(TintImage);
  this->renderer->destroyTexture(*this->tintTexture);
  this->renderer->destroyGeometryBuffer(*this->geometryBuffer);
}

void DebugShell::SetVisible(bool value)
{
  this->visible = value;
  // Restarts the blink so the caret shows at once when the shell opens or closes.
  this->blinkRestart = true;
}

void DebugShell::AddStat(const F::String& name, const F::String& format, bool left)
{
  // A stat added again under an existing name keeps its object and its place in the drawing order.
  Stat* stat = this->statsByName.ValueOrDefault(name, nullptr);
  if (stat == nullptr)
  {
    stat = new Stat;
    this->stats.Append(stat);
    this->statsByName.Set(name, stat);
  }
  stat->format = format;
  stat->left = left;
  // Clearing the value makes the next SetStat format even a value equal to the old one, since
  // SetStat skips unchanged values.
  stat->value.Clear();
  stat->text.Clear();
}

void DebugShell::SetStat(const F::String& name, const F::Variant& value)
{
  Stat* stat = this->statsByName.ValueOrDefault(name, nullptr);
  if (stat == nullptr || stat->value == value)
    return;
  // The format is a printf-style wide format whose conversion must fit the value: an int for ints,
  // a double for floats, a string for bools (the text FromBool gives) and for strings. Example:
  // "FPS: %d" with 60 gives "FPS: 60".
  const std::u16string format(stat->format.AsWideCharPtr());
  switch (value.GetType())
  {
  case F::Variant::IntT:
    stat->text = F::String::FromFormatWide(format.c_str(), value.GetInt());
    break;
  case F::Variant::BoolT:
    stat->text = F::String::FromFormatWide(format.c_str(), F::String::FromBool(value.GetBool()).AsWideCharPtr());
    break;
  case F::Variant::FloatT:
    stat->text = F::String::FromFormatWide(format.c_str(), static_cast<double>(value.GetFloat()));
    break;
  case F::Variant::DateTimeT:
    // For dates the format goes to the date's own formatting instead of printf.
    stat->text = value.GetDateTime().ToString(stat->format);
    break;
  case F::Variant::StringT:
    stat->text = F::String::FromFormatWide(format.c_str(), value.GetString().AsWideCharPtr());
    break;
  // Other kinds draw an empty line but still store the value, so repeating the same value is
  // skipped too.
  default:
    stat->text.Clear();
    break;
  }
  stat->value = value;
}

void DebugShell::RemoveStat(const F::String& name)
{
  Stat* stat = this->statsByName.ValueOrDefault(name, nullptr);
  if (stat == nullptr)
    return;
  // The stat leaves both the name lookup and the drawing order before it is deleted; the other
  // stats keep their order.
  this->statsByName.Erase(this->statsByName.Find(name));
  this->stats.Remove(stat);
  delete stat;
}

F::String DebugShell::GetStatText(const F::String& name) const
{
  Stat* stat = this->statsByName.ValueOrDefault(name, nullptr);
  return stat != nullptr ? stat->text : F::String();
}

void DebugShell::AddCommand(const F::String& name, ConsoleCommand* command)
{
  if (name.IsEmpty() || command == nullptr)
    return;
  // The destructor deletes each entry once, so a pointer already registered under any name is
  // ignored here.
  for (auto it = this->commands.begin(); it != this->commands.end(); ++it)
  {
    if (it.Value() == command)
      return;
  }
  ConsoleCommand* old = this->commands.ValueOrDefault(name, nullptr);
  if (old != nullptr)
  {
    // Replacing a name deletes the old command, and if that was an alias it also leaves the alias
    // list.
    this->aliases.Remove(old);
    delete old;
  }
  this->commands.Set(name, command);
}

void DebugShell::AddAlias(const F::String& name, const F::String& target)
{
  if (name.IsEmpty() || name == target)
    return;
  ConsoleCommand* command = this->GetCommand(target);
  // Only plain commands can be targets, so aliases never chain; the aliases list marks which
  // entries in commands are aliases.
  if (command == nullptr || this->aliases.Contains(command))
    return;
  // The alias is given the target's name and a lookup by name, not the target's pointer.
  CommandAlias* alias = new CommandAlias(target, [this](const F::String& key) { return this->GetCommand(key); });
  // If the alias name already names a command, that command is deleted and replaced.
  this->AddCommand(name, alias);
  this->aliases.Append(alias);
}

ConsoleCommand* DebugShell::GetCommand(const F::String& name) const
{
  return this->commands.ValueOrDefault(name, nullptr);
}

F::Array<F::String> DebugShell::GetCommandNames() const
{
  F::Array<F::String> names;
  for (auto it = this->commands.begin(); it != this->commands.end(); ++it)
  {
    // Aliases are left out so each command is listed once; the order is the dictionary's, and help
    // sorts it.
    if (!this->aliases.Contains(it.Value()))
      names.Append(it.Key());
  }
  return names;
}

bool DebugShell::Execute(const F::String& line)
{
  // The line is echoed to the log and stored before it runs, so its output follows it in the
  // shell.
  this->Echo(u"console> ", line);
  this->Store(line);
  // While the depth is above zero, lines printed on the main thread are echoed to the log as well;
  // scripts nest calls and the depth stacks.
  ++this->commandDepth;
  const bool done = this->Run(line);
  --this->commandDepth;
  return done;
}

bool DebugShell::Run(const F::String& line)
{
  const F::Array<F::String> args = QuotedSplit(line);
  // A line with no arguments succeeds and is not kept in history.
  if (args.IsEmpty())
    return true;
  ConsoleCommand* command = this->GetCommand(args[0]);
  // Unknown commands are not kept in history.
  if (command == nullptr)
  {
    this->PrintfWide(u"Unknown command `%s`.", args[0].AsWideCharPtr());
    return false;
  }
  // A known command goes into history whether it succeeds or not, so a call with wrong arguments
  // can be recalled and corrected.
  if (command->Execute(*this, args))
  {
    this->AddHistory(line);
    return true;
  }
  this->Printf("Missing or invalid arguments.");
  const F::String help = command->GetHelp(args[0]);
  if (!help.IsEmpty())
    this->PrintText("Usage: " + help);
  this->AddHistory(line);
  return false;
}

bool DebugShell::ExecuteScript(const F::String& text)
{
  const F::Array<F::String> pieces = text.Split("\n", false);
  for (int i = 0; i < pieces.Size(); ++i)
  {
    const F::String line = Trimmed(pieces[i]);
    if (line.IsEmpty() || line.CharAt(0) == u'#')
      continue;
    if (!this->Execute(line))
      F::WarningWide(u"Script error on line %d:\n%s\n", i + 1, pieces[i].AsWideCharPtr());
  }
  return true;
}

void DebugShell::AddLine(const F::String& line)
{
  // During a command on the main thread the line is also logged with a "console: " prefix; Echo
  // marks it so AddLogLine drops the copy the log handler passes back.
  if (std::this_thread::get_id() == this->mainThread && this->commandDepth > 0)
    this->Echo(u"console: ", line);
  this->Store(line);
}

void DebugShell::AddLogLine(const F::String& line)
{
  // The log handler hands the shell's own echo back: the shell holds that line already.
  if (std::this_thread::get_id() == this->mainThread && this->echoing)
    return;
  this->Store(line);
}

void DebugShell::Echo(const char16_t* prefix, const F::String& text)
{
  if (std::this_thread::get_id() != this->mainThread)
    return;
  this->echoing = true;
  F::PrintfWide(u"%s%s\n", prefix, text.AsWideCharPtr());
  this->echoing = false;
}

void DebugShell::Store(const F::String& line)
{
  const bool onMainThread = std::this_thread::get_id() == this->mainThread;
  {
    std::lock_guard<std::mutex> lock(this->linesLock);
    // Only the buffer append and the pending list need the lock; measuring on the main thread
    // happens after it is released.
    this->lines.Add(line);
    // The font builds glyph textures while it measures, which only the drawing thread may do.
    if (!onMainThread)
      this->pending.Append(line);
  }
  if (onMainThread)
    this->Measure(line);
}

void DebugShell::Printf(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const F::String line = F::String::FromFormatArgList(format, args);
  va_end(args);
  this->AddLine(line);
}

void DebugShell::PrintfWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  const F::String line = F::String::FromFormatWideArgList(format, args);
  va_end(args);
  this->AddLine(line);
}

void DebugShell::AddLines(const F::Array<F::String>& lines)
{
  for (const F::String& line : lines)
    this->AddLine(line);
}

void DebugShell::PrintText(const F::String& text) { this->AddLines(text.Split("\n", false)); }

void DebugShell::ClearLines()
{
  std::lock_guard<std::mutex> lock(this->linesLock);
  // The capacity is kept. maxLineWidth is not reset, so horizontal scrolling still allows for the
  // widest line ever stored.
  this->lines = F::RingBuffer<F::String>(this->lines.Capacity());
  this->bufferPos = 0;
}

F::Array<F::String> DebugShell::GetLines() const
{
  std::lock_guard<std::mutex> lock(this->linesLock);
  F::Array<F::String> copy;
  for (int i = 0; i < this->lines.Size(); ++i)
    copy.Append(this->lines[i]);
  return copy;
}

F::Array<F::String> DebugShell::GetVisibleLines() const
{
  std::lock_guard<std::mutex> lock(this->linesLock);
  const int stored = this->lines.Size();
  // bufferPos counts lines scrolled back from the newest and never exceeds back, which Scroll
  // keeps under the same lock.
  const int back = std::max(0, stored - this->rows);
  F_ASSERT(this->bufferPos <= back);
  const int first = std::max(0, stored - this->rows - this->bufferPos);
  F::Array<F::String> shown;
  for (int i = first; i < std::min(first + this->rows, stored); ++i)
    shown.Append(this->lines[i]);
  return shown;
}

int DebugShell::StoredLines() const
{
  std::lock_guard<std::mutex> lock(this->linesLock);
  return this->lines.Size();
}

void DebugShell::MeasurePending()
{
  F::Array<F::String> taken;
  {
    std::lock_guard<std::mutex> lock(this->linesLock);
    // Swapping under the lock lets other threads keep appending while the taken lines are measured
    // outside it.
    std::swap(taken, this->pending);
  }
  for (const F::String& line : taken)
    this->Measure(line);
}

void DebugShell::Measure(const F::String& line)
{
  CEGUI::System* system = CEGUI::System::getSingletonPtr();
  // Without the GUI system or a default font the widest width stays as it is.
  if (system == nullptr)
    return;
  const CEGUI::Font* font = system->getDefaultGUIContext().getDefaultFont();
  if (font != nullptr)
    this->maxLineWidth = std::max(this->maxLineWidth, static_cast<int>(font->getTextExtent(line.AsCeguiString(), 2.0f)));
}

int DebugShell::GetMaxLineWidth()
{
  this->MeasurePending();
  return this->maxLineWidth;
}

void DebugShell::SetInput(const F::String& text)
{
  this->input = text;
  this->cursorPos = text.Length();
}

F::Array<F::String> DebugShell::GetHistory() const
{
  F::Array<F::String> copy;
  for (int i = 0; i < this->history.Size(); ++i)
    copy.Append(this->history[i]);
  return copy;
}

void DebugShell::Scroll(int delta)
{
  std::lock_guard<std::mutex> lock(this->linesLock);
  // A positive delta moves towards older lines. Example: 15 lines and 10 rows give back 5, so
  // Scroll(8) from 0 stops at 5.
  const int back = std::max(0, this->lines.Size() - this->rows);
  this->bufferPos = std::clamp(this->bufferPos + delta, 0, back);
}

int DebugShell::MaxHorizontalScroll()
{
  const int width = this->GetMaxLineWidth();
  return std::max(0, static_cast<int>(static_cast<float>(width) - (this->rect.right() - this->rect.left()) - 2.0f * MarginX));
}

void DebugShell::SetHScroll(int value) { this->hScroll = std::clamp(value, 0, this->MaxHorizontalScroll()); }

void DebugShell::AddHistory(const F::String& line)
{
  // An entry equal to the newest is not added again; an older copy is removed, so the entry moves
  // to the newest end and history holds no duplicates.
  const F::String entry = Trimmed(line);
  const int index = this->history.IndexOf(entry);
  if (index != -1)
  {
    if (index == this->history.Size() - 1)
      return;
    this->history.EraseIndex(index);
  }
  this->history.Add(entry);
}

void DebugShell::BrowseHistory(int direction)
{
  const int n = this->history.Size();
  if (n == 0)
    return;
  // Slots 0 to n-1 are entries and slot n is the blank input, which historyIndex -1 stands for.
  // Example with n = 3: from -1, Up gives (-1+3-1+1)%4 = 2, the newest; from 0, Up wraps to slot 3
  // and clears the input; from -1, Down gives 0, the oldest.
  const int index = (this->historyIndex + n + direction + 1) % (n + 1);
  if (index == n)
  {
    this->historyIndex = -1;
    this->input.Clear();
  }
  else
  {
    this->historyIndex = index;
    this->input = this->history[index];
  }
  this->cursorPos = this->input.Length();
}

void DebugShell::CompleteInput()
{
  F::String prefix(this->input);
  prefix.TrimLeft(Blanks);
  // Completion works only on a single word, leading blanks aside; any blank after it means
  // arguments, and nothing is done.
  if (prefix.IsEmpty() || prefix.ContainsAny(Blanks))
    return;
  F::String found;
  int count = 0;
  for (auto it = this->commands.begin(); it != this->commands.end(); ++it)
  {
    const F::String& name = it.Key();
    if (name.Length() >= prefix.Length() && name.Substring(0, prefix.Length()) == prefix)
    {
      found = name;
      ++count;
    }
  }
  // Only a unique match completes, aliases included. Example with only the built-ins: "to" becomes
  // "togglestats", while "t" matches both it and "tst" and stays.
  if (count == 1)
    this->SetInput(found);
}

bool DebugShell::HandleInput(const irr::SEvent& event)
{
  if (!this->visible)
    return false;
  if (event.EventType == irr::EET_KEY_INPUT_EVENT)
  {
    this->blinkRestart = true;
    if (event.KeyInput.PressedDown)
      this->HandleKey(event.KeyInput);
    // Every key event is consumed while the shell is open, releases included, so the game receives
    // no keys during typing.
    return true;
  }
  bool consumed = false;
  if (event.EventType == irr::EET_MOUSE_INPUT_EVENT)
  {
    if (event.MouseInput.Event == irr::EMIE_MOUSE_WHEEL)
    {
      // Wheel up shows older lines, one per notch; the next Up then browses history from the
      // newest entry again.
      this->Scroll(event.MouseInput.Wheel >= 0.0f ? 1 : -1);
      this->historyIndex = -1;
    }
    // Mouse moves pass through; other mouse events are consumed.
    consumed = event.MouseInput.Event != irr::EMIE_MOUSE_MOVED;
  }
  this->blinkRestart = consumed;
  return consumed;
}

bool DebugShell::HandleKey(const irr::SEvent::SKeyInput& key)
{
  const bool ctrl = key.Control;
  // One row of overlap stays on screen when paging; with 10 rows a page is 9 lines.
  const int page = std::max(this->rows - 1, 1);
  // Without a decoder the engine's character is used as it comes; c is zero for keys that type
  // nothing.
  const wchar_t c = this->decodeKey ? this->decodeKey(key.Char) : key.Char;
  bool inTable = true;
  switch (key.Key)
  {
  case irr::KEY_RETURN:
    // Even an empty input goes through Execute; afterwards the view returns to the newest line so
    // the output is seen.
    this->Execute(this->input);
    this->input.Clear();
    this->cursorPos = 0;
    {
      std::lock_guard<std::mutex> lock(this->linesLock);
      this->bufferPos = 0;
    }
    break;
  case irr::KEY_BACK:
    F_ASSERT((this->cursorPos >= 0) && (this->cursorPos <= this->input.Length()));
    if (this->cursorPos > 0)
    {
      this->input.EraseAt(this->cursorPos - 1);
      --this->cursorPos;
    }
    break;
  case irr::KEY_DELETE:
    F_ASSERT((this->cursorPos >= 0) && (this->cursorPos <= this->input.Length()));
    if (this->cursorPos < this->input.Length())
      this->input.EraseAt(this->cursorPos);
    break;
  case irr::KEY_TAB:
    this->CompleteInput();
    break;
  case irr::KEY_PRIOR:
    this->Scroll(-page);
    break;
  case irr::KEY_NEXT:
    this->Scroll(page);
    break;
  case irr::KEY_UP:
    if (ctrl)
      this->Scroll(-1);
    else
    {
      this->BrowseHistory(-1);
      // Returning here skips the historyIndex reset at the end, which would undo the browse.
      return true;
    }
    break;
  case irr::KEY_DOWN:
    if (ctrl)
      this->Scroll(1);
    else
    {
      this->BrowseHistory(1);
      return true;
    }
    break;
  case irr::KEY_LEFT:
    // Ctrl with Left or Right scrolls sideways by 10, clamped to the scroll range.
    if (ctrl)
      this->SetHScroll(this->hScroll - 10);
    else
      this->cursorPos = std::max(this->cursorPos - 1, 0);
    break;
  case irr::KEY_RIGHT:
    if (ctrl)
      this->SetHScroll(this->hScroll + 10);
    else
      this->cursorPos = std::min(this->cursorPos + 1, this->input.Length());
    break;
  case irr::KEY_HOME:
    if (ctrl)
      this->hScroll = 0;
    else
      this->cursorPos = 0;
    break;
  case irr::KEY_END:
    if (ctrl)
      this->hScroll = this->MaxHorizontalScroll();
    else
      this->cursorPos = this->input.Length();
    break;
  default:
    // A key outside the table types its character at the cursor when the character is printable.
    inTable = false;
    if (c != 0 && IsPrintable(c))
    {
      this->input.Insert(this->cursorPos, F::String::FromChar(static_cast<char16_t>(c)));
      ++this->cursorPos;
    }
    break;
  }
  // A handled key or a typed character ends history browsing; a key outside the table with no
  // character leaves it.
  if (inTable || c != 0)
    this->historyIndex = -1;
  return true;
}

bool DebugShell::OnRenderQueueStarted(const CEGUI::EventArgs& args)
{
  if (static_cast<const CEGUI::RenderQueueEventArgs&>(args).queueID != CEGUI::RQ_OVERLAY)
    return false;
  // Draw and DrawStats both reset and fill the one geometry buffer, so only one of them runs per
  // frame.
  if (this->visible)
    this->Draw();
  else if (this->statsVisible)
    this->DrawStats();
  return true;
}

CEGUI::Font* DebugShell::GetFont() const
{
  // With no font name the GUI's default font is used; a name that is not defined gives null, and
  // then nothing is drawn.
  if (this->fontName.IsEmpty())
    return const_cast<CEGUI::Font*>(CEGUI::System::getSingleton().getDefaultGUIContext().getDefaultFont());
  CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
  if (!fonts.isDefined(this->fontName.AsCeguiString()))
    return nullptr;
  return &fonts.get(this->fontName.AsCeguiString());
}

void DebugShell::Draw()
{
  CEGUI::Font* font = this->GetFont();
  if (font == nullptr)
    return;
  // Lines stored by other threads are measured here, on the drawing thread.
  this->MeasurePending();
  this->geometryBuffer->reset();
  const CEGUI::ColourRect white(CEGUI::Colour(0xFFFFFFFF));
  const float h = font->getFontHeight();
  const float w = this->rect.right() - this->rect.left();
  // The panel holds the output rows plus the input line. Example: font height 16, 10 rows, bottom
  // 768: panel 11 * 16 + 5 = 181, top 768 - 181 - 5 = 582, and the tint spans 577 to 768.
  const float panel = static_cast<float>(this->rows + 1) * h + SpaceBelow;
  const float top = this->rect.bottom() - panel - MarginY;
  // Horizontal scroll shifts all text left; the clip keeps it within the side margins.
  const float x = MarginX - static_cast<float>(this->hScroll);
  const CEGUI::Rectf clip(CEGUI::Vector2f(MarginX, top), CEGUI::Sizef(w - 2.0f * MarginX, panel));
  const CEGUI::Rectf tintArea(CEGUI::Vector2f(0.0f, top - MarginY), CEGUI::Sizef(w, panel + 2.0f * MarginY));
  this->tint->render(*this->geometryBuffer, this->rect, &tintArea, white);
  float y = top;
  for (const F::String& line : this->GetVisibleLines())
  {
    font->drawText(*this->geometryBuffer, line.AsCeguiString(), CEGUI::Vector2f(x, y), &clip, white);
    y += h;
  }
  // Without a clock now stays 0, elapsed stays 0 and the caret never blinks.
  const std::int64_t now = this->clock ? this->clock() : 0;
  if (this->blinkRestart)
  {
    this->blinkStart = now;
    this->blinkRestart = false;
  }
  const std::int64_t elapsed = now - this->blinkStart;
  // BlinkPeriod is one second in 100-ns ticks, so the caret is on for the first half of each
  // second.
  const bool cursorShown = elapsed <= BlinkPeriod / 2;
  if (elapsed > BlinkPeriod)
    this->blinkStart += ((elapsed - 1) / BlinkPeriod) * BlinkPeriod;
  const float inputY = top + static_cast<float>(this->rows) * h + SpaceBelow;
  const CEGUI::String prompt("> ");
  font->drawText(*this->geometryBuffer, prompt + this->input.AsCeguiString(), CEGUI::Vector2f(x, inputY), &clip, white);
  if (cursorShown)
  {
    // The caret goes after the prompt and the input up to the cursor, then moves left by the width
    // of the bar glyph so that it ends there.
    float caretX = x + font->getTextExtent(prompt) + font->getTextExtent(this->input.AsCeguiString().substr(0, static_cast<size_t>(this->cursorPos)));
    const CEGUI::FontGlyph* glyph = font->getGlyphData('|');
    if (glyph != nullptr && glyph->getImage() != nullptr)
      caretX -= glyph->getImage()->getRenderedSize().d_width;
    font->drawText(*this->geometryBuffer, "|", CEGUI::Vector2f(caretX, inputY), &clip, white);
  }
  this->geometryBuffer->draw();
}

void DebugShell::DrawStats()
{
  CEGUI::Font* font = this->GetFont();
  if (font == nullptr)
    return;
  this->geometryBuffer->reset();
  const CEGUI::ColourRect white(CEGUI::Colour(0xFFFFFFFF));
  const float h = font->getFontHeight();
  // Left and right stats stack down their own sides separately, in insertion order; right ones are
  // aligned to the right margin by their measured width, and none is clipped.
  float leftY = this->rect.top() + StatsTop;
  float rightY = leftY;
  for (const Stat* stat : this->stats)
  {
    if (stat->left)
    {
      font->drawText(*this->geometryBuffer, stat->text.AsCeguiString(), CEGUI::Vector2f(this->rect.left() + MarginX, leftY), nullptr, white);
      leftY += h;
    }
    else
    {
      const float x = this->rect.right() - MarginX - font->getTextExtent(stat->text.AsCeguiString());
      font->drawText(*this->geometryBuffer, stat->text.AsCeguiString(), CEGUI::Vector2f(x, rightY), nullptr, white);
      rightY += h;
    }
  }
  this->geometryBuffer->draw();
}
