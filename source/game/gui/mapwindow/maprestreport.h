#pragma once
// MapRestReport: what the log says of a map window's picture. It says when the window starts to
// move or load tiles, and when it is at rest again, once a frame drawn at rest (every tile of the
// view in place, no glide, zoom or fade) has been shown: a picture that has stood still for a
// while is no proof where tiles load slowly. A window hidden while it moved says so, and each
// showing is reported anew.
class MapRestReport
{
public:
  /// The window's update while it is shown; `busy` when its picture is still to change by itself.
  void Updated(const char* name, bool busy);
  /// A frame of the window was drawn, `busy` as it was drawn.
  void Drawn(bool busy) { this->restDrawn = !busy; }
  /// The window's update while it is hidden.
  void Hidden(const char* name);

private:
  bool reportedBusy = false;
  bool reportedRest = false;
  bool restDrawn = false;
};
