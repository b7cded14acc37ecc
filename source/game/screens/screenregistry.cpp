// The screens' registry: the in-game screens that have no behaviour of their own yet are the
// screen handler with their layout, tabs, panel item and title.
#include "game/screens/screenregistry.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screen00.h"
#include "game/screens/screen01.h"
#include "game/screens/screen10.h"
#include "game/screens/screen11.h"
#include "game/screens/screen20.h"
#include "game/screens/screen21.h"
#include "game/screens/screen22.h"
#include "game/screens/screen30.h"
#include "game/screens/screen31.h"
#include "game/screens/screen40.h"
#include "game/screens/screen41.h"
#include "game/screens/screen50.h"
#include "game/screens/screen51.h"
#include "game/screens/screen52.h"
#include "game/screens/screenhandler.h"

#include <CEGUI/CEGUI.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace ScreenRegistry
{
// The screens' records, one per file: an array of external linkage is always emitted, so its
// references keep each screen's file, and with it the record's registration, in the program.
extern const F::Rtti* const records[];
const F::Rtti* const records[] = {&Screen00::RTTI, &Screen01::RTTI, &Screen10::RTTI, &Screen11::RTTI, &Screen20::RTTI,
                                  &Screen21::RTTI, &Screen22::RTTI, &Screen30::RTTI, &Screen31::RTTI, &Screen40::RTTI,
                                  &Screen41::RTTI, &Screen50::RTTI, &Screen51::RTTI, &Screen52::RTTI};

void Link() { (void)records; }
} // namespace ScreenRegistry

F::String IndexSuffix(int index) { return index < 0 ? F::String() : F::String::FromFormat("_%d", index); }

int GetWindowIndex(const CEGUI::Window* window)
{
  F_ASSERT(window != nullptr);
  const CEGUI::String& name = window->getName();
  const size_t last = name.rfind('_');
  if (last == CEGUI::String::npos || last + 1 >= name.length())
    return -1;
  const std::string digits = name.substr(last + 1).c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(digits.c_str(), &end, 10);
  if (end == digits.c_str() || *end != 0 || errno != 0 || value < INT32_MIN || value > INT32_MAX)
    return -1;
  return static_cast<int>(value);
}

CEGUI::Window* GetScreenWindow(const ScreenHandler* screen, const char* part, int index)
{
  F_ASSERT(screen != nullptr);
  return UiUtil::FindWindow(screen->GetWindowPrefix() + part + IndexSuffix(index));
}

CEGUI::Window* GetSpeedButtonWindow(int index) { return UiUtil::FindWindow(F::String("speed_btn") + IndexSuffix(index)); }
