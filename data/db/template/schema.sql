-- Tables of the new-game template "db/template.db": everything the game writes; a savegame is a
-- copy of these tables.
--
-- Column types follow the game's attribute types: Int and Bool are INTEGER (Bool only 0 or 1),
-- Float is REAL, String TEXT, DateTime TEXT in "%Y-%m-%dT%H:%M:%S" ('' for not set). Defaults are
-- the attribute defaults; STRICT keeps every value in the storage class the game's reader asserts on.

CREATE TABLE Globals (
  Id INTEGER PRIMARY KEY,
  VersionInfo INTEGER NOT NULL DEFAULT 0,
  SaveIndex INTEGER NOT NULL DEFAULT 0,
  SecondsPlayed INTEGER NOT NULL DEFAULT 0,
  GameTime TEXT NOT NULL DEFAULT '',
  GameTimeStart TEXT NOT NULL DEFAULT '',
  SpeedNormal INTEGER NOT NULL DEFAULT 0,
  SpeedFast INTEGER NOT NULL DEFAULT 0,
  SpeedVeryFast INTEGER NOT NULL DEFAULT 0,
  Yield REAL NOT NULL DEFAULT 0,
  ClientCategoryIdList TEXT NOT NULL DEFAULT '',
  TutorialFlags INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Company (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  PlayerName TEXT NOT NULL DEFAULT '',
  Account REAL NOT NULL DEFAULT 0,
  PrivateAccount REAL NOT NULL DEFAULT 0,
  CreditLine REAL NOT NULL DEFAULT 0,
  InterestAccount REAL NOT NULL DEFAULT 0,
  InterestOverdraft REAL NOT NULL DEFAULT 0,
  InterestCredit REAL NOT NULL DEFAULT 0,
  InterestPrivate REAL NOT NULL DEFAULT 0,
  OpenRevenues REAL NOT NULL DEFAULT 0,
  PrivateDrawing REAL NOT NULL DEFAULT 0,
  VehicleCondition INTEGER NOT NULL DEFAULT 0,
  MaintenanceInterval INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Vehicles_Offer (
  Id INTEGER PRIMARY KEY,
  VehicleType TEXT NOT NULL DEFAULT '',
  TypeId INTEGER NOT NULL DEFAULT 0,
  Price REAL NOT NULL DEFAULT 0,
  Mileage REAL NOT NULL DEFAULT 0,
  Condition INTEGER NOT NULL DEFAULT 0,
  Availability REAL NOT NULL DEFAULT 0,
  ExpiryDate TEXT NOT NULL DEFAULT ''
) STRICT;

CREATE TABLE Vehicles_Fleet (
  Id INTEGER PRIMARY KEY,
  VehicleType TEXT NOT NULL DEFAULT '',
  TypeId INTEGER NOT NULL DEFAULT 0,
  Registration TEXT NOT NULL DEFAULT '',
  Mileage REAL NOT NULL DEFAULT 0,
  Condition INTEGER NOT NULL DEFAULT 0,
  NextService TEXT NOT NULL DEFAULT '',
  ServiceCondition INTEGER NOT NULL DEFAULT 0,
  ServiceUntil TEXT NOT NULL DEFAULT '',
  ConditionAfterService INTEGER NOT NULL DEFAULT 0,
  MileageService REAL NOT NULL DEFAULT 0,
  VehicleInsurance INTEGER NOT NULL DEFAULT 0,
  InsurancePerYear REAL NOT NULL DEFAULT 0,
  ConnectionId INTEGER NOT NULL DEFAULT 0,
  DriverBindingList TEXT NOT NULL DEFAULT '',
  InstanceIdList TEXT NOT NULL DEFAULT '',
  VehicleState INTEGER NOT NULL DEFAULT 0,
  NotAvailableUntil TEXT NOT NULL DEFAULT '',
  PurchaseDate TEXT NOT NULL DEFAULT ''
) STRICT;

CREATE TABLE Staff_Offer (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  FirstName TEXT NOT NULL DEFAULT '',
  Gender TEXT NOT NULL DEFAULT '',
  BirthDate TEXT NOT NULL DEFAULT '',
  YearsOfExperience REAL NOT NULL DEFAULT 0,
  Loyalty INTEGER NOT NULL DEFAULT 0,
  ImageId INTEGER NOT NULL DEFAULT 0,
  Professional INTEGER NOT NULL DEFAULT 0 CHECK (Professional IN (0, 1)),
  TrainingHazardous INTEGER NOT NULL DEFAULT 0 CHECK (TrainingHazardous IN (0, 1)),
  TrainingSafety INTEGER NOT NULL DEFAULT 0 CHECK (TrainingSafety IN (0, 1)),
  TrainingEfficient INTEGER NOT NULL DEFAULT 0 CHECK (TrainingEfficient IN (0, 1)),
  TrainingDamagePrevention INTEGER NOT NULL DEFAULT 0 CHECK (TrainingDamagePrevention IN (0, 1)),
  TrainingCargoSafety INTEGER NOT NULL DEFAULT 0 CHECK (TrainingCargoSafety IN (0, 1)),
  ExpiryDate TEXT NOT NULL DEFAULT ''
) STRICT;

CREATE TABLE Staff_Hired (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  FirstName TEXT NOT NULL DEFAULT '',
  Gender TEXT NOT NULL DEFAULT '',
  BirthDate TEXT NOT NULL DEFAULT '',
  YearsOfExperience REAL NOT NULL DEFAULT 0,
  Salary INTEGER NOT NULL DEFAULT 0,
  Loyalty INTEGER NOT NULL DEFAULT 0,
  ImageId INTEGER NOT NULL DEFAULT 0,
  Professional INTEGER NOT NULL DEFAULT 0 CHECK (Professional IN (0, 1)),
  TrainingHazardous INTEGER NOT NULL DEFAULT 0 CHECK (TrainingHazardous IN (0, 1)),
  TrainingSafety INTEGER NOT NULL DEFAULT 0 CHECK (TrainingSafety IN (0, 1)),
  TrainingEfficient INTEGER NOT NULL DEFAULT 0 CHECK (TrainingEfficient IN (0, 1)),
  TrainingDamagePrevention INTEGER NOT NULL DEFAULT 0 CHECK (TrainingDamagePrevention IN (0, 1)),
  TrainingCargoSafety INTEGER NOT NULL DEFAULT 0 CHECK (TrainingCargoSafety IN (0, 1)),
  HiredSince TEXT NOT NULL DEFAULT '',
  HiredUntil TEXT NOT NULL DEFAULT '',
  VacationDate1 TEXT NOT NULL DEFAULT '',
  VacationDate2 TEXT NOT NULL DEFAULT '',
  SickFrom TEXT NOT NULL DEFAULT '',
  SickUntil TEXT NOT NULL DEFAULT '',
  SicknessHandled INTEGER NOT NULL DEFAULT 0 CHECK (SicknessHandled IN (0, 1)),
  TrainingDate TEXT NOT NULL DEFAULT '',
  TrainingType INTEGER NOT NULL DEFAULT 0,
  VehicleBindingList TEXT NOT NULL DEFAULT '',
  DrivingHoursDay REAL NOT NULL DEFAULT 0,
  DrivingHoursWeek REAL NOT NULL DEFAULT 0,
  DayStart TEXT NOT NULL DEFAULT '',
  NotAvailableUntil TEXT NOT NULL DEFAULT ''
) STRICT;

-- How often each PeopleNames entry of the same Id was given: Count1 surname, Count2 female and
-- Count3 male first name. The game appends the rows as it needs them.
CREATE TABLE PeopleNames_Used (
  Id INTEGER PRIMARY KEY,
  Count1 INTEGER NOT NULL DEFAULT 0,
  Count2 INTEGER NOT NULL DEFAULT 0,
  Count3 INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Jobs_Current (
  Id INTEGER PRIMARY KEY,
  JobState INTEGER NOT NULL DEFAULT 0,
  TypeId INTEGER NOT NULL DEFAULT 0,
  JobType INTEGER NOT NULL DEFAULT 0,
  ClientId INTEGER NOT NULL DEFAULT 0,
  CargoDesc TEXT NOT NULL DEFAULT '',
  CargoType TEXT NOT NULL DEFAULT '',
  Amount REAL NOT NULL DEFAULT 0,
  Unit TEXT NOT NULL DEFAULT '',
  Perishable INTEGER NOT NULL DEFAULT 0 CHECK (Perishable IN (0, 1)),
  Hazardous INTEGER NOT NULL DEFAULT 0 CHECK (Hazardous IN (0, 1)),
  PickupCityId INTEGER NOT NULL DEFAULT 0,
  PickupCountry TEXT NOT NULL DEFAULT '',
  PickupDateFrom TEXT NOT NULL DEFAULT '',
  PickupDateUntil TEXT NOT NULL DEFAULT '',
  DeliveryCityId INTEGER NOT NULL DEFAULT 0,
  DeliveryCountry TEXT NOT NULL DEFAULT '',
  DeliveryDateFrom TEXT NOT NULL DEFAULT '',
  DeliveryDateUntil TEXT NOT NULL DEFAULT '',
  Payment REAL NOT NULL DEFAULT 0,
  InstanceId INTEGER NOT NULL DEFAULT 0,
  RoutePos TEXT NOT NULL DEFAULT '',
  ExpiryDate TEXT NOT NULL DEFAULT ''
) STRICT;

CREATE TABLE Jobs_Done (
  Id INTEGER PRIMARY KEY,
  JobState INTEGER NOT NULL DEFAULT 0,
  TypeId INTEGER NOT NULL DEFAULT 0,
  Date TEXT NOT NULL DEFAULT '',
  ClientId INTEGER NOT NULL DEFAULT 0,
  CargoDesc TEXT NOT NULL DEFAULT '',
  CargoType TEXT NOT NULL DEFAULT '',
  Amount REAL NOT NULL DEFAULT 0,
  Unit TEXT NOT NULL DEFAULT '',
  Perishable INTEGER NOT NULL DEFAULT 0 CHECK (Perishable IN (0, 1)),
  Hazardous INTEGER NOT NULL DEFAULT 0 CHECK (Hazardous IN (0, 1)),
  PickupCityId INTEGER NOT NULL DEFAULT 0,
  DeliveryCityId INTEGER NOT NULL DEFAULT 0,
  DeliveryDateUntil TEXT NOT NULL DEFAULT '',
  Payment REAL NOT NULL DEFAULT 0,
  PaymentActual REAL NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Instance (
  Id INTEGER PRIMARY KEY,
  TourState INTEGER NOT NULL DEFAULT 0,
  VehicleId INTEGER NOT NULL DEFAULT 0,
  JobIdList TEXT NOT NULL DEFAULT '',
  DriverBinding TEXT NOT NULL DEFAULT '',
  DateFrom TEXT NOT NULL DEFAULT '',
  DateUntil TEXT NOT NULL DEFAULT '',
  DateFinished TEXT NOT NULL DEFAULT '',
  EndRoutePos TEXT NOT NULL DEFAULT '',
  RoutePos TEXT NOT NULL DEFAULT '',
  Route TEXT NOT NULL DEFAULT '',
  NextId INTEGER NOT NULL DEFAULT 0,
  PrevId INTEGER NOT NULL DEFAULT 0,
  DriverAssignment INTEGER NOT NULL DEFAULT 0,
  DriverAssignmentMax INTEGER NOT NULL DEFAULT 0,
  CurrentDriver INTEGER NOT NULL DEFAULT 0,
  KmDriven REAL NOT NULL DEFAULT 0,
  WaitUntil TEXT NOT NULL DEFAULT '',
  NextState INTEGER NOT NULL DEFAULT 0,
  NextDuration REAL NOT NULL DEFAULT 0,
  LastInterruptCheck REAL NOT NULL DEFAULT 0,
  InterruptCount INTEGER NOT NULL DEFAULT 0,
  KmDrivenPayed REAL NOT NULL DEFAULT 0,
  PayedCosts REAL NOT NULL DEFAULT 0,
  CargoSecured INTEGER NOT NULL DEFAULT 0 CHECK (CargoSecured IN (0, 1)),
  HandledJobIdList TEXT NOT NULL DEFAULT '',
  TourInfo INTEGER NOT NULL DEFAULT 0,
  Debug INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Installments (
  Id INTEGER PRIMARY KEY,
  VehicleId INTEGER NOT NULL DEFAULT 0,
  TypeId INTEGER NOT NULL DEFAULT 0,
  StartDate TEXT NOT NULL DEFAULT '',
  Period INTEGER NOT NULL DEFAULT 0,
  Figure REAL NOT NULL DEFAULT 0
) STRICT;

-- Weekly and monthly rows (TypeId), read by type and date window, never as a whole.
CREATE TABLE Statistic (
  Id INTEGER PRIMARY KEY,
  TypeId INTEGER NOT NULL DEFAULT 0,
  Date TEXT NOT NULL DEFAULT '',
  Account REAL NOT NULL DEFAULT 0,
  PrivateAccount REAL NOT NULL DEFAULT 0,
  CreditLine REAL NOT NULL DEFAULT 0,
  JobRevenues REAL NOT NULL DEFAULT 0,
  VehicleDisposal REAL NOT NULL DEFAULT 0,
  InsurancePayment REAL NOT NULL DEFAULT 0,
  PrivateRetransfer REAL NOT NULL DEFAULT 0,
  InterestAccount REAL NOT NULL DEFAULT 0,
  WageCosts REAL NOT NULL DEFAULT 0,
  InsuranceCosts REAL NOT NULL DEFAULT 0,
  InstallmentCosts REAL NOT NULL DEFAULT 0,
  PrivateDrawing REAL NOT NULL DEFAULT 0,
  Overhead REAL NOT NULL DEFAULT 0,
  FuelCosts REAL NOT NULL DEFAULT 0,
  VehiclePurchase REAL NOT NULL DEFAULT 0,
  MaintenanceCosts REAL NOT NULL DEFAULT 0,
  BonusPayment REAL NOT NULL DEFAULT 0,
  ExtraExtinctions REAL NOT NULL DEFAULT 0,
  InterestOverdraft REAL NOT NULL DEFAULT 0,
  TotalJobs INTEGER NOT NULL DEFAULT 0,
  CargoJobs INTEGER NOT NULL DEFAULT 0,
  LiquidJobs INTEGER NOT NULL DEFAULT 0,
  ContainerJobs INTEGER NOT NULL DEFAULT 0,
  HeavyJobs INTEGER NOT NULL DEFAULT 0,
  TotalVehicles INTEGER NOT NULL DEFAULT 0,
  CargoVehicles INTEGER NOT NULL DEFAULT 0,
  LiquidVehicles INTEGER NOT NULL DEFAULT 0,
  ContainerVehicles INTEGER NOT NULL DEFAULT 0,
  SemiVehicles INTEGER NOT NULL DEFAULT 0,
  TrailerVehicles INTEGER NOT NULL DEFAULT 0,
  WorkDays INTEGER NOT NULL DEFAULT 0,
  SickDays INTEGER NOT NULL DEFAULT 0,
  FreeDays INTEGER NOT NULL DEFAULT 0,
  VacationDays INTEGER NOT NULL DEFAULT 0,
  InoccupiedDays INTEGER NOT NULL DEFAULT 0,
  PrivateExpenses REAL NOT NULL DEFAULT 0,
  InterestPrivate REAL NOT NULL DEFAULT 0
) STRICT;

-- StringId holds the name of the cash-transfer kind (an Acc* string id).
CREATE TABLE CashTransfers (
  Id INTEGER PRIMARY KEY,
  Date TEXT NOT NULL DEFAULT '',
  Amount REAL NOT NULL DEFAULT 0,
  StringId TEXT NOT NULL DEFAULT '',
  ValueList TEXT NOT NULL DEFAULT ''
) STRICT;

CREATE TABLE Messages (
  Id INTEGER PRIMARY KEY,
  Date TEXT NOT NULL DEFAULT '',
  TypeId INTEGER NOT NULL DEFAULT 0,
  ValueList TEXT NOT NULL DEFAULT '',
  Read INTEGER NOT NULL DEFAULT 0 CHECK (Read IN (0, 1)),
  Urgent INTEGER NOT NULL DEFAULT 0 CHECK (Urgent IN (0, 1)),
  "Unique" INTEGER NOT NULL DEFAULT 0 CHECK ("Unique" IN (0, 1)),
  ReplyState INTEGER NOT NULL DEFAULT 0,
  ExpiryDate TEXT NOT NULL DEFAULT ''
) STRICT;

-- One row per Rewards row, with the reward's Id.
CREATE TABLE Rewards_State (
  Id INTEGER PRIMARY KEY,
  TypeId INTEGER NOT NULL DEFAULT 0,
  Flag INTEGER NOT NULL DEFAULT 0 CHECK (Flag IN (0, 1)),
  Date TEXT NOT NULL DEFAULT ''
) STRICT;
