// The game's column definitions: names, class codes, types, defaults and registration order.
#include "game/db/gamecolumns.h"

#include "framework/attr/attributetable.h"
#include "framework/attr/frameworkattrs.h"

#include <gtest/gtest.h>
#include <map>

using F::Attr::AttrDefBase;

namespace
{
// One expected column definition: its registered name, its four-character code and the value type
// its AttrId must report.
struct Column
{
  // Looked up with AttrDefBase::FindByName, which matches case exactly.
  const char* name;
  // Turned into an F::FourCC with FourCC::FromString; four codes (ge01, ge05, ge06, cm10) appear
  // twice in the table.
  const char* code;
  // Selects which default getter the first test checks, and is tallied per type.
  F::Attr::AttributeType type;
};

// Every game column; the first test requires exactly 232 entries, 78 Int, 17 Bool, 70 Float, 27
// DateTime and 40 String, so adding, removing or retyping an entry here means updating those
// counts. Where a code repeats, as ge01 for Name and VersionInfo, the entry further down is the
// one a lookup by code returns.
const Column Columns[] = {
  {"Id", "ge00", F::Attr::IntType},
  {"Name", "ge01", F::Attr::StringType},
  {"Amount", "ge02", F::Attr::FloatType},
  {"Min", "ge03", F::Attr::FloatType},
  {"Max", "ge04", F::Attr::FloatType},
  {"Payment", "ge05", F::Attr::FloatType},
  {"Benefit", "ge06", F::Attr::FloatType},
  {"PosX", "ge07", F::Attr::FloatType},
  {"PosY", "ge08", F::Attr::FloatType},
  {"Price", "ge09", F::Attr::FloatType},
  {"Distance", "ge10", F::Attr::FloatType},
  {"Duration", "ge11", F::Attr::FloatType},
  {"MinPayment", "ge12", F::Attr::FloatType},
  {"MaxPayment", "ge13", F::Attr::FloatType},
  {"Probability", "ge14", F::Attr::FloatType},
  {"PaymentActual", "ge15", F::Attr::FloatType},
  {"ImageId", "ge50", F::Attr::IntType},
  {"DateFrom", "ge51", F::Attr::DateTimeType},
  {"DateUntil", "ge52", F::Attr::DateTimeType},
  {"ExpiryDate", "ge53", F::Attr::DateTimeType},
  {"TypeId", "ge54", F::Attr::IntType},
  {"CurrDate", "ge57", F::Attr::DateTimeType},
  {"StartDate", "ge58", F::Attr::DateTimeType},
  {"Date", "ge59", F::Attr::DateTimeType},
  {"Flag", "ge60", F::Attr::BoolType},
  {"Desc", "ge61", F::Attr::StringType},
  {"Count1", "ge62", F::Attr::IntType},
  {"Count2", "ge63", F::Attr::IntType},
  {"Count3", "ge64", F::Attr::IntType},
  {"Value", "ge65", F::Attr::FloatType},
  {"Yield", "ge66", F::Attr::FloatType},
  {"IncomeChange", "ge67", F::Attr::FloatType},
  {"PurchaseFactor", "ge68", F::Attr::FloatType},
  {"SellingFactor", "ge69", F::Attr::FloatType},
  {"NextId", "ge70", F::Attr::IntType},
  {"PrevId", "ge71", F::Attr::IntType},
  {"DateFinished", "ge72", F::Attr::DateTimeType},
  {"Message", "ge73", F::Attr::StringType},
  {"Subject", "ge74", F::Attr::StringType},
  {"Text", "ge75", F::Attr::StringType},
  {"StringId", "ge76", F::Attr::StringType},
  {"PurchaseDate", "ge77", F::Attr::DateTimeType},
  {"UnlockId", "ge80", F::Attr::IntType},
  {"Unique", "ge81", F::Attr::BoolType},
  {"Count", "ge82", F::Attr::IntType},
  {"Debug", "ge99", F::Attr::IntType},
  {"VersionInfo", "ge01", F::Attr::IntType},
  {"SaveIndex", "ge05", F::Attr::IntType},
  {"SecondsPlayed", "ge06", F::Attr::IntType},
  {"SpeedNormal", "gl10", F::Attr::IntType},
  {"SpeedFast", "gl11", F::Attr::IntType},
  {"SpeedVeryFast", "gl12", F::Attr::IntType},
  {"TutorialFlags", "gl13", F::Attr::IntType},
  {"PlayerName", "cm00", F::Attr::StringType},
  {"Account", "cm01", F::Attr::FloatType},
  {"PrivateAccount", "cm02", F::Attr::FloatType},
  {"CreditLine", "cm03", F::Attr::FloatType},
  {"InterestAccount", "cm04", F::Attr::FloatType},
  {"InterestOverdraft", "cm05", F::Attr::FloatType},
  {"InterestCredit", "cm06", F::Attr::FloatType},
  {"InterestPrivate", "cm07", F::Attr::FloatType},
  {"OpenRevenues", "cm08", F::Attr::FloatType},
  {"PrivateDrawing", "cm09", F::Attr::FloatType},
  {"VehicleCondition", "cm10", F::Attr::IntType},
  {"MaintenanceInterval", "cm10", F::Attr::IntType},
  {"GameTime", "cm11", F::Attr::DateTimeType},
  {"GameTimeStart", "cm12", F::Attr::DateTimeType},
  {"CountryCode", "co00", F::Attr::StringType},
  {"RegionCode", "co01", F::Attr::StringType},
  {"SpecialJobs", "ci00", F::Attr::BoolType},
  {"DisplayPriority", "ci01", F::Attr::IntType},
  {"ClientCategoryIdList", "cl01", F::Attr::StringType},
  {"PaymentMorale", "cl02", F::Attr::FloatType},
  {"JobsCompleted", "cl03", F::Attr::IntType},
  {"JobsLate", "cl04", F::Attr::IntType},
  {"JobsFailed", "cl05", F::Attr::IntType},
  {"Unit", "ca00", F::Attr::StringType},
  {"Perishable", "ca01", F::Attr::BoolType},
  {"Hazardous", "ca02", F::Attr::BoolType},
  {"ClientIdList", "ca03", F::Attr::StringType},
  {"PickupCityIdList", "ca04", F::Attr::StringType},
  {"DeliveryCityIdList", "ca05", F::Attr::StringType},
  {"Container", "ca06", F::Attr::BoolType},
  {"CategoryId", "ca07", F::Attr::IntType},
  {"CargoCategoryIdList", "ca08", F::Attr::StringType},
  {"MinGeneral", "ca30", F::Attr::FloatType},
  {"MaxGeneral", "ca31", F::Attr::FloatType},
  {"MinContainer", "ca32", F::Attr::FloatType},
  {"MaxContainer", "ca33", F::Attr::FloatType},
  {"MinLiquids", "ca34", F::Attr::FloatType},
  {"MaxLiquids", "ca35", F::Attr::FloatType},
  {"ContainerChance", "ca36", F::Attr::FloatType},
  {"LiquidsAmount", "ca37", F::Attr::FloatType},
  {"HeavyAmount", "ca38", F::Attr::FloatType},
  {"VehicleId", "vh00", F::Attr::IntType},
  {"VehicleType", "vh10", F::Attr::StringType},
  {"Payload", "vh11", F::Attr::FloatType},
  {"Mileage", "vh12", F::Attr::FloatType},
  {"MileageService", "vh13", F::Attr::FloatType},
  {"Availability", "vh14", F::Attr::FloatType},
  {"Registration", "vh15", F::Attr::StringType},
  {"Condition", "vh16", F::Attr::IntType},
  {"ConnectionId", "vh17", F::Attr::IntType},
  {"NextService", "vh18", F::Attr::DateTimeType},
  {"DriverBindingList", "vh20", F::Attr::StringType},
  {"VehicleInsurance", "vh22", F::Attr::IntType},
  {"ServiceUntil", "vh23", F::Attr::DateTimeType},
  {"PriceNew", "vh24", F::Attr::FloatType},
  {"Sold", "vh25", F::Attr::BoolType},
  {"VehicleState", "vh26", F::Attr::IntType},
  {"ServiceCondition", "vh27", F::Attr::IntType},
  {"ConditionAfterService", "vh28", F::Attr::IntType},
  {"InsurancePerYear", "vh29", F::Attr::FloatType},
  {"InsuranceMonth", "vh30", F::Attr::IntType},
  {"ConsumptionMin", "vh32", F::Attr::FloatType},
  {"ConsumptionMax", "vh33", F::Attr::FloatType},
  {"FixedRatePerKm", "vh34", F::Attr::FloatType},
  {"StaffId", "st00", F::Attr::IntType},
  {"FirstNameFemale", "st01", F::Attr::StringType},
  {"FirstNameMale", "st02", F::Attr::StringType},
  {"FirstName", "st03", F::Attr::StringType},
  {"Gender", "st04", F::Attr::StringType},
  {"BirthDate", "st05", F::Attr::DateTimeType},
  {"YearsOfExperience", "st06", F::Attr::FloatType},
  {"Salary", "st07", F::Attr::IntType},
  {"Loyalty", "st08", F::Attr::IntType},
  {"Professional", "st10", F::Attr::BoolType},
  {"TrainingHazardous", "st11", F::Attr::BoolType},
  {"TrainingSafety", "st12", F::Attr::BoolType},
  {"TrainingEfficient", "st13", F::Attr::BoolType},
  {"TrainingDamagePrevention", "st14", F::Attr::BoolType},
  {"TrainingCargoSafety", "st15", F::Attr::BoolType},
  {"HiredSince", "st17", F::Attr::DateTimeType},
  {"HiredUntil", "st18", F::Attr::DateTimeType},
  {"VacationDate1", "st19", F::Attr::DateTimeType},
  {"VacationDate2", "st20", F::Attr::DateTimeType},
  {"SickFrom", "st21", F::Attr::DateTimeType},
  {"SickUntil", "st22", F::Attr::DateTimeType},
  {"Age", "st23", F::Attr::IntType},
  {"DriverQualification", "st24", F::Attr::StringType},
  {"VehicleBindingList", "st25", F::Attr::StringType},
  {"DrivingHoursWeek", "st26", F::Attr::FloatType},
  {"DrivingHoursDay", "st27", F::Attr::FloatType},
  {"NotAvailableUntil", "st28", F::Attr::DateTimeType},
  {"SicknessHandled", "st29", F::Attr::BoolType},
  {"MinStaff", "st30", F::Attr::IntType},
  {"MaxStaff", "st31", F::Attr::IntType},
  {"TrainingDate", "st32", F::Attr::DateTimeType},
  {"TrainingType", "st33", F::Attr::IntType},
  {"JobId", "jo00", F::Attr::IntType},
  {"JobIdList", "jo01", F::Attr::StringType},
  {"JobType", "jo02", F::Attr::IntType},
  {"JobState", "jo03", F::Attr::IntType},
  {"ClientId", "jo10", F::Attr::IntType},
  {"CargoDesc", "jo11", F::Attr::StringType},
  {"CargoType", "jo12", F::Attr::StringType},
  {"PickupCityId", "jo13", F::Attr::IntType},
  {"PickupCountry", "jo14", F::Attr::StringType},
  {"PickupDateFrom", "jo15", F::Attr::DateTimeType},
  {"PickupDateUntil", "jo16", F::Attr::DateTimeType},
  {"DeliveryCityId", "jo17", F::Attr::IntType},
  {"DeliveryCountry", "jo18", F::Attr::StringType},
  {"DeliveryDateFrom", "jo19", F::Attr::DateTimeType},
  {"DeliveryDateUntil", "jo20", F::Attr::DateTimeType},
  {"PickupCity", "jo21", F::Attr::StringType},
  {"DeliveryCity", "jo22", F::Attr::StringType},
  {"PickupDate", "jo23", F::Attr::StringType},
  {"DeliveryDate", "jo24", F::Attr::StringType},
  {"CompletionStatus", "jo30", F::Attr::IntType},
  {"RegularPickupCityId", "jo40", F::Attr::IntType},
  {"RegularDeliveryCityId", "jo41", F::Attr::IntType},
  {"SpecialDeliveryCityId", "jo45", F::Attr::IntType},
  {"MinJobs", "jo46", F::Attr::IntType},
  {"MaxJobs", "jo47", F::Attr::IntType},
  {"InstanceId", "in00", F::Attr::IntType},
  {"InstanceIdList", "in01", F::Attr::StringType},
  {"Route", "in10", F::Attr::StringType},
  {"RoutePos", "in11", F::Attr::StringType},
  {"DriverBinding", "in12", F::Attr::StringType},
  {"DriverAssignment", "in13", F::Attr::IntType},
  {"CurrentDriver", "in14", F::Attr::IntType},
  {"DayStart", "in15", F::Attr::DateTimeType},
  {"KmDriven", "in16", F::Attr::FloatType},
  {"LastInterruptCheck", "in17", F::Attr::FloatType},
  {"TourState", "in18", F::Attr::IntType},
  {"WaitUntil", "in19", F::Attr::DateTimeType},
  {"NextState", "in20", F::Attr::IntType},
  {"NextDuration", "in21", F::Attr::FloatType},
  {"DriverAssignmentMax", "in22", F::Attr::IntType},
  {"EndRoutePos", "in23", F::Attr::StringType},
  {"KmDrivenPayed", "in24", F::Attr::FloatType},
  {"PayedCosts", "in25", F::Attr::FloatType},
  {"CargoSecured", "in26", F::Attr::BoolType},
  {"TourInfo", "in27", F::Attr::IntType},
  {"HandledJobIdList", "in28", F::Attr::StringType},
  {"InterruptCount", "in29", F::Attr::IntType},
  {"Figure", "is00", F::Attr::FloatType},
  {"Period", "is01", F::Attr::IntType},
  {"JobRevenues", "sc04", F::Attr::FloatType},
  {"VehicleDisposal", "sc05", F::Attr::FloatType},
  {"InsurancePayment", "sc06", F::Attr::FloatType},
  {"PrivateRetransfer", "sc07", F::Attr::FloatType},
  {"WageCosts", "sc09", F::Attr::FloatType},
  {"InsuranceCosts", "sc10", F::Attr::FloatType},
  {"InstallmentCosts", "sc11", F::Attr::FloatType},
  {"Overhead", "sc13", F::Attr::FloatType},
  {"FuelCosts", "sc14", F::Attr::FloatType},
  {"VehiclePurchase", "sc15", F::Attr::FloatType},
  {"MaintenanceCosts", "sc16", F::Attr::FloatType},
  {"BonusPayment", "sc17", F::Attr::FloatType},
  {"ExtraExtinctions", "sc18", F::Attr::FloatType},
  {"TotalJobs", "sc20", F::Attr::IntType},
  {"CargoJobs", "sc21", F::Attr::IntType},
  {"LiquidJobs", "sc22", F::Attr::IntType},
  {"ContainerJobs", "sc23", F::Attr::IntType},
  {"HeavyJobs", "sc24", F::Attr::IntType},
  {"TotalVehicles", "sc25", F::Attr::IntType},
  {"CargoVehicles", "sc26", F::Attr::IntType},
  {"LiquidVehicles", "sc27", F::Attr::IntType},
  {"ContainerVehicles", "sc28", F::Attr::IntType},
  {"SemiVehicles", "sc29", F::Attr::IntType},
  {"TrailerVehicles", "sc30", F::Attr::IntType},
  {"WorkDays", "sc31", F::Attr::IntType},
  {"SickDays", "sc32", F::Attr::IntType},
  {"FreeDays", "sc33", F::Attr::IntType},
  {"VacationDays", "sc34", F::Attr::IntType},
  {"InoccupiedDays", "sc35", F::Attr::IntType},
  {"PrivateExpenses", "sc36", F::Attr::FloatType},
  {"ValueList", "mg01", F::Attr::StringType},
  {"Read", "mg02", F::Attr::BoolType},
  {"Urgent", "mg03", F::Attr::BoolType},
  {"ReplyState", "mg04", F::Attr::IntType}};
} // namespace

