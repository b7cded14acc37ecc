-- Rules of the game data that the game relies on without checking them itself: each query
-- prints one line per broken rule and nothing when the data holds. Run by checkdb.cmake with
-- const.db attached as "const" and template.db as "template".

-- Id lists are texts of numbers each followed by ';' ("1;3;"). IdLists splits every list the
-- checks look at into one row per id.
CREATE TEMP VIEW IdLists AS
WITH RECURSIVE Split(Tab, RowId, Col, Rest, Item) AS (
  SELECT 'Clients', Id, 'PickupCityIdList', PickupCityIdList, NULL FROM Clients
  UNION ALL SELECT 'Clients', Id, 'DeliveryCityIdList', DeliveryCityIdList, NULL FROM Clients
  UNION ALL SELECT 'Clients', Id, 'CargoCategoryIdList', CargoCategoryIdList, NULL FROM Clients
  UNION ALL SELECT 'Rewards', Id, 'ClientCategoryIdList', ClientCategoryIdList, NULL FROM Rewards
  UNION ALL SELECT 'Globals', Id, 'ClientCategoryIdList', ClientCategoryIdList, NULL FROM Globals
  UNION ALL
  SELECT Tab, RowId, Col, substr(Rest, instr(Rest, ';') + 1),
         CAST(substr(Rest, 1, instr(Rest, ';') - 1) AS INTEGER)
    FROM Split WHERE instr(Rest, ';') > 0)
SELECT Tab, RowId, Col, Rest AS List, Item FROM Split WHERE Item IS NOT NULL;

CREATE TEMP VIEW RawIdLists AS
  SELECT 'Clients' AS Tab, Id AS RowId, 'PickupCityIdList' AS Col, PickupCityIdList AS List FROM Clients
  UNION ALL SELECT 'Clients', Id, 'DeliveryCityIdList', DeliveryCityIdList FROM Clients
  UNION ALL SELECT 'Clients', Id, 'CargoCategoryIdList', CargoCategoryIdList FROM Clients
  UNION ALL SELECT 'Rewards', Id, 'ClientCategoryIdList', ClientCategoryIdList FROM Rewards
  UNION ALL SELECT 'Globals', Id, 'ClientCategoryIdList', ClientCategoryIdList FROM Globals;

SELECT Tab || ' ' || RowId || ': ' || Col || ' "' || List || '" is not an id list'
  FROM RawIdLists
  WHERE List <> '' AND (trim(List, '0123456789;') <> '' OR List NOT LIKE '%;'
                        OR List LIKE ';%' OR instr(List, ';;') > 0);

-- Tables the game reads by position or by drawing 1 + a random index need ids 1..N.
SELECT Tab || ': ids are not 1..' || n FROM (
  SELECT 'Cities' AS Tab, count(*) AS n, min(Id) AS lo, max(Id) AS hi FROM Cities
  UNION ALL SELECT 'CargoCategories', count(*), min(Id), max(Id) FROM CargoCategories
  UNION ALL SELECT 'ClientCategories', count(*), min(Id), max(Id) FROM ClientCategories
  UNION ALL SELECT 'PeopleNames', count(*), min(Id), max(Id) FROM PeopleNames
  UNION ALL SELECT 'Rewards', count(*), min(Id), max(Id) FROM Rewards)
  WHERE n = 0 OR lo <> 1 OR hi <> n;

-- Regions, countries, cities.
SELECT 'Countries ' || Id || ': unknown region "' || RegionCode || '"' FROM Countries
  WHERE RegionCode NOT IN (SELECT RegionCode FROM Regions);
SELECT 'Regions: region code "' || RegionCode || '" is used twice' FROM Regions
  GROUP BY RegionCode HAVING count(*) > 1;
SELECT 'Countries: country code "' || CountryCode || '" is used twice' FROM Countries
  GROUP BY CountryCode HAVING count(*) > 1;
SELECT 'Regions ' || RegionCode || ': no country' FROM Regions
  WHERE RegionCode NOT IN (SELECT RegionCode FROM Countries);
