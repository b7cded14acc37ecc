// Fuzz target of a real savegame, changed and then played: at start-up the headless player runs
// a new game for a few evenings and the target keeps the savegame it saves while tours are under
// way. Each input changes that savegame, which the game then loads and plays for a game day. A
// changed file may be refused at load; it must never end the game. No console exists here, so a
// failed assertion or an error ends the process, and libFuzzer reports the input.
//
// The input: the first byte chooses the kind of change (modulo 3), the second how many (modulo
// 4, plus 1), and the rest, read eight bytes at a time (zeros once it runs out), chooses where:
// 0 flips one bit of single values of the game tables and seals the file again (a hand edit),
// 1 flips bits anywhere in the file and seals it again, 2 flips them without sealing (damage on
// the disk, which the file's checksum must refuse). The seeds in fuzz/corpus/savegameplay are
// made by fuzz/savegameplayseeds.sh.
#include "fuzzfolder.h"
#include "headless/headlessgame.h"
#include "headless/headlessplayer.h"
#include "support/savegameimage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
/// Draws the choices of the changes from the input.
class InputChoices
{
public:
  InputChoices(const uint8_t* data, size_t size) : data(data), size(size) {}
  uint64_t operator()()
  {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
      value = (value << 8) | (this->next < this->size ? this->data[this->next++] : 0u);
    return value;
  }

private:
  const uint8_t* data;
  size_t size;
  size_t next = 0;
};

/// The game, opened once with its data, and the savegame every input changes.
class Setting
{
public:
  Setting()
  {
    if (Headless::BuiltData().empty())
      std::abort();
    if (!this->game.NewGame())
      std::abort();
    Headless::HeadlessPlayer::Policy policy;
    policy.fleetTarget = 4;
    Headless::HeadlessPlayer player(this->game, policy);
    this->game.RunAtFactor(Game::Manager::MaxSpeedFactor);
    for (int evening = 0; evening < 3; ++evening)
    {
      this->game.AdvanceTo(this->game.Manager().Now().Date() + F::TimeSpan(0, 19, 1, 0));
      player.PlayEvening();
    }
    this->game.AdvanceTo(this->game.Manager().Now().Date() + F::TimeSpan(1, 10, 0, 0));
    this->game.Manager().Pause();
    this->image = TestSupport::RunningGameImage();
    this->game.EndGame();
    this->path = Fuzz::FuzzFolder::Get().Path() + "/Fuzz.sav";
  }

  Headless::HeadlessGame game;
  TestSupport::Image image;
  std::string path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Setting setting;
  if (size < 2)
    return 0;
  const int kind = data[0] % 3;
  const int changes = data[1] % 4 + 1;
  InputChoices choices(data + 2, size - 2);
  TestSupport::Image image = setting.image;
  for (int i = 0; i < changes; ++i)
  {
    if (kind == 0)
    {
      std::string what;
      image = TestSupport::FlipValue(image, choices, what);
      continue;
    }
    const uint64_t bit = choices() % (image.size() * 8);
    image[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
  }
  if (kind == 1)
    F::Db::ImageSeal::Seal(image.data(), static_cast<int64_t>(image.size()));
  TestSupport::WriteImage(image, setting.path);

  const bool loaded = setting.game.LoadGame(F::Io::URI(F::String::FromUtf8(setting.path.c_str())));
  // A file damaged on the disk never passes its checksum (flips that cancel out damage nothing).
  const F::Db::ImageSeal::State seal = F::Db::ImageSeal::Check(image.data(), static_cast<int64_t>(image.size()));
  if (kind == 2 && loaded && seal != F::Db::ImageSeal::Intact)
    std::abort();
  if (!loaded)
    return 0;
  setting.game.RunAtFactor(Game::Manager::MaxSpeedFactor);
  setting.game.AdvanceDays(1);
  setting.game.EndGame();
  return 0;
}
