#pragma once
// Game::Generator: the offer generator and the game's one source of chance. Every random
// decision of the running game draws from its `random`; only random row picks of the game
// database use the framework's shared generator. Each opened game reseeds it from the host's
// tick count, so the sequence is not saved with the game.
#include "framework/core/refcounted.h"
#include "framework/db/dataset.h"
#include "framework/math/random.h"
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "framework/util/string.h"
#include "game/db/tablerow.h"
#include "game/gameplay/types.h"

#include <cstdint>
#include <map>
#include <tuple>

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

  /// How often a city draw of the offers is tried before it falls back to a scan of the map.
  static constexpr int MaxCityDraws = 100;

  /// The evening refresh: ends withdrawn and expired offers and the accepted jobs that no tour
  /// took in time, then tops the offers up to a drawn count between the current client
  /// category's MinJobs and MaxJobs. The added rows, or null when none were added.
  F::Ptr<F::Db::Dataset> UpdateJobOffers(F::DateTime now);
  /// Ends the offers that expire or are withdrawn (10 % each evening) and the accepted jobs
  /// whose delivery window has passed; returns how many rows it ended.
  int RemoveExpiredJobOffers(F::DateTime now);
  /// Appends count offers of the unlocked clients to "Jobs_Current" and commits them once.
  F::Ptr<F::Db::Dataset> AddJobOffers(int count, F::DateTime now);
  /// One job for the debug shell: every argument that is unusable (a client or city id out of
  /// range, an amount or payment of 0, a cargo whose unit does not fit its type, a window that
  /// does not start before it ends) is drawn as for an offer. The new row of "Jobs_Current";
  /// none (with a warning) when the map has no two cities joined by road.
  TableRow CreateJob(int clientId, const F::String& desc, float amount, int pickupCityId, int deliveryCityId,
                     float payment, F::DateTime now, const Cargo& cargo, const F::DateTimeRange& pickupRange,
                     const F::DateTimeRange& deliveryRange);
  /// The Id of a random Clients row (from the framework's shared generator).
  int RandomClientId() const;
  /// The Id of a random Cities row (from the framework's shared generator).
  int RandomCityId() const;
  /// Two different cities joined by road, the pickup reachable from the origin; false (both -1)
  /// when the map has no such pair.
  bool RandomCityPair(int originCityId, int& pickupCityId, int& deliveryCityId);

  /// The amount of a job of the cargo in its unit; two 20' containers may become one 40'.
  float RandomAmount(const TableRow& categoryRow, Cargo& cargo);
  /// The first hour:00 on a day other than Sunday at or after the date rounded up to the hour.
  static F::DateTime NextWorkdayHour(int hour, F::DateTime date);
  /// The window moved to start at 08:00 and end at 18:00 of working days, keeping its length
  /// and adding a day for each Sunday inside; open ends stay open.
  static F::DateTimeRange AlignToWorkingHours(const F::DateTimeRange& range);
  /// The windows of an offer from an estimate of the trip from the origin over the pickup to
  /// the delivery, and the date until which the offer can be taken.
  void MakeJobDates(int pickupCityId, int deliveryCityId, const Cargo& cargo, F::DateTime now, int originCityId,
                    F::DateTimeRange& pickupRange, F::DateTimeRange& deliveryRange, F::DateTime& expiry);
  /// The arrival of a trip between two cities started at the date, estimated once for each
  /// trip, speed and start within the week.
  F::DateTime EstimateArrival(int fromCityId, int toCityId, float speed, F::DateTime start);
  /// The payment of a job: the drawn rate of the category times the cargo's value, by road
  /// distance and weight.
  float RandomPayment(const TableRow& categoryRow, const Cargo& cargo, float amount, float value, int pickupCityId,
                      int deliveryCityId);
  /// The payment for the distance (at least 50 km), the weight, the rate and the Yield bonus in
  /// percent, rounded up to tens.
  static float Payment(float distanceKm, float tonnes, float rate, float yieldPercent);

  /// The morning refresh of the applicants: ends the expired ones and adds up to the current
  /// client category's MinStaff, never beyond its MaxStaff. The added rows, or null when none.
  F::Ptr<F::Db::Dataset> UpdateApplicants(F::DateTime now);
  /// Deletes the applicants whose ExpiryDate is not after now; returns how many.
  int RemoveExpiredApplicants(F::DateTime now);
  /// Appends count generated applicants to "Staff_Offer" and commits them once.
  F::Ptr<F::Db::Dataset> AddApplicants(int count, F::DateTime now);
  /// Appends a professional applicant aged 35 to 45 of the rating class, years of driving and
  /// training bits, who never expires; not committed, so the caller can hire the row at once.
  void AddApplicant(TableRow& row, int rating, int years, int trainings, F::DateTime now);
  /// The Loyalty of a rating class: 18, 13, 8 or 3; -1 for a class out of range.
  static int LoyaltyOfRating(int rating);

  /// How many passes over the vehicle types in a row may add no used offer before the
  /// generation gives up: with no type of a positive Probability it never would.
  static constexpr int MaxEmptyOfferPasses = 100;

  /// The morning refresh of the vehicle offers: ends the expired used ones and adds up to
  /// types + 10 used offers, never beyond types + 35 offers. The added rows, or null when none.
  F::Ptr<F::Db::Dataset> UpdateVehicleOffers(F::DateTime now);
  /// Deletes the vehicle offers whose ExpiryDate is not after now; returns how many.
  int RemoveExpiredVehicleOffers(F::DateTime now);
  /// Appends count used-vehicle offers to "Vehicles_Offer" and commits them once; fewer, with a
  /// warning, when the types' Probability lets none be offered.
  F::Ptr<F::Db::Dataset> AddUsedVehicleOffers(int count, F::DateTime now);
  /// One offer of every vehicle type, new and never expiring; committed.
  F::Ptr<F::Db::Dataset> CreateNewVehicleOffers();
  /// Appends an offer of the type with the mileage, in the best condition, available at once
  /// and never expiring, with no price; not committed.
  void AddVehicleOffer(TableRow& row, int typeId, float mileage);
  /// Copies the type's name and Id into the offer.
  static void SetOfferType(const TableRow& offerRow, const TableRow& typeRow);
  /// A used mileage drawn by the mileage bands, in whole thousands of km.
  float RandomUsedMileage();
  /// The mileage class of a mileage: the first of ConditionMileageTable's limits it stays within.
  static int MileageClass(float mileage);
  /// A condition class 0 to 3 drawn by the chances of the mileage class.
  int RandomUsedCondition(int mileageClass);
  /// Upper mileage limits of the mileage classes 0 to 5.
  static const int ConditionMileageTable[6];

  /// The game's source of chance.
  F::Math::Random random;

private:
  /// Draws a new seed from the host's tick count and the current state; a seed of 0 becomes 1.
  void Reseed();

  bool open = false;
  /// The estimated trips of the open game by start city, end city, speed and start within its
  /// week: the rests of an estimate follow the calendar week only, so a trip started a week
  /// later lasts as long, and the roads do not change within a game.
  std::map<std::tuple<int, int, float, std::int64_t>, F::TimeSpan> tripDurations;
  int numStaffImages[2][NumBirthDateSpans] = {};
};
} // namespace Game