SELECT 'Cities ' || Id || ' (' || Name || '): unknown country "' || CountryCode || '"' FROM Cities
  WHERE CountryCode NOT IN (SELECT CountryCode FROM Countries);
SELECT 'Cities: the map needs a city named "' || Name || '"'
  FROM (SELECT 'Berlin' AS Name UNION ALL SELECT 'Hamburg')
  WHERE Name NOT IN (SELECT Name FROM Cities);

-- Clients.
SELECT 'Clients ' || Id || ': no client category ' || CategoryId FROM Clients
  WHERE CategoryId + 1 NOT IN (SELECT Id FROM ClientCategories);
SELECT 'Clients ' || Id || ': unknown home country "' || CountryCode || '"' FROM Clients
  WHERE CountryCode NOT IN (SELECT CountryCode FROM Countries);
SELECT 'Clients ' || RowId || ': ' || Col || ' names no country ' || Item FROM IdLists
  WHERE Tab = 'Clients' AND Col IN ('PickupCityIdList', 'DeliveryCityIdList')
    AND Item NOT IN (SELECT Id FROM Countries);
SELECT 'Clients ' || RowId || ': ' || Col || ' names no cargo category ' || Item FROM IdLists
  WHERE Tab = 'Clients' AND Col = 'CargoCategoryIdList'
    AND Item NOT IN (SELECT Id FROM CargoCategories);
-- A job's pickup and delivery must be able to differ, and offers draw cities of the client's
-- countries: every country a client names (or lives in) needs at least two cities on the map.
SELECT 'Clients ' || c.Id || ': ' || k.Name || ' (' || k.CountryCode || ') has fewer than two cities'
  FROM Clients c JOIN Countries k
    ON k.CountryCode = c.CountryCode
    OR k.Id IN (SELECT Item FROM IdLists i WHERE i.Tab = 'Clients' AND i.RowId = c.Id
                AND i.Col IN ('PickupCityIdList', 'DeliveryCityIdList'))
  WHERE (SELECT count(*) FROM Cities WHERE Cities.CountryCode = k.CountryCode) < 2;

-- Client categories: every category the game can unlock offers jobs from at least one client.
SELECT Tab || ' ' || RowId || ': client category ' || Item || ' has no ClientCategories row' FROM IdLists
  WHERE Col = 'ClientCategoryIdList' AND Item + 1 NOT IN (SELECT Id FROM ClientCategories);
SELECT Tab || ' ' || RowId || ': client category ' || Item || ' has no client' FROM IdLists
  WHERE Col = 'ClientCategoryIdList' AND Item NOT IN (SELECT CategoryId FROM Clients);
SELECT Tab || ' ' || RowId || ': ClientCategoryIdList holds more than three categories' FROM IdLists
  WHERE Col = 'ClientCategoryIdList' GROUP BY Tab, RowId HAVING count(*) > 3;
SELECT 'ClientCategories ' || Id || ': ' || Problem FROM (
  SELECT Id, 'MinGeneral > MaxGeneral or not a multiple of 0.5 t' AS Problem FROM ClientCategories
    WHERE MinGeneral <= 0 OR MinGeneral > MaxGeneral
       OR MinGeneral * 2 <> CAST(MinGeneral * 2 AS INTEGER)
       OR MaxGeneral * 2 <> CAST(MaxGeneral * 2 AS INTEGER)
  UNION ALL SELECT Id, 'containers must be 1 or 2 per job' FROM ClientCategories
    WHERE MinContainer NOT IN (1, 2) OR MaxContainer NOT IN (1, 2) OR MinContainer > MaxContainer
  UNION ALL SELECT Id, 'MinLiquids > MaxLiquids' FROM ClientCategories
    WHERE MinLiquids < 1000 OR MinLiquids > MaxLiquids
  UNION ALL SELECT Id, 'payment rates must satisfy 0 < MinPayment <= MaxPayment' FROM ClientCategories
    WHERE NOT (MinPayment > 0 AND MinPayment <= MaxPayment)
  UNION ALL SELECT Id, 'MinJobs > MaxJobs' FROM ClientCategories WHERE MinJobs < 0 OR MinJobs > MaxJobs
  UNION ALL SELECT Id, 'MinStaff > MaxStaff' FROM ClientCategories
    WHERE MinStaff < 0 OR MinStaff > MaxStaff
  UNION ALL SELECT Id, 'ContainerChance outside 0..1' FROM ClientCategories
    WHERE ContainerChance < 0 OR ContainerChance > 1);

