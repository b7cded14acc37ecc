-- Cargo categories and the cargo kinds of each. Clients name the categories they ship; a job
-- draws one kind of the category. Value scales the payment (1.0 for ordinary goods).
-- CargoType is General (t), Container (20'/40'), Liquids (l) or Heavy (one piece, bulk);
-- Container marks general cargo that may also travel in containers.

INSERT INTO CargoCategories (Id) VALUES
  (1),   -- Lebensmittel
  (2),   -- Getränke
  (3),   -- Baustoffe
  (4),   -- Maschinen und Anlagen
  (5),   -- Chemie
  (6),   -- Mineralöl und Kraftstoffe
  (7),   -- Holz, Papier und Möbel
  (8),   -- Metall und Stahl
  (9),   -- Konsumgüter
  (10),  -- Landwirtschaft
  (11),  -- Fahrzeugteile
  (12);  -- Elektronik

INSERT INTO Cargo (Id, CargoType, CargoDesc, CategoryId, Container, Perishable, Hazardous, Value) VALUES
  -- Lebensmittel
  (1, 'General', 'Tiefkühlkost', 1, 0, 1, 0, 1.30),
  (2, 'General', 'Frisches Obst und Gemüse', 1, 0, 1, 0, 1.20),
  (3, 'General', 'Molkereiprodukte', 1, 0, 1, 0, 1.25),
  (4, 'General', 'Konserven', 1, 1, 0, 0, 0.90),
  (5, 'General', 'Mehl in Säcken', 1, 1, 0, 0, 0.80),
  (6, 'Liquids', 'Speiseöl', 1, 0, 0, 0, 1.00),
  -- Getränke
  (7, 'General', 'Mineralwasser in Kästen', 2, 0, 0, 0, 0.70),
  (8, 'General', 'Bier in Fässern', 2, 0, 0, 0, 0.90),
  (9, 'General', 'Wein in Flaschen', 2, 1, 0, 0, 1.30),
  (10, 'Liquids', 'Fruchtsaft', 2, 0, 0, 0, 1.00),
  -- Baustoffe
  (11, 'General', 'Zement in Säcken', 3, 0, 0, 0, 0.70),
  (12, 'General', 'Dachziegel', 3, 0, 0, 0, 0.75),
  (13, 'General', 'Dämmstoffe', 3, 0, 0, 0, 0.80),
  (14, 'General', 'Fliesen', 3, 1, 0, 0, 0.90),
  (15, 'Heavy', 'Betonfertigteil', 3, 0, 0, 0, 1.20),
  -- Maschinen und Anlagen
  (16, 'Heavy', 'Kettenbagger', 4, 0, 0, 0, 1.50),
  (17, 'Heavy', 'Werkzeugmaschine', 4, 0, 0, 0, 1.40),
  (18, 'General', 'Ersatzteile für Landmaschinen', 4, 1, 0, 0, 1.20),
  (19, 'Container', 'Exportmaschinen', 4, 0, 0, 0, 1.30),
  -- Chemie
  (20, 'Liquids', 'Salzsäure', 5, 0, 0, 1, 1.50),
  (21, 'Liquids', 'Lösungsmittel', 5, 0, 0, 1, 1.40),
  (22, 'General', 'Farben und Lacke', 5, 1, 0, 1, 1.30),
  (23, 'General', 'Technische Gase in Flaschen', 5, 0, 0, 1, 1.40),
  (24, 'General', 'Kunststoffgranulat', 5, 1, 0, 0, 0.90),
  -- Mineralöl und Kraftstoffe
  (25, 'Liquids', 'Dieselkraftstoff', 6, 0, 0, 1, 1.30),
  (26, 'Liquids', 'Heizöl', 6, 0, 0, 1, 1.20),
  (27, 'Liquids', 'Superbenzin', 6, 0, 0, 1, 1.40),
  (28, 'Liquids', 'Schmieröl', 6, 0, 0, 0, 1.10),
  -- Holz, Papier und Möbel
  (29, 'General', 'Schnittholz', 7, 0, 0, 0, 0.80),
  (30, 'General', 'Papierrollen', 7, 0, 0, 0, 0.85),
  (31, 'General', 'Spanplatten', 7, 0, 0, 0, 0.80),
  (32, 'General', 'Möbel', 7, 1, 0, 0, 1.10),
  -- Metall und Stahl
  (33, 'General', 'Stahlträger', 8, 0, 0, 0, 1.00),
  (34, 'General', 'Aluminiumbarren', 8, 1, 0, 0, 1.10),
  (35, 'General', 'Kupferdraht auf Trommeln', 8, 1, 0, 0, 1.20),
  (36, 'Heavy', 'Brückenträger aus Stahl', 8, 0, 0, 0, 1.30),
  -- Konsumgüter
  (37, 'General', 'Haushaltsgeräte', 9, 1, 0, 0, 1.10),
  (38, 'General', 'Spielwaren', 9, 1, 0, 0, 1.00),
  (39, 'General', 'Bekleidung', 9, 1, 0, 0, 1.15),
  (40, 'General', 'Drogerieartikel', 9, 1, 0, 0, 0.95),
  (41, 'Container', 'Importwaren aus Übersee', 9, 0, 0, 0, 1.00),
  -- Landwirtschaft
  (42, 'General', 'Saatgut', 10, 1, 0, 0, 0.90),
  (43, 'General', 'Futtermittel', 10, 0, 0, 0, 0.70),
  (44, 'General', 'Schnittblumen und Topfpflanzen', 10, 0, 1, 0, 1.30),
  (45, 'General', 'Speisekartoffeln', 10, 0, 0, 0, 0.70),
  (46, 'Liquids', 'Flüssigdünger', 10, 0, 0, 0, 0.80),
  -- Fahrzeugteile
  (47, 'General', 'Autoreifen', 11, 1, 0, 0, 0.90),
  (48, 'General', 'Motoren und Getriebe', 11, 1, 0, 0, 1.30),
  (49, 'General', 'Karosserieteile', 11, 0, 0, 0, 1.10),
  (50, 'General', 'Starterbatterien', 11, 0, 0, 1, 1.20),
  (51, 'Container', 'Zulieferteile', 11, 0, 0, 0, 1.10),
  -- Elektronik
  (52, 'General', 'Computer und Bildschirme', 12, 1, 0, 0, 1.50),
  (53, 'General', 'Unterhaltungselektronik', 12, 1, 0, 0, 1.45),
  (54, 'General', 'Lithium-Akkus', 12, 0, 0, 1, 1.60),
  (55, 'Container', 'Elektronikbauteile', 12, 0, 0, 0, 1.40);
