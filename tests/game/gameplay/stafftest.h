#pragma once
// A fixture for the employees' tests: a new headless game in which the tests hire employees of
// their own from applicant rows they make, buy vehicles and plan tours for them (the fleet's
// fixture), and set the game time where a case needs it.
#include "game/db/gamecolumns.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicletest.h"

namespace TestSupport
{
/// What an applicant brings.
struct Applicant
{
  F::DateTime birthDate = F::DateTime(1980, 3, 15);
  bool professional = false;
  /// Bit k: the training of type k.
  int trainings = 0;
  /// Whole years of driving at the time of hiring.
  float years = 5.5f;
  int loyalty = 10;
};

class StaffTest : public VehicleTest
{
public:
  /// Hires a new employee at the salary from an applicant row made for it.
  Game::Staff Hire(const Applicant& applicant = Applicant(), int salary = 1500)
  {
    const F::DateTime now = Manager().Now();
    const int offerId = AddRow(TableId::StaffOffer, [&](const TableRow& row) {
      row.SetString(Attr::Name, "Muster");
      row.SetString(Attr::FirstName, "Max");
      row.SetString(Attr::Gender, "m");
      row.SetDateTime(Attr::BirthDate, applicant.birthDate);
      row.SetFloat(Attr::YearsOfExperience, Game::ExperienceYears(applicant.years, now, applicant.birthDate));
      row.SetInt(Attr::Loyalty, applicant.loyalty);
      row.SetInt(Attr::ImageId, 1001);
      row.SetBool(Attr::Professional, applicant.professional);
      row.SetBool(Attr::TrainingHazardous, (applicant.trainings & 1) != 0);
      row.SetBool(Attr::TrainingSafety, (applicant.trainings & 2) != 0);
      row.SetBool(Attr::TrainingEfficient, (applicant.trainings & 4) != 0);
      row.SetBool(Attr::TrainingDamagePrevention, (applicant.trainings & 8) != 0);
      row.SetBool(Attr::TrainingCargoSafety, (applicant.trainings & 16) != 0);
      row.SetDateTime(Attr::ExpiryDate, F::DateTime::MaxValue);
    });
    TramixDb::Transaction transaction;
    return Game::Staff::CreateFromApplicant(TramixDb::Instance()->GetTableRow(TableId::StaffOffer, offerId), salary);
  }

  /// Writes cells of an employee's row as a savegame or an earlier step would have left them.
  static void Write(const Game::Staff& staff, const std::function<void(const TableRow&)>& fill)
  {
    TramixDb::Transaction transaction;
    fill(staff.Row());
  }

  F::Math::Random& Random() { return Manager().GetGenerator()->random; }

  static F::TimeSpan Days(int days) { return F::TimeSpan(days, 0, 0, 0); }
};
} // namespace TestSupport