// For each entry checks that a definition of that name exists, carries the listed code and type,
// starts at the zero value of its type and has the expected access mode; then compares the
// per-type totals.
TEST(GameColumns, EveryDefinitionIsRegisteredWithItsCodeTypeAndZeroDefault)
{
  // Catches an entry added to or removed from the table without the counts below being updated.
  ASSERT_EQ(std::size(Columns), 232u);
  // Counts entries per type so the totals at the end can be checked against the table.
  std::map<F::Attr::AttributeType, int> perType;
  for (const Column& c : Columns)
  {
    // Looks the definition up by its name text; a null result means no column of that name is
    // registered.
    const AttrDefBase* def = AttrDefBase::FindByName(F::String(c.name));
    // ASSERT rather than EXPECT because def is dereferenced next; a missing name ends the test
    // here.
    ASSERT_NE(def, nullptr) << c.name;
    // Codes are compared as FourCC values, so the text of the code and its conversion to a FourCC
    // must both agree.
    EXPECT_EQ(def->GetFourCC(), F::FourCC::FromString(F::String(c.code))) << c.name;
    // The AttrId built from the definition is what reports the type and the defaults checked
    // below.
    const F::Attr::AttrId id(*def);
    EXPECT_EQ(id.AttrType(), c.type) << c.name;
    ++perType[c.type];
    // Each type's default is its zero value: 0, false, 0.0f, DateTime::MinValue or the empty
    // string.
    switch (c.type)
    {
    case F::Attr::IntType:
      EXPECT_EQ(id.GetIntDefault(), 0);
      break;
    case F::Attr::BoolType:
      EXPECT_FALSE(id.GetBoolDefault());
      break;
    case F::Attr::FloatType:
      EXPECT_EQ(id.GetFloatDefault(), 0.0f);
      break;
    case F::Attr::DateTimeType:
      EXPECT_EQ(id.GetDateTimeDefault(), F::DateTime::MinValue);
      break;
    // Only StringType reaches this branch, since the five totals below add up to all 232 entries.
    default:
      EXPECT_TRUE(id.GetStringDefault().IsEmpty());
      break;
    }
    // Only these four names are expected with access mode 0; every other column must report 1.
    const bool fixed = F::String(c.name) == "Id" || F::String(c.name) == "VersionInfo" ||
                       F::String(c.name) == "SpecialJobs" || F::String(c.name) == "DisplayPriority";
    // The expected access mode is chosen by the fixed flag above and compared as an integer.
    EXPECT_EQ(def->GetAccessMode(), fixed ? 0 : 1) << c.name;
  }
  // 78 + 17 + 70 + 27 + 40 = 232, so no entry has a type outside these five.
  EXPECT_EQ(perType[F::Attr::IntType], 78);
  EXPECT_EQ(perType[F::Attr::BoolType], 17);
  EXPECT_EQ(perType[F::Attr::FloatType], 70);
  EXPECT_EQ(perType[F::Attr::DateTimeType], 27);
  EXPECT_EQ(perType[F::Attr::StringType], 40);
}

