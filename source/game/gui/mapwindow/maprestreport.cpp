// MapRestReport: the map window's log lines on moving and coming to rest.
#include "game/gui/mapwindow/maprestreport.h"

#include "framework/core/debug.h"

void MapRestReport::Updated(const char* name, bool busy)
{
  if (busy)
  {
    this->restDrawn = false;
    if (!this->reportedBusy)
      F::Printf("Map window '%s' moves or loads tiles.\n", name);
    this->reportedBusy = true;
    this->reportedRest = false;
    return;
  }
  // The update after the frame drawn at rest: that frame has been shown.
  if (this->restDrawn && !this->reportedRest)
  {
    F::Printf("Map window '%s' at rest: every tile of its view drawn.\n", name);
    this->reportedRest = true;
    this->reportedBusy = false;
  }
}

void MapRestReport::Hidden(const char* name)
{
  if (this->reportedBusy)
    F::Printf("Map window '%s' hidden while it moved or loaded tiles.\n", name);
  *this = MapRestReport();
}
