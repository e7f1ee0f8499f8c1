#pragma once
#include <optional>

class WeaponSet;

// What the mission flow (the controller, its panels and taunts) asks of the level's actors,
// which the actors answer: the mission flow never reaches into them. The actors install
// their answers when the game starts; until then, and in a program without them, every
// question is answered as a scene with no actors would answer it.
class MissionEvents {
 public:
  // Kills as the mode's runner counts them: the objectives' in campaign and survival (the
  // progress events so far and the target shown), the arcade spawner's in arcade (its kills
  // and its quota).
  struct Tally {
    int kills = 0;
    int target = 0;
  };

  virtual ~MissionEvents() = default;
  // Nothing when the scene has no runner for the current mode.
  virtual std::optional<Tally> Kills() const = 0;
  // The player's weapon set has been found: the level's vehicles hear its shots from now on.
  virtual void PlayerArmed(WeaponSet& weapons) = 0;

  // The installed answers, else a stand-in with none.
  static MissionEvents& Get();
  // Null puts the stand-in back.
  static void Install(MissionEvents* events);

 private:
  static inline MissionEvents* installed_ = nullptr;
};
