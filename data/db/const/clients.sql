-- Client categories and the clients (invented firms). A company starts with category 0 and
-- unlocks 1 and 2 through rewards; the row Id of a category is its number + 1.
-- Amounts: General in t (steps of 0.5 t; the regional firms of category 0 also ship half tonnes,
-- loads for a van), Container in 20' places (1 or 2), Liquids in l.
-- Payment: the range of the rate factor in a job's payment (1.0 = the plain distance and tonnage
-- fee). The fee alone does not cover what a tour costs once wages, servicing (a class lost every
-- 40,000 to 50,000 km costs a quarter of the vehicle's price to win back) and the toll are paid,
-- so the rates lie well above 1; with them a company played carefully earns a modest profit
-- (played headless over four years: about 7,000 to 10,000 a year per motor vehicle with 10
-- vehicles, 17,000 to 27,000 with the 3 of the start; see the balance test). Later categories
-- pay more than earlier ones.
-- Jobs: the number of rows the evening refresh aims at, the company's accepted jobs included;
-- 140 to 170 leave a fleet of 30 trucks (about 70 accepted jobs) a median of 93 open offers an
-- evening (55 at the least) to choose from; later categories offer more. Staff: the most new applicants a morning brings (Min) and the most the list holds (Max).
-- LiquidsAmount and HeavyAmount are kept for the schema; nothing reads them.

INSERT INTO ClientCategories (Id, MinGeneral, MaxGeneral, MinContainer, MaxContainer,
    MinLiquids, MaxLiquids, MinPayment, MaxPayment, MinJobs, MaxJobs, LiquidsAmount, HeavyAmount,
    ContainerChance, MinStaff, MaxStaff) VALUES
  (1, 0.5, 10.0, 1, 1, 3000, 12000, 1.68, 2.18, 140, 170, 0, 0, 0.2, 2, 8),
  (2, 2.0, 20.0, 1, 2, 5000, 25000, 1.85, 2.35, 150, 180, 0, 0, 0.3, 3, 10),
  (3, 5.0, 24.0, 1, 2, 10000, 30000, 2.02, 2.69, 160, 190, 0, 0, 0.4, 3, 12);

-- CountryCode is the client's home country; the pickup and delivery lists hold Countries ids
-- (1 Deutschland, 2 Niederlande, 3 Belgien, 4 Luxemburg, 5 Frankreich, 6 Dänemark, 7 Polen,
-- 8 Tschechien, 9 Österreich, 10 Schweiz, 11 Italien) and the cargo list CargoCategories ids:
-- what the client's trade makes or sells (1 Lebensmittel, 2 Getränke, 3 Baustoffe, 4 Maschinen,
-- 5 Chemie, 6 Mineralöl, 7 Holz, 8 Metall, 9 Konsumgüter, 10 Landwirtschaft, 11 Fahrzeugteile,
-- 12 Elektronik, 13 Molkereiprodukte, 14 Bier, 15 Wein, 16 Pflanzen, 17 Möbel, 18 Papier,
-- 19 Fliesen und Sanitär, 20 Fisch, 21 Textilien). A client keeps its Id and its firm once
-- shipped (jobs in savegames name it).
-- PaymentMorale is kept for the schema; nothing reads it.
INSERT INTO Clients (Id, Name, CategoryId, CountryCode, PickupCityIdList, DeliveryCityIdList,
    CargoCategoryIdList, PaymentMorale) VALUES
  -- Category 0: regional firms within Germany
  (1, 'Hofmolkerei Lindenau GmbH', 0, 'D', '1;', '1;', '13;', 0.95),
  (2, 'Getränkehandel Brauer & Söhne', 0, 'D', '1;', '1;', '2;14;15;', 0.90),
  (3, 'Baustoffhandel Kießling KG', 0, 'D', '1;', '1;', '3;', 0.85),
  (4, 'Sägewerk Tannenhöhe', 0, 'D', '1;', '1;', '7;', 0.90),
  (5, 'Agrargenossenschaft Elbaue eG', 0, 'D', '1;', '1;', '10;', 0.95),
  (6, 'Möbelhaus Wendlinger', 0, 'D', '1;', '1;', '17;', 0.85),
  (7, 'Kaufhaus Brückner OHG', 0, 'D', '1;', '1;', '9;21;', 0.90),
  (8, 'Autoteile Heßler GmbH', 0, 'D', '1;', '1;', '11;', 0.90),
  (9, 'Gärtnerei Blumenthal', 0, 'D', '1;', '1;', '16;', 0.95),
  (10, 'Feinkost Ohlsen', 0, 'D', '1;', '1;', '1;15;', 0.90),
  (11, 'Papierfabrik Mühlenbach AG', 0, 'D', '1;', '1;', '18;', 0.95),
  (12, 'Fliesen-Center Rautenberg', 0, 'D', '1;', '1;', '19;', 0.80),
  (13, 'Elektrogroßhandel Voss & Partner', 0, 'D', '1;', '1;', '12;', 0.90),
  (14, 'Brauerei Zum Kupferkessel', 0, 'D', '1;', '1;', '14;', 0.95),
  (15, 'Landhandel Heidekamp GmbH', 0, 'D', '1;', '1;', '10;', 0.90),
  -- Category 1: national firms and near neighbours
  (16, 'Fischhandel Krabbenkamp GmbH', 1, 'D', '1;6;', '1;2;3;', '20;', 0.90),
  (17, 'Stahlhandel Rheinwerk GmbH', 1, 'D', '1;', '1;2;3;5;', '8;', 0.85),
  (18, 'Chemiewerk Saalestein AG', 1, 'D', '1;', '1;7;8;', '5;', 0.95),
  (19, 'Maschinenbau Ortwin Keßler AG', 1, 'D', '1;', '1;9;10;', '4;', 0.95),
  (20, 'Bloemisterij De Zeven Tulpen B.V.', 1, 'NL', '2;', '1;6;', '16;', 0.90),
  (21, 'Brouwerij De Gouden Ketel N.V.', 1, 'B', '3;', '1;2;', '14;', 0.85),
  (22, 'Kovárna Bělský Mlýn s.r.o.', 1, 'CZ', '8;', '1;9;', '8;', 0.80),
  (23, 'Meble Dąbrówka Sp. z o.o.', 1, 'PL', '7;', '1;6;', '17;', 0.85),
  (24, 'Mineralölhandel Hellweg-Kamp GmbH', 1, 'D', '1;2;', '1;', '6;', 0.95),
  (25, 'Elbtaler Leiterplattenwerk GmbH', 1, 'D', '1;', '1;8;7;', '12;', 0.90),
  (26, 'Zulieferwerk Auenhain GmbH', 1, 'D', '1;8;', '1;', '11;', 0.95),
  (27, 'Holzindustrie Schwarzwaldtanne KG', 1, 'D', '1;', '1;5;10;', '7;', 0.90),
  (28, 'Alpenmilch Tirolerhof GmbH', 1, 'A', '9;', '1;11;', '13;', 0.90),
  (29, 'Fødevarer Limfjordgaard A/S', 1, 'DK', '6;', '1;', '1;10;', 0.85),
  (30, 'Textilhaus Vogtland GmbH', 1, 'D', '1;7;', '1;9;', '21;', 0.90),
  -- Category 2: large and international firms
  (31, 'Chemiewerke Emscherau AG', 2, 'D', '1;2;3;', '1;5;10;11;', '5;6;', 0.95),
  (32, 'Hanseatisches Importkontor GmbH', 2, 'D', '1;2;', '1;7;8;9;', '9;12;', 0.90),
  (33, 'Fromagerie des Hautes-Combes S.A.', 2, 'F', '5;', '1;3;2;', '13;', 0.85),
  (34, 'Schwermaschinenbau Lausitz AG', 2, 'D', '1;', '1;7;8;9;', '4;8;', 0.95),
  (35, 'Cantina Valdorta S.p.A.', 2, 'I', '11;', '1;9;10;', '15;', 0.80),
  (36, 'Feinmechanik Tössthal AG', 2, 'CH', '10;', '1;5;11;', '4;11;', 0.95),
  (37, 'Fahrzeugwerke Mainau AG', 2, 'D', '1;8;7;', '1;5;11;', '11;', 0.95),
  (38, 'Raffinerie Jadegrund GmbH', 2, 'D', '1;', '1;6;7;', '6;', 0.90),
  (39, 'Huta Stali Nadwiśle S.A.', 2, 'PL', '7;', '1;8;', '8;', 0.80),
  (40, 'Strojírny Podskalí a.s.', 2, 'CZ', '8;', '1;9;7;', '4;', 0.85),
  (41, 'Scheldechemie Weverbeke N.V.', 2, 'B', '3;2;', '1;5;', '5;', 0.90),
  (42, 'Handelshuis Oranjewoud B.V.', 2, 'NL', '2;', '1;3;5;', '9;12;', 0.90),
  (43, 'Agrarhandel Donauwinkel AG', 2, 'A', '9;', '1;8;11;', '10;1;', 0.85),
  (44, 'Bauunion Saale-Unstrut AG', 2, 'D', '1;', '1;7;8;', '3;4;', 0.90),
  (45, 'Électronique Vosges-Rhin S.A.', 2, 'F', '5;', '1;10;', '12;', 0.90),
  (46, 'Stahlwerk Alzettetal S.A.', 2, 'L', '4;', '1;3;5;', '8;', 0.90);
