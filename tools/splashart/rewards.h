#pragma once
// The reward pictures of the rewards screen: for every row of the game database's table Rewards,
// "<id %02d>.jpg" (400 x 300, the thing the owner can buy, in the look of the splash pictures) and
// "locked/<id %02d>.jpg" (the same picture greyed and dimmed under a padlock, for a reward not yet
// unlocked).
#include <string>

namespace SplashArt
{
/// False, with a message on stderr, when the database cannot be read, a reward has no picture
/// here or a file cannot be written.
bool DrawRewards(const std::string& database, const std::string& folder);
} // namespace SplashArt
