// The new-game set-up: the start date, the company, its fleet and staff, the market, the credit
// line, the welcome message and the vacations.
#include "game/gameplay/newgame.h"

#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

namespace Game
{
namespace
{
const float StartAccount = 10000.0f;
const float StartPrivateAccount = 1000.0f;
/// The vehicle types of the starting fleet, bought new with partial insurance.
const int StartVehicleTypes[] = {2, 7, 9};
const int PartialInsurance = 1;
const char* const RegistrationPrefix = "B";
/// The two starting drivers: rating class, years of driving, salary.
const int StartDrivers = 2;
const int StartDriverRating = 0;
const int StartDriverYears = 5;
const int StartDriverSalary = 1500;
/// The days before the start on which the market is generated as if the game had run.
const int WarmUpDays = 10;

/// The first Monday of the clock's month at 08:00: the Monday on or before the 1st when that
/// lies in the month, else the one after it. The rule holds for every year.
F::DateTime NewGameStart(F::DateTime wallClock)
{
  const F::DateTime first = MonthStart(wallClock);
  F::DateTime monday = first.PreviousDayOfWeek(1);
  if (monday < first)
    monday = monday + F::TimeSpan(7, 0, 0, 0);
  return monday + F::TimeSpan(0, 8, 0, 0);
}
} // namespace

void NewGame::SetUp(const F::String& companyName, const F::String& playerName)
{
  TramixDb* const db = TramixDb::Instance();
  Generator& generator = *this->manager.GetGenerator();
  {
    TramixDb::Transaction transaction;
    const F::DateTime start = NewGameStart(Host::Instance()->WallClock());
    const TableRow globals = this->manager.GlobalsRow();
    globals.SetDateTime(Attr::GameTime, start);
    globals.SetDateTime(Attr::GameTimeStart, start);
    this->clock.now = start;

    this->company = Company::Create(companyName, playerName);
    this->company.SetAccount(StartAccount);
    this->company.SetPrivateAccount(StartPrivateAccount);

    const F::Ptr<F::Db::Dataset> offers = db->Data(TableId::VehiclesOffer);
    for (int typeId : StartVehicleTypes)
    {
      TableRow offer;
      generator.AddVehicleOffer(offer, typeId, 0.0f);
      const F::String registration =
        generator.MakeRegistration(db->Data(TableId::VehiclesFleet)->Values(), RegistrationPrefix);
      Vehicle::CreateFromOffer(offer, registration, PartialInsurance);
      DataUtil::DeleteLastRow(offers);
    }
    const F::Ptr<F::Db::Dataset> applicants = db->Data(TableId::StaffOffer);
    for (int i = 0; i < StartDrivers; ++i)
    {
      const int trainings = generator.RandomTrainings(0, StartDriverYears, true);
      TableRow applicant;
      generator.AddApplicant(applicant, StartDriverRating, StartDriverYears, trainings, start);
      Staff::CreateFromApplicant(applicant, StartDriverSalary);
      DataUtil::DeleteLastRow(applicants);
    }
    applicants->CommitChanges();
    offers->CommitChanges();

    generator.CreateNewVehicleOffers();
    for (int k = -WarmUpDays; k <= 0; ++k)
    {
      const F::DateTime day = start + F::TimeSpan(k, 0, 0, 0);
      generator.UpdateApplicants(day);
      generator.UpdateVehicleOffers(day);
    }
    generator.UpdateJobOffers(start);
    this->company.SetCreditLine(Company::CreditLineOf(this->company.FleetValue()));

    DataUtil::Params params;
    params.Set("subject_id", F::String(MsgWelcomeSubject.name));
    params.Set("content_id", F::String(MsgWelcomeContent.name));
    params.Set("greeting", "0");
    params.Set("company_name", this->company.Row().GetString(Attr::Name));
    this->manager.GetMessageManager()->AddMessage(
      MessageKind::Localized, params, true, true, start, F::DateTime::MaxValue);
    db->CommitChanges();
  }
  this->manager.OnNewYear(F::TimeSpan(GameCalendar::VacationHorizonDays, 0, 0, 0));
  db->CommitChanges();
}
} // namespace Game