-- The plain distance and tonnage fee does not cover a tour's wages, servicing and toll: every rate
-- lies above 1. A category unlocked later pays at least the rates and offers at least the jobs of
-- an earlier one. The count counts the company's accepted jobs too, and a fleet of 30 holds about
-- 70 of them: the first category aims at 130 or more, so that 60 or more stay open.
SELECT 'ClientCategories ' || Id || ': MinPayment ' || MinPayment || ' does not lie above 1' FROM ClientCategories
  WHERE MinPayment <= 1.0;
SELECT 'ClientCategories ' || b.Id || ': pays or offers less than category ' || a.Id
  FROM ClientCategories a JOIN ClientCategories b ON b.Id = a.Id + 1
  WHERE b.MinPayment < a.MinPayment OR b.MaxPayment < a.MaxPayment
     OR b.MinJobs < a.MinJobs OR b.MaxJobs < a.MaxJobs;
SELECT 'ClientCategories 1: MinJobs ' || MinJobs || ' is too few for a fleet of 30 (at least 130)'
  FROM ClientCategories WHERE Id = 1 AND MinJobs < 130;

-- Cargo.
SELECT 'Cargo ' || Id || ': no cargo category ' || CategoryId FROM Cargo
  WHERE CategoryId NOT IN (SELECT Id FROM CargoCategories);
SELECT 'CargoCategories ' || Id || ': no cargo' FROM CargoCategories
  WHERE Id NOT IN (SELECT CategoryId FROM Cargo);
SELECT 'Cargo ' || Id || ': unknown cargo type "' || CargoType || '"' FROM Cargo
  WHERE CargoType NOT IN ('General', 'Container', 'Liquids', 'Heavy');
SELECT 'Cargo ' || Id || ': only general cargo may switch to containers' FROM Cargo
  WHERE Container = 1 AND CargoType <> 'General';
SELECT 'Cargo ' || Id || ': ' || CargoDesc || ' needs a perishable-capable ' || CargoType || ' vehicle'
  FROM Cargo
  WHERE Perishable = 1
    AND NOT EXISTS (SELECT 1 FROM Vehicles v
                    WHERE v.CargoType = Cargo.CargoType AND v.Perishable = 1 AND v.Payload > 0);
SELECT 'Cargo ' || Id || ': no vehicle carries ' || CargoType FROM Cargo
  WHERE NOT EXISTS (SELECT 1 FROM Vehicles v WHERE v.CargoType = Cargo.CargoType AND v.Payload > 0);
SELECT 'Cargo ' || Id || ': empty description or Value not above 0' FROM Cargo
  WHERE CargoDesc = '' OR Value <= 0;

-- Vehicles.
CREATE TEMP VIEW VehiclePayloadWeight AS
  SELECT Id, VehicleType, Payload * CASE CargoType
      WHEN 'Container' THEN CASE Unit WHEN '40''' THEN 30 ELSE 15 END
      WHEN 'Liquids' THEN 0.001 WHEN 'Heavy' THEN 20 ELSE 1 END AS Tonnes
    FROM Vehicles;
SELECT 'Vehicles ' || Id || ': unknown vehicle type "' || VehicleType || '"' FROM Vehicles
  WHERE VehicleType NOT IN ('Light', 'Medium', 'Heavy', 'Trailer', 'Semi');
SELECT 'Vehicles ' || Id || ': cargo type ' || CargoType || ' does not go with unit ' || Unit
  FROM Vehicles
  WHERE (CargoType, Unit) NOT IN (VALUES ('General', 't'), ('Container', '20'''), ('Container', '40'''),
                                         ('Liquids', 'l'), ('Heavy', 'bulk'));
