/*
 * Holds each level's intro as a constant table of steps in playing order, and For picks the table
 * by level index. The steps are data only; whoever walks the span carries them out, asking Applies
 * which ones suit the scene.
 */
#include "game/mission/CampaignIntro.h"

namespace {

using A = CampaignIntro::Action;
using W = CampaignIntro::When;
using Step = CampaignIntro::Step;

const Step kLevel1[] = {{A::RigOff}, {A::CameraOff}, {A::RigOn}};

// With a camera the rig gives way to it after half a second; without one the rig stays on. The
// mission number in the line is the level index plus one.
const Step kLevel2[] = {
    {A::CrosshairOff},
    {A::RigOn},
    {A::Wait, W::Always, 0.5},
    {A::RigOff, W::WithCamera},
    {A::CameraOn, W::WithCamera},
    {A::CameraShot, W::WithCamera, 0, "Level03"},
    {A::KeepControls, W::WithoutCamera},
    {A::Statement, W::Always, 0, "Mission 03 : Suicide Bomber"},
    {A::CrosshairOn},
};

// The grenade throwers' level: the player aims by hand.
const Step kLevel9[] = {
    {A::AutoFireOff},
    {A::TouchControlsOff, W::WithCamera},
    {A::CrosshairOff, W::WithCamera},
    {A::Wait, W::WithCamera, 0.1},
    {A::CameraOn, W::WithCamera},
    {A::RigOff, W::WithCamera},
    {A::KeepControls, W::WithoutCamera},
    {A::TypedStatement, W::Always, 2, "Mission 10:\t Danger!..Be careful, these enemies can throw Grenades on you!.."},
};

const Step kDevelopmentLevel[] = {
    {A::CrosshairOff}, {A::RigOn}, {A::Wait, W::Always, 0.1}, {A::RigOff}, {A::Statement, W::Always, 0, "Mission 01"},
};

}  // namespace

std::span<const Step> CampaignIntro::For(int levelIndex) {
  switch (levelIndex) {
    case 1:
      return kLevel1;
    case 2:
      return kLevel2;
    case 9:
      return kLevel9;
    case kTestLevel:
      return kDevelopmentLevel;
    default:
      // An empty span: the caller's loop simply has no steps.
      return {};
  }
}
