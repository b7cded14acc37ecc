#pragma once
// A long headless game: a new company played by the headless player day by day, with the
// invariants checked every day (and, when asked, its savegames) and a summary of how the company
// fared. The long-run tests and the game-day benchmark drive it.
#include "headless/headlessgame.h"
#include "headless/headlessplayer.h"
#include "headless/invariantcheck.h"

#include <map>
#include <memory>
#include <random>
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
    /// The motor vehicles among them.
    int motorVehicles = 0;
    int staff = 0;
    int jobsDelivered = 0;
    int jobsLate = 0;
    int jobsFailed = 0;
    /// The kilometres the motor vehicles drove (a combination counts once), and those of them
    /// driven with nothing on board.
    double km = 0.0;
    double emptyKm = 0.0;
    /// What servicing cost.
    double servicing = 0.0;
    /// The company's worth (account, open revenues and the dealer's price of the fleet) less
    /// the installments still owed, at the start and now.
    double startWorth = 0.0;
    double worth = 0.0;
    /// The owner's money put into the company (rescues included) and drawn from it.
    double privateIn = 0.0;
    double privateOut = 0.0;
    /// The account at the end of each full quarter of play (91 days).
    std::vector<float> quarterAccounts;
    /// The open offers after each evening's refresh, before the player chose: median and least.
    int openOffersMedian = 0;
    int openOffersMin = 0;
    int vehiclesReplaced = 0;
    int policeChecks = 0;
    int finesPaid = 0;
    double fines = 0.0;
    int accidents = 0;
    /// What the owner had to put in to keep the company afloat.
    double rescued = 0.0;
    bool gameOver = false;

    std::string ToString() const;
    /// The change in worth that the company earned itself (the owner's money left out), per
    /// motor vehicle and year.
    double ProfitPerVehicleYear() const;
  };

  /// A new game of the seed, played with the policy at the speed factor (game seconds per real
  /// second); extra money is put into the company first when the fleet target needs it.
  LongRun(uint32_t seed, const HeadlessPlayer::Policy& policy, int speedFactor = 35999);

  /// False when the new game could not be started.
  bool Started() const { return this->started; }

  /// Plays the days: each day runs to just past the evening refresh, the player decides, and
  /// the invariants are checked. Stops at the first day with faults (returned) or at game over.
  InvariantCheck::Faults PlayDays(int days);

  /// From now on PlayDays checks the savegames too. At the end of every day the state that a
  /// save writes (the running tours stored, as a pause stores them) must keep every rule of the
  /// check the game loads savegames with, repairing nothing. At a moment of every week, drawn
  /// from the seed, the game is saved into the folder and loaded back, both through the game's
  /// own paths, and must hold the same game (GameFingerprint); the run goes on with the loaded
  /// game, its random source seeded from a fresh tick count as a new session's would be.
  void CheckSavegames(const std::string& folder, uint32_t seed);
  /// The days whose state was checked as a savegame, and the savegames loaded back.
  int SavegameDaysChecked() const { return this->savegameDays; }
  int SavegamesLoaded() const { return this->savegamesLoaded; }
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
  /// After a frame: the kilometres each motor vehicle drove in it, empty when it had nothing on
  /// board at the frame's start (loading and unloading take an hour, a frame's length at most).
  void NoteFrame();
  /// The company's worth less its installment debt.
  double Worth();
  /// The savegame check on the state a save would write now; its problems and repairs as faults.
  void CheckSavegameContent(InvariantCheck::Faults& faults);
  /// The same on the rows as they are stored now.
  static void CheckStoredContent(InvariantCheck::Faults& faults);
  /// The moment of the save in the week from saveWeek.
  void DrawSaveMoment();
  /// Saves the game and loads it back, for CheckSavegames; false when the game could not go on.
  bool SaveAndLoad(InvariantCheck::Faults& faults);

  HeadlessGame game;
  bool started = false;
  std::unique_ptr<HeadlessPlayer> player;
  std::unique_ptr<InvariantCheck> check;
  int days = 0;
  std::set<int> seenMessages;
  int policeChecks = 0;
  int accidents = 0;
  /// Per motor vehicle id, the mileage when first seen and now.
  std::map<int, std::pair<double, double>> mileage;
  struct Motion
  {
    double km = 0.0;
    bool loaded = false;
  };
  /// Per motor vehicle id, the mileage and load after the last frame.
  std::map<int, Motion> motion;
  double emptyKm = 0.0;
  double startWorth = 0.0;
  std::vector<float> quarterAccounts;
  std::vector<int> openOffers;
  int64_t frames = 0;
  double frameTime = 0.0;
  double worstFrame = 0.0;
  int speedFactor = 0;
  /// The savegame checks: the folder (empty while off), the draws of the moments and the fresh
  /// tick counts, the start of the week of the next save and its moment.
  std::string saveFolder;
  std::mt19937 saveDraws;
  F::DateTime saveWeek;
  F::DateTime nextSave;
  int savegameDays = 0;
  int savegamesLoaded = 0;
};
} // namespace Headless