// Looking a code up must give the same definition object as looking up the name that owns it. For
// example "ge01" is listed for both Name and VersionInfo, so FindByFourCC of "ge01" must equal
// FindByName("VersionInfo"), and Name is then reachable only by name.
TEST(GameColumns, LookupByCodeGivesTheDefinitionLookupByNameGives)
{
  // Of the four shared codes the later definition is the one recorded.
  const std::map<std::string, std::string> sharedCodes = {
    {"ge01", "VersionInfo"}, {"ge05", "SaveIndex"}, {"ge06", "SecondsPlayed"}, {"cm10", "MaintenanceInterval"}};
  for (const Column& c : Columns)
  {
    // Builds a std::string from the code for the map lookup; a code not in the map is owned by its
    // own entry.
    const auto shared = sharedCodes.find(c.code);
    // For Payment the owner is SaveIndex, so "ge05" must resolve to SaveIndex's definition.
    const char* owner = shared != sharedCodes.end() ? shared->second.c_str() : c.name;
    // Compares the pointers the two lookups return, so each definition must exist as a single
    // object.
    EXPECT_EQ(AttrDefBase::FindByFourCC(F::FourCC::FromString(F::String(c.code))),
              AttrDefBase::FindByName(F::String(owner)))
      << c.name;
  }
  // Attr::Id is, by address, the object both lookups return.
  EXPECT_EQ(AttrDefBase::FindByName(F::String("Id")), &Attr::Id);
  EXPECT_EQ(AttrDefBase::FindByFourCC(F::FourCC("ge00")), &Attr::Id);
  // Pins the integer form of one code, so a change in how FourCC turns its four characters into a
  // number shows up here.
  EXPECT_EQ(F::FourCC("ge00").AsUInt(), 0x67653030u);
}

