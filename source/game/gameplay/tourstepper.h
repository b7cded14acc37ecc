#pragma once
// The states of a tour as it runs through time.
namespace Game
{
/// A tour's state, stored in the "TourState" column; 0 means planned but not started.
class TourState
{
public:
  enum Code
  {
    Inactive = 0,
    Active,
    Paused,
    Waiting,
    Servicing,
    Load,
    Unload,
    Police,
    AccidentMinor,
    AccidentMajor,
    AccidentDisastrous,
    AtStation,
    AtStationLate,
    AtFinalStation,
    Aborted,
    Count
  };
};
} // namespace Game