SELECT 'Vehicles ' || Id || ': a tractor pulls a semi-trailer and carries nothing itself' FROM Vehicles
  WHERE VehicleType = 'Heavy' AND (Payload <> 0 OR CargoType = 'Heavy');
SELECT 'Vehicles ' || Id || ': payload must be above 0' FROM Vehicles
  WHERE VehicleType <> 'Heavy' AND Payload <= 0;
-- General cargo comes in half tonnes: a payload between two steps leaves its rest empty.
SELECT 'Vehicles ' || Id || ' (' || Name || '): payload ' || Payload || ' t is no whole number of half tonnes'
  FROM Vehicles WHERE CargoType = 'General' AND Payload * 2 <> CAST(Payload * 2 AS INTEGER);
SELECT 'Vehicles ' || Id || ': ' || Problem FROM (
  SELECT Id, 'Price must be above 0' AS Problem FROM Vehicles WHERE Price <= 0
  UNION ALL SELECT Id, 'ConsumptionMin > ConsumptionMax' FROM Vehicles
    WHERE ConsumptionMin < 0 OR ConsumptionMin > ConsumptionMax
  UNION ALL SELECT Id, 'FixedRatePerKm below 0' FROM Vehicles WHERE FixedRatePerKm < 0
  UNION ALL SELECT Id, 'Probability outside 0..1' FROM Vehicles
    WHERE Probability < 0 OR Probability > 1);
SELECT 'Vehicles: no type has a Probability above 0, so no used vehicle is ever offered'
  WHERE NOT EXISTS (SELECT 1 FROM Vehicles WHERE Probability > 0);
SELECT 'Vehicles ' || t.Id || ': no Medium truck can tow this trailer' FROM VehiclePayloadWeight t
  WHERE t.VehicleType = 'Trailer'
    AND NOT EXISTS (SELECT 1 FROM VehiclePayloadWeight m
                    WHERE m.VehicleType = 'Medium' AND m.Tonnes >= t.Tonnes);
-- A weight in a vehicle's name ("Kastenwagen 3,5 t") is its permissible total weight, as the trade
-- names vehicles; its own weight takes at least a quarter of that, so the payload is at most three
-- quarters of it.
SELECT 'Vehicles ' || Id || ' (' || Name || '): a payload of ' || Tonnes || ' t does not fit a total weight of '
       || Total || ' t'
  FROM (SELECT w.Id, v.Name, w.Tonnes,
               CAST(replace(substr(n.Rest, length(rtrim(n.Rest, '0123456789,')) + 1), ',', '.') AS REAL) AS Total
          FROM VehiclePayloadWeight w JOIN Vehicles v ON v.Id = w.Id
            JOIN (SELECT Id, substr(replace(Name, char(160), ' '), 1, length(Name) - 2) AS Rest FROM Vehicles
                  WHERE replace(Name, char(160), ' ') LIKE '% t') n ON n.Id = w.Id)
  WHERE Total > 0 AND Tonnes > 0.75 * Total;
SELECT 'Vehicles: a semi-trailer needs a tractor (Heavy) type'
  WHERE EXISTS (SELECT 1 FROM Vehicles WHERE VehicleType = 'Semi')
    AND NOT EXISTS (SELECT 1 FROM Vehicles WHERE VehicleType = 'Heavy');
-- Coupling: a Medium truck takes a Trailer whose payload in tonnes is at most its own.
SELECT 'Vehicles ' || m.Id || ': no trailer that this Medium truck may couple' FROM VehiclePayloadWeight m
  WHERE m.VehicleType = 'Medium'
    AND NOT EXISTS (SELECT 1 FROM VehiclePayloadWeight t WHERE t.VehicleType = 'Trailer' AND t.Tonnes <= m.Tonnes);

