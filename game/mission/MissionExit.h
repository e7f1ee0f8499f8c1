#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/shared/LoadingCountdown.h"

// Where the mission's restart, home and next controls lead, and the hand-off from the
// loading countdown to the scene load. Next in a campaign or survival mission goes back to
// the lobby, which then opens on the campaign list, the level index unchanged; in arcade
// play it moves to the next level, in its map's scene, loaded in the background.
class MissionExit {
 public:
  struct Destination {
    int buildIndex = 0;
    std::string sceneName;  // loaded by name when set
    bool inBackground = false;
    bool openCampaignList = false;  // the lobby is to open on the campaign list
  };

  static Destination Restart(int activeBuildIndex);
  static Destination Home();
  // Arcade play advances `levelIndex` (never past the largest int).
  static Destination Next(bool arcade, int& levelIndex);

  // The countdown on `layers`, then the load; a background load is waited for a frame at a time.
  static eng::Routine CountdownThenLoad(LoadingCountdown::Layers layers, std::function<void()> offerInterstitial,
                                        Destination to);
};
