#pragma once
// Game::NewGame: the new-game set-up, which turns the freshly opened template database into a
// running company with its start date, money, three vehicles, two drivers, a warmed-up market,
// its first credit line, the welcome message and the first vacation plan. The game manager owns
// it and runs it once when a new game opens.
#include "framework/util/string.h"

namespace Game
{
class Clock;
class Company;
class Manager;

class NewGame
{
public:
  /// The set-up of the manager's game, which sets its clock and company.
  NewGame(Manager& manager, Clock& clock, Company& company) : manager(manager), clock(clock), company(company) {}
  NewGame(const NewGame&) = delete;
  NewGame& operator=(const NewGame&) = delete;

  /// Sets the company up in the open template database.
  void SetUp(const F::String& companyName, const F::String& playerName);

private:
  Manager& manager;
  Clock& clock;
  Company& company;
};
} // namespace Game
