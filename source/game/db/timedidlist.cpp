// The checks that keep malformed timed id texts from savegames out of the game's lists.
#include "game/db/timedidlist.h"

namespace TimedIdText
{
bool IsWritableHourCode(int code)
{
  // Codes from 2100-01-01 up to the MaxValue code name dates that the codec refuses to write.
  return code == DataUtil::DateTimeMinVal || code >= DataUtil::DateTimeMaxVal ||
         (code > DataUtil::DateTimeMinVal && code < DataUtil::DateTimeLimitVal);
}

void WarnDropped(const char* what) { F::Warning("TimedIdList: malformed text, %s dropped", what); }
} // namespace TimedIdText
