#pragma once
#include "kit/presentation/MusicTrack.h"

// The menu's and the levels' music, silent while the player has stopped music
// ("MusicStatus" 1). The sound controller's music switch refreshes every track at once.
class GameMusic : public MusicTrack {
  ENG_COMPONENT(GameMusic)

 public:
  static void ApplyMusicStatus() { MusicTrack::RefreshAll(); }

 protected:
  bool Allowed() const override;
};