// Names are matched case-sensitively, so the game's columns sit beside the framework's lower-case
// attributes of similar names.
TEST(GameColumns, GameNamesAreDistinctFromTheFrameworkNames)
{
  // "Name" and "name" resolve to different definitions.
  EXPECT_NE(AttrDefBase::FindByName(F::String("Name")), AttrDefBase::FindByName(F::String("name")));
  EXPECT_EQ(AttrDefBase::FindByName(F::String("name")), &F::Attr::name);
  // The game's "Unique" is not the framework's unique attribute.
  EXPECT_NE(AttrDefBase::FindByName(F::String("Unique")), &F::Attr::unique);
}

// The values of a newly added row come from the columns' defaults, the same zero values the first
// test checks on the AttrIds.
TEST(GameColumns, NewRowHoldsTheColumnDefaults)
{
  // A bare AttributeTable with no database behind it, so only the column definitions supply the
  // values.
  F::Ptr<F::Attr::AttributeTable> table(new F::Attr::AttributeTable);
  // Columns are added between BeginAddColumns and EndAddColumns, before any row is added.
  table->BeginAddColumns();
  table->AddColumn(Attr::Id);
  table->AddColumn(Attr::Name);
  table->AddColumn(Attr::Date);
  table->AddColumn(Attr::Flag);
  table->AddColumn(Attr::Amount);
  table->EndAddColumns();
  // AddRow returns the new row's index, used to read each column back.
  const int row = table->AddRow();
  // Id reads back 0 on a new row, the IntType default.
  EXPECT_EQ(table->GetInt(Attr::Id, row), 0);
  EXPECT_TRUE(table->GetString(Attr::Name, row).IsEmpty());
  EXPECT_EQ(table->GetDateTime(Attr::Date, row), F::DateTime::MinValue);
  EXPECT_FALSE(table->GetBool(Attr::Flag, row));
  EXPECT_EQ(table->GetFloat(Attr::Amount, row), 0.0f);
}
