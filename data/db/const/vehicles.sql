-- Vehicle types the dealer sells. A new company starts with types 2, 7 and 9: a van and a truck
-- with a trailer that couples to it.
-- VehicleType: Light, Medium and Heavy drive; a Medium tows a Trailer whose payload in tonnes is at
-- most its own, a Heavy (tractor, no payload of its own) pulls a Semi.
-- Payload is in Unit: t, l, container places (20' or 40') or pieces of bulk cargo.
-- Consumption is diesel in l/100 km, empty (Min) to fully loaded (Max); FixedRatePerKm covers
-- tyres, wear and the motorway toll in euros per km; Probability is the chance that a morning's
-- used-vehicle offers include the type.
-- A tour charges 0.6 x FixedRatePerKm per km for each vehicle of the combination, so a rate holds
-- the toll / 0.6 on top of the wear. Toll per km (Euro 6, lowest CO2 class), by weight class:
-- over 3.5 t to 7.5 t 0.156, to 12 t 0.222, to 18 t 0.273, over 18 t with four axles 0.333, with
-- five or more 0.348; vans up to 3.5 t pay none. The class follows the permissible total weight,
-- of a combination the sum of both: a 7.5-t truck with a 3.5-t trailer weighs 11 t and pays the
-- 12-t rate, an 18-t truck with a trailer the four-axle rate. A trailer's rate adds the most by
-- which coupling it raises the toll of a truck it may be coupled to. The tractor pays the
-- five-axle rate of the whole semi-trailer combination.
-- Names give the permissible total weight, as the trade names vehicles: the 11-t tandem trailer
-- carries 8 t, the 3.5-t one 2.5 t.

INSERT INTO Vehicles (Id, Name, VehicleType, CargoType, Payload, Unit, Perishable, Price,
    ConsumptionMin, ConsumptionMax, FixedRatePerKm, Probability) VALUES
  (1, 'Kleintransporter 2,8 t', 'Light', 'General', 1.0, 't', 0, 26000, 7.0, 9.0, 0.06, 0.6),
  (2, 'Kastenwagen 3,5 t', 'Light', 'General', 1.5, 't', 0, 34000, 8.0, 11.0, 0.07, 0.6),
  (3, 'Kühltransporter 3,5 t', 'Light', 'General', 1.0, 't', 1, 42000, 10.0, 13.0, 0.08, 0.3),
  (4, 'Verteiler-Lkw 7,5 t', 'Medium', 'General', 3.5, 't', 0, 62000, 14.0, 19.0, 0.37, 0.5),
  (5, 'Kühlkoffer-Lkw 12 t', 'Medium', 'General', 5.5, 't', 1, 88000, 18.0, 24.0, 0.51, 0.3),
  (6, 'Tankwagen 18 t', 'Medium', 'Liquids', 11000, 'l', 0, 115000, 24.0, 32.0, 0.63, 0.3),
  (7, 'Pritschenwagen 18 t mit Plane', 'Medium', 'General', 10.0, 't', 0, 95000, 22.0, 30.0, 0.61, 0.5),
  (8, 'Container-Lkw 20 Fuß', 'Medium', 'Container', 1, '20''', 0, 98000, 22.0, 30.0, 0.71, 0.3),
  (9, 'Tandemanhänger 11 t', 'Trailer', 'General', 8.0, 't', 0, 24000, 3.0, 7.0, 0.14, 0.5),
  (10, 'Tankanhänger', 'Trailer', 'Liquids', 10000, 'l', 0, 45000, 3.0, 7.0, 0.15, 0.2),
  (11, 'Kühlanhänger', 'Trailer', 'General', 5.0, 't', 1, 38000, 4.0, 8.0, 0.15, 0.2),
  (12, 'Containeranhänger 20 Fuß', 'Trailer', 'Container', 1, '20''', 0, 28000, 3.0, 7.0, 0.04, 0.2),
  (13, 'Sattelzugmaschine', 'Heavy', 'General', 0, 't', 0, 118000, 26.0, 34.0, 0.77, 0.4),
  (14, 'Planenauflieger', 'Semi', 'General', 24.0, 't', 0, 36000, 2.0, 6.0, 0.05, 0.4),
  (15, 'Kühlauflieger', 'Semi', 'General', 20.0, 't', 1, 62000, 3.0, 8.0, 0.07, 0.2),
  (16, 'Containerchassis 40 Fuß', 'Semi', 'Container', 1, '40''', 0, 30000, 2.0, 6.0, 0.05, 0.3),
  (17, 'Tankauflieger', 'Semi', 'Liquids', 30000, 'l', 0, 68000, 2.0, 6.0, 0.06, 0.2),
  (18, 'Tiefladeauflieger', 'Semi', 'Heavy', 1, 'bulk', 0, 85000, 4.0, 10.0, 0.09, 0.1),
  (19, 'Tandemanhänger 3,5 t', 'Trailer', 'General', 2.5, 't', 0, 12000, 2.0, 5.0, 0.14, 0.3);
