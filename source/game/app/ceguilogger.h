#pragma once
// CeguiLogger and NullLogger: the GUI library's logger, made before the GUI system so that it
// becomes the library's one logger. CeguiLogger prints the lines of its level and the more
// important ones to the framework console; NullLogger drops everything.
#include "framework/util/string.h"

#include <CEGUI/Logger.h>

class CeguiLogger : public CEGUI::Logger
{
public:
  /// "CEGUI[" + level name + "] " + message, trailing white space trimmed, one line feed.
  static F::String FormatLine(const CEGUI::String& message, CEGUI::LoggingLevel level);

  void logEvent(const CEGUI::String& message, CEGUI::LoggingLevel level = CEGUI::Standard) override;
  void setLogFilename(const CEGUI::String&, bool) override {}
};

class NullLogger : public CEGUI::Logger
{
public:
  void logEvent(const CEGUI::String&, CEGUI::LoggingLevel) override {}
  void setLogFilename(const CEGUI::String&, bool) override {}
};

/// The logger for the setting [game] ceguilog (exact texts): "none" makes a NullLogger, the
/// others a CeguiLogger of the named level, warnings for any other text.
CEGUI::Logger* CreateCeguiLogger(const F::String& setting);