-- Every vehicle type carries some job that clients offer. A client offers the cargo of its cargo
-- categories (of every category when it names none); general cargo that may travel in boxes is
-- also offered as a container job when its client category has a ContainerChance. The smallest job
-- of a kind is what the offer draw gives at the category's minimum: general cargo in half tonnes
-- (n = trunc(MinGeneral x 20), floor(n x 0.1 + 0.5) x 0.5), MinContainer 20-foot places, liquids in
-- whole thousands of litres, one piece of heavy cargo. A vehicle loads a job of its cargo type,
-- perishable goods only when it is perishable-capable, and as much as its payload in the job's
-- unit (a 40-foot vehicle holds two 20-foot places).
CREATE TEMP VIEW OfferedCargo AS
  SELECT c.CategoryId, g.CargoType AS JobType, g.Perishable, g.Container FROM Clients c JOIN Cargo g
    ON c.CargoCategoryIdList = ''
    OR g.CategoryId IN (SELECT Item FROM IdLists i
                        WHERE i.Tab = 'Clients' AND i.RowId = c.Id AND i.Col = 'CargoCategoryIdList')
  UNION ALL
  SELECT c.CategoryId, 'Container', g.Perishable, 0 FROM Clients c
    JOIN ClientCategories k ON k.Id = c.CategoryId + 1 AND k.ContainerChance > 0
    JOIN Cargo g ON g.CargoType = 'General' AND g.Container = 1
      AND (c.CargoCategoryIdList = ''
           OR g.CategoryId IN (SELECT Item FROM IdLists i
                               WHERE i.Tab = 'Clients' AND i.RowId = c.Id AND i.Col = 'CargoCategoryIdList'));
CREATE TEMP VIEW SmallestJobs AS
  SELECT o.JobType, o.Perishable, CASE o.JobType
      WHEN 'General' THEN CAST(CAST(k.MinGeneral * 20 AS INTEGER) * 0.1 + 0.5 AS INTEGER) * 0.5
      WHEN 'Container' THEN CAST(k.MinContainer AS INTEGER)
      WHEN 'Liquids' THEN CAST(CAST(k.MinLiquids AS INTEGER) / 1000.0 + 0.5 AS INTEGER) * 1000
      ELSE 1 END AS Amount
    FROM OfferedCargo o JOIN ClientCategories k ON k.Id = o.CategoryId + 1;
SELECT 'Vehicles ' || v.Id || ' (' || v.Name || '): carries no job that clients offer; the smallest '
       || v.CargoType || ' job is ' || ifnull((SELECT min(Amount) FROM SmallestJobs j
                                              WHERE j.JobType = v.CargoType), 'none')
  FROM Vehicles v
  WHERE v.Payload > 0
    AND NOT EXISTS (SELECT 1 FROM SmallestJobs j
                    WHERE j.JobType = v.CargoType AND (v.Perishable = 1 OR j.Perishable = 0)
                      AND j.Amount <= v.Payload * CASE v.Unit WHEN '40''' THEN 2 ELSE 1 END);

-- And each carries a real share of the jobs of its kind: in some client category that offers its
-- cargo type in a form it may load, at least one job in twenty fits it. The draws are uniform:
-- general cargo n in [MinGeneral x 20, MaxGeneral x 20) gives at most p tonnes while
-- n <= 20 p + 4; containers n in [MinContainer, MaxContainer] take n 20-foot places; liquids n
-- in [MinLiquids, MaxLiquids] give at most p litres while n < p + 500; heavy cargo is one piece.
CREATE TEMP VIEW VehicleShares AS
  SELECT v.Id, v.Name, k.Id - 1 AS CategoryId, CASE v.CargoType
      WHEN 'General' THEN 1.0 * max(0, min(CAST(k.MaxGeneral * 20 AS INTEGER) - 1,
                                       CAST(20 * v.Payload + 4 + 1e-6 AS INTEGER))
                                   - CAST(k.MinGeneral * 20 AS INTEGER) + 1)
        / max(1, CAST(k.MaxGeneral * 20 AS INTEGER) - CAST(k.MinGeneral * 20 AS INTEGER))
      WHEN 'Container' THEN 1.0 * max(0, min(CAST(k.MaxContainer AS INTEGER),
                                         CAST(v.Payload * CASE v.Unit WHEN '40''' THEN 2 ELSE 1 END AS INTEGER))
                                     - CAST(k.MinContainer AS INTEGER) + 1)
        / (CAST(k.MaxContainer AS INTEGER) - CAST(k.MinContainer AS INTEGER) + 1)
      WHEN 'Liquids' THEN 1.0 * max(0, min(CAST(k.MaxLiquids AS INTEGER), CAST(v.Payload AS INTEGER) + 499)
                                   - CAST(k.MinLiquids AS INTEGER) + 1)
        / (CAST(k.MaxLiquids AS INTEGER) - CAST(k.MinLiquids AS INTEGER) + 1)
      ELSE 1.0 END AS Share
    FROM Vehicles v JOIN ClientCategories k
    WHERE v.Payload > 0
      AND EXISTS (SELECT 1 FROM OfferedCargo o
                  WHERE o.CategoryId = k.Id - 1 AND o.JobType = v.CargoType
                    AND (v.Perishable = 1 OR o.Perishable = 0));
