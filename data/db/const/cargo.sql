-- Cargo categories and the cargo kinds of each. Clients name the categories they ship; a job
-- draws one kind of the category, so a client ships only what its trade makes or sells: a
-- brewery beer, a dairy milk products. A cargo row keeps its Id and meaning once shipped (jobs
-- in savegames name it); moving it to another category changes only what clients draw.
-- Value scales the payment (1.0 for ordinary goods).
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
  (12),  -- Elektronik
  (13),  -- Molkereiprodukte
  (14),  -- Bier
  (15),  -- Wein
  (16),  -- Pflanzen
  (17),  -- Möbel
  (18),  -- Papier
  (19),  -- Fliesen und Sanitär
  (20),  -- Fisch
  (21);  -- Textilien

INSERT INTO Cargo (Id, CargoType, CargoDesc, CategoryId, Container, Perishable, Hazardous, Value) VALUES
  -- Lebensmittel
  (1, 'General', 'Tiefkühlkost', 1, 0, 1, 0, 1.30),
  (2, 'General', 'Frisches Obst und Gemüse', 1, 0, 1, 0, 1.20),
  (3, 'General', 'Molkereiprodukte', 13, 0, 1, 0, 1.25),
  (4, 'General', 'Konserven', 1, 1, 0, 0, 0.90),
  (5, 'General', 'Mehl in Säcken', 1, 1, 0, 0, 0.80),
  (6, 'Liquids', 'Speiseöl', 1, 0, 0, 0, 1.00),
  -- Getränke
  (7, 'General', 'Mineralwasser in Kästen', 2, 0, 0, 0, 0.70),
  (8, 'General', 'Bier in Fässern', 14, 0, 0, 0, 0.90),
  (9, 'General', 'Wein in Flaschen', 15, 1, 0, 0, 1.30),
  (10, 'Liquids', 'Fruchtsaft', 2, 0, 0, 0, 1.00),
  -- Baustoffe
  (11, 'General', 'Zement in Säcken', 3, 0, 0, 0, 0.70),
  (12, 'General', 'Dachziegel', 3, 0, 0, 0, 0.75),
  (13, 'General', 'Dämmstoffe', 3, 0, 0, 0, 0.80),
  (14, 'General', 'Fliesen', 19, 1, 0, 0, 0.90),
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
  (30, 'General', 'Papierrollen', 18, 0, 0, 0, 0.85),
  (31, 'General', 'Spanplatten', 7, 0, 0, 0, 0.80),
  (32, 'General', 'Möbel', 17, 1, 0, 0, 1.10),
  -- Metall und Stahl
  (33, 'General', 'Stahlträger', 8, 0, 0, 0, 1.00),
  (34, 'General', 'Aluminiumbarren', 8, 1, 0, 0, 1.10),
  (35, 'General', 'Kupferdraht auf Trommeln', 8, 1, 0, 0, 1.20),
  (36, 'Heavy', 'Brückenträger aus Stahl', 8, 0, 0, 0, 1.30),
  -- Konsumgüter
  (37, 'General', 'Haushaltsgeräte', 9, 1, 0, 0, 1.10),
  (38, 'General', 'Spielwaren', 9, 1, 0, 0, 1.00),
  (39, 'General', 'Bekleidung', 21, 1, 0, 0, 1.15),
  (40, 'General', 'Drogerieartikel', 9, 1, 0, 0, 0.95),
  (41, 'Container', 'Importwaren aus Übersee', 9, 0, 0, 0, 1.00),
  -- Landwirtschaft
  (42, 'General', 'Saatgut', 10, 1, 0, 0, 0.90),
  (43, 'General', 'Futtermittel', 10, 0, 0, 0, 0.70),
  (44, 'General', 'Schnittblumen und Topfpflanzen', 16, 0, 1, 0, 1.30),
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
  (55, 'Container', 'Elektronikbauteile', 12, 0, 0, 0, 1.40),
  -- Molkereiprodukte
  (56, 'General', 'Käse', 13, 0, 1, 0, 1.35),
  (57, 'Liquids', 'Rohmilch', 13, 0, 0, 0, 0.90),
  -- Bier
  (58, 'General', 'Bier in Kästen', 14, 0, 0, 0, 0.80),
  -- Wein
  (59, 'Liquids', 'Fasswein', 15, 0, 0, 0, 1.20),
  -- Pflanzen
  (60, 'General', 'Obstbäume und Sträucher', 16, 0, 0, 0, 1.00),
  (61, 'General', 'Blumenerde in Säcken', 16, 0, 0, 0, 0.60),
  -- Möbel
  (62, 'General', 'Polstermöbel', 17, 1, 0, 0, 1.10),
  (63, 'General', 'Küchenmöbel', 17, 1, 0, 0, 1.15),
  -- Papier
  (64, 'General', 'Kartonagen', 18, 1, 0, 0, 0.80),
  (65, 'General', 'Druckpapier auf Paletten', 18, 1, 0, 0, 0.90),
  -- Fliesen und Sanitär
  (66, 'General', 'Fliesenkleber in Säcken', 19, 0, 0, 0, 0.70),
  (67, 'General', 'Sanitärkeramik', 19, 1, 0, 0, 1.10),
  -- Fisch
  (68, 'General', 'Frischfisch', 20, 0, 1, 0, 1.35),
  (69, 'General', 'Tiefkühlfisch', 20, 0, 1, 0, 1.30),
  (70, 'General', 'Fischkonserven', 20, 1, 0, 0, 0.90),
  -- Textilien
  (71, 'General', 'Heimtextilien', 21, 1, 0, 0, 1.00),
  (72, 'General', 'Stoffballen', 21, 1, 0, 0, 0.90);
