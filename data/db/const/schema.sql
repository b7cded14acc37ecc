-- Tables of the constant database "db/const.db": read-only lookups the game attaches as "const".
--
-- Column types follow the game's attribute types: Int and Bool are INTEGER (Bool only 0 or 1),
-- Float is REAL, String TEXT, DateTime TEXT in "%Y-%m-%dT%H:%M:%S". Defaults are the attribute
-- defaults, so a row written with fewer columns still reads back as the game expects. STRICT
-- keeps every value in the storage class the game's reader asserts on.
-- Ids never change once shipped: savegames store them.

CREATE TABLE Regions (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  RegionCode TEXT NOT NULL DEFAULT ''
) STRICT;

CREATE TABLE Countries (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  CountryCode TEXT NOT NULL DEFAULT '',
  RegionCode TEXT NOT NULL DEFAULT ''
) STRICT;

-- Filled from the map's city list, so that city ids are the road network's node ids.
CREATE TABLE Cities (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  CountryCode TEXT NOT NULL DEFAULT '',
  PosX REAL NOT NULL DEFAULT 0,
  PosY REAL NOT NULL DEFAULT 0,
  DisplayPriority INTEGER NOT NULL DEFAULT 0
) STRICT;

-- CategoryId counts from 0 (row Id - 1 of ClientCategories); the city lists hold Countries ids.
CREATE TABLE Clients (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  CategoryId INTEGER NOT NULL DEFAULT 0,
  CountryCode TEXT NOT NULL DEFAULT '',
  PickupCityIdList TEXT NOT NULL DEFAULT '',
  DeliveryCityIdList TEXT NOT NULL DEFAULT '',
  CargoCategoryIdList TEXT NOT NULL DEFAULT '',
  PaymentMorale REAL NOT NULL DEFAULT 0
) STRICT;

-- Row Id = client category + 1.
CREATE TABLE ClientCategories (
  Id INTEGER PRIMARY KEY,
  MinGeneral REAL NOT NULL DEFAULT 0,
  MaxGeneral REAL NOT NULL DEFAULT 0,
  MinContainer REAL NOT NULL DEFAULT 0,
  MaxContainer REAL NOT NULL DEFAULT 0,
  MinLiquids REAL NOT NULL DEFAULT 0,
  MaxLiquids REAL NOT NULL DEFAULT 0,
  MinPayment REAL NOT NULL DEFAULT 0,
  MaxPayment REAL NOT NULL DEFAULT 0,
  MinJobs INTEGER NOT NULL DEFAULT 0,
  MaxJobs INTEGER NOT NULL DEFAULT 0,
  LiquidsAmount REAL NOT NULL DEFAULT 0,
  HeavyAmount REAL NOT NULL DEFAULT 0,
  ContainerChance REAL NOT NULL DEFAULT 0,
  MinStaff INTEGER NOT NULL DEFAULT 0,
  MaxStaff INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Vehicles (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  VehicleType TEXT NOT NULL DEFAULT '',
  CargoType TEXT NOT NULL DEFAULT '',
  Payload REAL NOT NULL DEFAULT 0,
  Unit TEXT NOT NULL DEFAULT '',
  Perishable INTEGER NOT NULL DEFAULT 0 CHECK (Perishable IN (0, 1)),
  Price REAL NOT NULL DEFAULT 0,
  ConsumptionMin REAL NOT NULL DEFAULT 0,
  ConsumptionMax REAL NOT NULL DEFAULT 0,
  FixedRatePerKm REAL NOT NULL DEFAULT 0,
  Probability REAL NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE Cargo (
  Id INTEGER PRIMARY KEY,
  CargoType TEXT NOT NULL DEFAULT '',
  CargoDesc TEXT NOT NULL DEFAULT '',
  CategoryId INTEGER NOT NULL DEFAULT 0,
  Container INTEGER NOT NULL DEFAULT 0 CHECK (Container IN (0, 1)),
  Perishable INTEGER NOT NULL DEFAULT 0 CHECK (Perishable IN (0, 1)),
  Hazardous INTEGER NOT NULL DEFAULT 0 CHECK (Hazardous IN (0, 1)),
  Value REAL NOT NULL DEFAULT 0
) STRICT;

-- The game reads only the ids and the number of rows.
CREATE TABLE CargoCategories (
  Id INTEGER PRIMARY KEY
) STRICT;

-- Three independent lists side by side; each ends at its first empty entry.
CREATE TABLE PeopleNames (
  Id INTEGER PRIMARY KEY,
  Name TEXT NOT NULL DEFAULT '',
  FirstNameFemale TEXT NOT NULL DEFAULT '',
  FirstNameMale TEXT NOT NULL DEFAULT ''
) STRICT;

-- Ids 1..N in row order: the state rows of a game are matched to them by position.
CREATE TABLE Rewards (
  Id INTEGER PRIMARY KEY,
  TypeId INTEGER NOT NULL DEFAULT 0,
  Name TEXT NOT NULL DEFAULT '',
  UnlockId INTEGER NOT NULL DEFAULT 0,
  Value REAL NOT NULL DEFAULT 0,
  PurchaseFactor REAL NOT NULL DEFAULT 0,
  SellingFactor REAL NOT NULL DEFAULT 0,
  IncomeChange REAL NOT NULL DEFAULT 0,
  Yield REAL NOT NULL DEFAULT 0,
  ClientCategoryIdList TEXT NOT NULL DEFAULT '',
  "Desc" TEXT NOT NULL DEFAULT '',
  Subject TEXT NOT NULL DEFAULT '',
  Message TEXT NOT NULL DEFAULT ''
) STRICT;