SELECT 'Vehicles ' || v.Id || ' (' || v.Name || '): carries at most '
       || ifnull(CAST(round(100 * (SELECT max(Share) FROM VehicleShares s WHERE s.Id = v.Id), 1) AS TEXT), '0')
       || ' % of the ' || v.CargoType || ' jobs of any client category (at least 5 %)'
  FROM Vehicles v
  WHERE v.Payload > 0
    AND ifnull((SELECT max(Share) FROM VehicleShares s WHERE s.Id = v.Id), 0) < 0.05;

-- Costs per km hold the motorway toll. A tour charges 0.6 x FixedRatePerKm per km for each vehicle
-- of a combination. Toll per km by weight class (Euro 6, lowest CO2 class): over 3.5 t to 7.5 t
-- 0.156, to 12 t 0.222, to 18 t 0.273, over 18 t with four axles 0.333, with five or more 0.348;
-- vans (Light, up to 3.5 t) pay none. The class follows from the payload in tonnes: a Medium truck
-- with up to 4 t is a 7.5-t truck, up to 6 t a 12-t truck, up to 11 t an 18-t truck, above that
-- heavier; a truck with its trailer falls in the class of both payloads together (the toll
-- follows the combination's total weight); a tractor pays the five-axle rate of its semi-trailer
-- combination.
CREATE TEMP VIEW TollPerKm AS
  SELECT Tonnes, CASE WHEN Tonnes <= 4 THEN 0.156 WHEN Tonnes <= 6 THEN 0.222
                      WHEN Tonnes <= 11 THEN 0.273 ELSE 0.333 END AS Toll
    FROM (SELECT DISTINCT Tonnes FROM VehiclePayloadWeight
          UNION SELECT m.Tonnes + t.Tonnes FROM VehiclePayloadWeight m JOIN VehiclePayloadWeight t
            ON m.VehicleType = 'Medium' AND t.VehicleType = 'Trailer');
SELECT 'Vehicles ' || v.Id || ' (' || v.Name || '): FixedRatePerKm ' || v.FixedRatePerKm
       || ' does not cover the toll of ' || x.Toll || ' per km (0.6 x the rate is charged)'
  FROM Vehicles v JOIN VehiclePayloadWeight w ON w.Id = v.Id
    JOIN (SELECT Tonnes, Toll FROM TollPerKm) x ON x.Tonnes = w.Tonnes
  WHERE v.VehicleType = 'Medium' AND 0.6 * v.FixedRatePerKm < x.Toll
UNION ALL
SELECT 'Vehicles ' || v.Id || ' (' || v.Name || '): FixedRatePerKm ' || v.FixedRatePerKm
       || ' does not cover the toll of 0.348 per km of a semi-trailer combination'
  FROM Vehicles v WHERE v.VehicleType = 'Heavy' AND 0.6 * v.FixedRatePerKm < 0.348
UNION ALL
SELECT 'Vehicles ' || m.Id || ' with trailer ' || t.Id || ': FixedRatePerKm ' || vm.FixedRatePerKm || ' + '
       || vt.FixedRatePerKm || ' does not cover the toll of ' || x.Toll || ' per km'
  FROM VehiclePayloadWeight m JOIN VehiclePayloadWeight t
    ON m.VehicleType = 'Medium' AND t.VehicleType = 'Trailer' AND t.Tonnes <= m.Tonnes
    JOIN Vehicles vm ON vm.Id = m.Id JOIN Vehicles vt ON vt.Id = t.Id
    JOIN TollPerKm x ON x.Tonnes = m.Tonnes + t.Tonnes
  WHERE 0.6 * (vm.FixedRatePerKm + vt.FixedRatePerKm) < x.Toll - 1e-6;

-- The starting fleet: a motor vehicle (2) and a Medium truck (7) with a trailer (9) it can tow.
SELECT 'Vehicles: the starting fleet needs type ' || Id || ' as ' || Wanted FROM (
  SELECT 2 AS Id, 'a motor vehicle with payload' AS Wanted
  UNION ALL SELECT 7, 'a Medium truck' UNION ALL SELECT 9, 'a Trailer that type 7 can tow') w
  WHERE NOT EXISTS (SELECT 1 FROM Vehicles v WHERE v.Id = w.Id AND CASE w.Id
    WHEN 2 THEN v.VehicleType IN ('Light', 'Medium') AND v.Payload > 0
    WHEN 7 THEN v.VehicleType = 'Medium' AND v.Payload > 0
    ELSE v.VehicleType = 'Trailer'
      AND (SELECT Tonnes FROM VehiclePayloadWeight WHERE Id = 9)
          <= (SELECT Tonnes FROM VehiclePayloadWeight WHERE Id = 7)
    END);

-- Names: every list has a first entry and no entry after its end.
SELECT 'PeopleNames: the ' || Col || ' list is empty' FROM (
  SELECT 'Name' AS Col, Name AS First FROM PeopleNames WHERE Id = 1
  UNION ALL SELECT 'FirstNameFemale', FirstNameFemale FROM PeopleNames WHERE Id = 1
  UNION ALL SELECT 'FirstNameMale', FirstNameMale FROM PeopleNames WHERE Id = 1)
  WHERE First = '';
SELECT 'PeopleNames: the ' || Col || ' list goes on after its end at Id ' || (min(b.Id) - 1)
       || '; those names are never given' FROM (
  SELECT Id, 'Name' AS Col, Name AS Entry FROM PeopleNames
  UNION ALL SELECT Id, 'FirstNameFemale', FirstNameFemale FROM PeopleNames
  UNION ALL SELECT Id, 'FirstNameMale', FirstNameMale FROM PeopleNames) b
  WHERE b.Entry <> '' AND EXISTS (
    SELECT 1 FROM PeopleNames a WHERE a.Id < b.Id AND CASE b.Col
      WHEN 'Name' THEN a.Name WHEN 'FirstNameFemale' THEN a.FirstNameFemale
      ELSE a.FirstNameMale END = '')
  GROUP BY Col;

-- Rewards.
SELECT 'Rewards ' || Id || ': the follow-up ' || UnlockId || ' does not exist' FROM Rewards
  WHERE UnlockId > 0 AND UnlockId NOT IN (SELECT Id FROM Rewards);
SELECT 'Rewards ' || Id || ': a business change needs client categories' FROM Rewards
  WHERE TypeId = 1 AND ClientCategoryIdList = '';
SELECT 'Rewards ' || Id || ': a business change is never unlocked by a purchase' FROM Rewards r
  WHERE TypeId = 1 AND NOT EXISTS (SELECT 1 FROM Rewards b WHERE b.UnlockId = r.Id AND b.TypeId = 0);
SELECT 'Rewards ' || Id || ': ' || Problem FROM (
  SELECT Id, 'unknown TypeId' AS Problem FROM Rewards WHERE TypeId NOT IN (0, 1)
  UNION ALL SELECT Id, 'a reward for sale needs a price' FROM Rewards WHERE TypeId = 0 AND Value <= 0
  UNION ALL SELECT Id, 'selling must not pay more than buying cost' FROM Rewards WHERE SellingFactor > 1
  UNION ALL SELECT Id, 'Name, Desc, Subject and Message must not be empty' FROM Rewards
    WHERE Name = '' OR "Desc" = '' OR Subject = '' OR Message = ''
  UNION ALL SELECT Id, 'unknown placeholder in Message' FROM Rewards
    WHERE instr(replace(replace(replace(replace(Message, '${value}', ''), '${sell_value}', ''),
                                '${income}', ''), '${yield}', ''), '${') > 0);

-- Prices as things cost today: nothing pays back its price in less than 20 years (an income of at
-- most 5 % of the price a year, as rents and sales do), so an apartment house is not had for the
-- rent of a few years.
SELECT 'Rewards ' || Id || ' (' || Name || '): an income of ' || IncomeChange || ' a month for a price of '
       || Value || ' pays more than 5 % a year; the price is not plausible'
  FROM Rewards WHERE TypeId = 0 AND IncomeChange > 0 AND 12 * IncomeChange > 0.05 * Value;

-- The template: one Globals row of a new game, every other table empty.
SELECT 'Globals: the template needs exactly one row' WHERE (SELECT count(*) FROM Globals) <> 1;
SELECT 'Globals: ' || Problem FROM (
  SELECT 'VersionInfo must be 1085' AS Problem FROM Globals WHERE VersionInfo <> 1085
  UNION ALL SELECT 'speed factors must be 1..35999 and rising' FROM Globals
    WHERE NOT (0 < SpeedNormal AND SpeedNormal <= SpeedFast AND SpeedFast <= SpeedVeryFast
               AND SpeedVeryFast < 36000)
  UNION ALL SELECT 'a new game starts with client category 0' FROM Globals
    WHERE ClientCategoryIdList <> '0;'
  UNION ALL SELECT 'a new game starts unplayed' FROM Globals
    WHERE SaveIndex <> 0 OR SecondsPlayed <> 0 OR GameTime <> '' OR GameTimeStart <> ''
       OR Yield <> 0 OR TutorialFlags <> 0);
SELECT Tab || ': a new game starts with this table empty' FROM (
  SELECT 'Company' AS Tab, count(*) AS n FROM Company
  UNION ALL SELECT 'Vehicles_Offer', count(*) FROM Vehicles_Offer
  UNION ALL SELECT 'Vehicles_Fleet', count(*) FROM Vehicles_Fleet
  UNION ALL SELECT 'Staff_Offer', count(*) FROM Staff_Offer
  UNION ALL SELECT 'Staff_Hired', count(*) FROM Staff_Hired
  UNION ALL SELECT 'PeopleNames_Used', count(*) FROM PeopleNames_Used
  UNION ALL SELECT 'Jobs_Current', count(*) FROM Jobs_Current
  UNION ALL SELECT 'Jobs_Done', count(*) FROM Jobs_Done
  UNION ALL SELECT 'Instance', count(*) FROM Instance
  UNION ALL SELECT 'Installments', count(*) FROM Installments
  UNION ALL SELECT 'Statistic', count(*) FROM Statistic
  UNION ALL SELECT 'CashTransfers', count(*) FROM CashTransfers
  UNION ALL SELECT 'Messages', count(*) FROM Messages
  UNION ALL SELECT 'Rewards_State', count(*) FROM Rewards_State)
  WHERE n > 0;

-- The 25 tables, split between the two files as the game expects.
SELECT 'table ' || Name || ' belongs in ' || Wanted || '.db' FROM (
  SELECT column1 AS Name, 'const' AS Wanted FROM (VALUES ('Regions'), ('Countries'), ('Cities'), ('Clients'),
      ('ClientCategories'), ('Vehicles'), ('Cargo'), ('CargoCategories'), ('PeopleNames'), ('Rewards'))
  UNION ALL
  SELECT column1, 'template' FROM (VALUES ('Globals'), ('Company'), ('Vehicles_Offer'), ('Vehicles_Fleet'),
      ('Staff_Offer'), ('Staff_Hired'), ('PeopleNames_Used'), ('Jobs_Current'), ('Jobs_Done'), ('Instance'),
      ('Installments'), ('Statistic'), ('CashTransfers'), ('Messages'), ('Rewards_State')))
  AS x WHERE NOT EXISTS (SELECT 1 FROM pragma_table_list p WHERE p.schema = x.Wanted AND p.name = x.Name);
