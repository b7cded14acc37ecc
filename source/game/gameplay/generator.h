#pragma once
// Game::Generator: the offer generator and the game's one source of chance. Every random
// decision of the running game draws from its `random`; only random row picks of the game
// database use the framework's shared generator. Each opened game reseeds it from the host's
// tick count, so the sequence is not saved with the game.
#include "framework/core/refcounted.h"
#include "framework/db/dataset.h"
#include "framework/math/random.h"
#include "framework/time/datetime.h"
#include "framework/util/string.h"
#include "game/db/tablerow.h"

/// A staff member's gender, stored as "m" or "f".
class Gender
{
public:
  enum Code
  {
    Male = 0,
    Female = 1
  };
};

namespace Game
{
class Generator : public F::RefCounted
{
  F_DECLARE_CLASS(Generator);

public:
  /// Staff photos are told apart by age: up to 30, 31-40, 41-50 and 51-60 years.
  static constexpr int NumBirthDateSpans = 4;

  Generator();
  ~Generator() override;

  /// Counts the staff photos and reseeds; asserts that the generator is closed.
  void Open();
  void Close();
  bool IsOpen() const { return this->open; }

  /// 0..3 with the chances 10 %, 20 % (1), 30 % (2) and 40 % (3).
  int RandomRating();
  /// A bit set of trainings: `count` obligatory ones and, with experience, optional ones.
  int RandomTrainings(int count, int years, bool professional);
  /// A birth date that makes a person 19 to 60 years old at `now`.
  F::DateTime RandomBirthDate(F::DateTime now);
  /// Years of driving: between a tenth and all of the years since the 20th birthday.
  float RandomExperience(F::DateTime birthDate, F::DateTime now);
  /// Counts the photos of each gender and age class in the data folder's staff photos.
  void CountStaffImages();
  /// A photo id (1000 × gender + 100 × age class + number) of the person's gender and age.
  int PickStaffImage(int gender, F::DateTime birthDate, F::DateTime now);
  /// A surname and a first name of the gender, each among the least often given ones.
  void PickName(int gender, F::String& name, F::String& firstName);
  /// A name of the column drawn among the entries whose use count is the lowest; counts it.
  F::String PickLeastUsedName(const F::Attr::AttrId& nameColumn, const F::Attr::AttrId& countColumn,
                              const F::Ptr<F::Db::Dataset>& usedDataset);
  /// A registration "<prefix> XY 123" not yet used in the fleet values (after 50 tries the last
  /// one drawn); never one of the forbidden letter pairs.
  F::String MakeRegistration(const F::Ptr<F::Attr::AttributeTable>& fleetValues, const F::String& prefix);
  /// The ClientCategories row of the highest category that the game has unlocked.
  TableRow CurrentClientCategory() const;

  /// The game's source of chance.
  F::Math::Random random;

private:
  /// Draws a new seed from the host's tick count and the current state; a seed of 0 becomes 1.
  void Reseed();

  bool open = false;
  int numStaffImages[2][NumBirthDateSpans] = {};
};
} // namespace Game
