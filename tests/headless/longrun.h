#pragma once
// A long headless game: a new company played by the headless player day by day, with the
// invariants checked every day and a summary of how the company fared. The long-run tests and
// the game-day benchmark drive it.
#include "headless/headlessgame.h"
#include "headless/headlessplayer.h"
#include "headless/invariantcheck.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Headless
{
class LongRun
{
public:
  struct Summary
  {
    int days = 0;
    float account = 0.0f;
    int vehicles = 0;
    int staff = 0;
    int jobsDelivered = 0;
    int jobsLate = 0;
    int jobsFailed = 0;
    double km = 0.0;
    int policeChecks = 0;
    int finesPaid = 0;
    double fines = 0.0;
    int accidents = 0;
    /// What the owner had to put in to keep the company afloat.
    double rescued = 0.0;
    bool gameOver = false;

    std::string ToString() const;
  };

  /// A new game of the seed, played with the policy at the speed factor (game seconds per real
  /// second); extra money is put into the company first when the fleet target needs it.
  LongRun(uint32_t seed, const HeadlessPlayer::Policy& policy, int speedFactor = 35999);

  /// False when the new game could not be started.
  bool Started() const { return this->started; }

  /// Plays the days: each day runs to just past the evening refresh, the player decides, and
  /// the invariants are checked. Stops at the first day with faults (returned) or at game over.
  InvariantCheck::Faults PlayDays(int days);
  /// Frames until the game time reaches the target, each timed.
  void AdvanceTo(F::DateTime target);

  /// The frames run so far, their wall time and that of the slowest one, in seconds.
  int64_t Frames() const { return this->frames; }
  double FrameSeconds() const { return this->frameTime; }
  double WorstFrameSeconds() const { return this->worstFrame; }
  void ResetTiming();

  Summary Summarize() const;
  HeadlessGame& Game() { return this->game; }
  HeadlessPlayer& Player() { return *this->player; }
  InvariantCheck& Check() { return *this->check; }

  /// The number of game days a long-run test plays: TRAMIX_LONGRUN_DAYS when set, else the
  /// full length (a twelfth of it in a sanitizer build).
  static int DaysFromEnvironment(int fullDays);

private:
  /// Counts the messages of accidents and police checks that arrived since the last call and
  /// the kilometres the fleet drove.
  void NoteDay();

  HeadlessGame game;
  bool started = false;
  std::unique_ptr<HeadlessPlayer> player;
  std::unique_ptr<InvariantCheck> check;
  int days = 0;
  std::set<int> seenMessages;
  int policeChecks = 0;
  int accidents = 0;
  /// Per vehicle id, the mileage when first seen and now.
  std::map<int, std::pair<double, double>> mileage;
  int64_t frames = 0;
  double frameTime = 0.0;
  double worstFrame = 0.0;
};
} // namespace Headless
