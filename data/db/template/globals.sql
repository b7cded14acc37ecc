-- The one Globals row of a new game. The set-up writes the game times; the speed factors are
-- game seconds per real second at normal, fast and very fast speed (each below 36000, so that one
-- clock step stays under a game hour); client category 0 offers the first jobs.

INSERT INTO Globals (Id, VersionInfo, SaveIndex, SecondsPlayed, GameTime, GameTimeStart,
    SpeedNormal, SpeedFast, SpeedVeryFast, Yield, ClientCategoryIdList, TutorialFlags)
  VALUES (1, 1085, 0, 0, '', '', 60, 300, 1200, 0.0, '0;', 0);
