#pragma once
// A test element that must be moved by its constructors: it points at itself and counts the
// live instances, so the containers' relocation and release paths can be checked.
#include <atomic>

struct Tracked
{
  static std::atomic<int> live;

  Tracked(int value = 0) : self(this), value(value) { ++live; }
  Tracked(const Tracked& other) : self(this), value(other.Checked()) { ++live; }
  Tracked(Tracked&& other) noexcept : self(this), value(other.Checked()) { ++live; }
  ~Tracked()
  {
    Checked();
    self = nullptr;
    --live;
  }
  Tracked& operator=(const Tracked& other)
  {
    Checked();
    value = other.Checked();
    return *this;
  }
  bool operator==(const Tracked& other) const { return Checked() == other.Checked(); }
  bool operator<(const Tracked& other) const { return Checked() < other.Checked(); }

  /// The value, or -999 when the object was moved as raw bytes or is not alive.
  int Checked() const { return self == this ? value : -999; }

  Tracked* self;
  int value;
};
