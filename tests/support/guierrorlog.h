#pragma once
// GuiErrorLog: the GUI library's logger in a test program. It drops the library's ordinary lines
// and keeps its errors (a property a window does not have, a missing file), so that a test can
// tell that what it loaded logged none.
#include <CEGUI/Logger.h>

#include <string>

namespace TestSupport
{
class GuiErrorLog : public CEGUI::Logger
{
public:
  /// Keeps an error's line; the call stack the library logs after it is left out.
  void logEvent(const CEGUI::String& message, CEGUI::LoggingLevel level = CEGUI::Standard) override
  {
    if (level != CEGUI::Errors)
      return;
    const std::string line(message.c_str());
    if (line.find("Start of Backtrace") != std::string::npos)
      inBacktrace = true;
    else if (inBacktrace)
      inBacktrace = line.find("End of Backtrace") == std::string::npos;
    else
      errors += line + "\n";
  }
  void setLogFilename(const CEGUI::String&, bool) override {}

  /// The errors logged since the last call, one a line; forgets them.
  std::string TakeErrors()
  {
    std::string taken;
    taken.swap(errors);
    return taken;
  }

private:
  std::string errors;
  bool inBacktrace = false;
};
} // namespace TestSupport
