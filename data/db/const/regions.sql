-- Regions and countries of the map. The country codes are the ones the map's city list uses;
-- clients name countries by Id in their pickup and delivery lists.

INSERT INTO Regions (Id, Name, RegionCode) VALUES
  (1, 'Deutschland', 'DE'),
  (2, 'Westeuropa', 'WE'),
  (3, 'Nordeuropa', 'NE'),
  (4, 'Osteuropa', 'OE'),
  (5, 'Alpenraum', 'AL');

INSERT INTO Countries (Id, Name, CountryCode, RegionCode) VALUES
  (1, 'Deutschland', 'D', 'DE'),
  (2, 'Niederlande', 'NL', 'WE'),
  (3, 'Belgien', 'B', 'WE'),
  (4, 'Luxemburg', 'L', 'WE'),
  (5, 'Frankreich', 'F', 'WE'),
  (6, 'Dänemark', 'DK', 'NE'),
  (7, 'Polen', 'PL', 'OE'),
  (8, 'Tschechien', 'CZ', 'OE'),
  (9, 'Österreich', 'A', 'AL'),
  (10, 'Schweiz', 'CH', 'AL'),
  (11, 'Italien', 'I', 'AL');
