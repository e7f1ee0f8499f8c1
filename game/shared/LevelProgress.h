#pragma once

// What winning a level unlocks. The progress keys only move forward: a win below the
// stored best writes nothing and grants no map bonus.
class LevelProgress {
 public:
  // Campaign and survival raise "ObjectiveHandler"; arcade raises the level's map key and
  // may open the next map ("AvailMissions"). By the current play mode.
  static void StoreWin(int level);
};
