#pragma once
#include <span>

// What a campaign level does before play, by level index: which parts of the rig go off
// and on, the intro camera and its shot, short waits, and the mission's line. A scene
// without an intro camera leaves the controls with the player (a level it would have
// filmed could never be played otherwise). Levels not listed have no intro.
class CampaignIntro {
 public:
  enum class Action {
    RigOff,
    RigOn,
    CameraOff,
    CameraOn,
    CameraShot,  // the camera's animator gets the trigger `text`
    CrosshairOff,
    CrosshairOn,
    TouchControlsOff,
    AutoFireOff,     // stored, so the whole level plays with it off
    Wait,            // `seconds` of scaled time
    KeepControls,    // says there is no intro camera to hand over to
    Statement,       // `text` shown at once in opaque white
    TypedStatement,  // `text` typed out after `seconds`
  };
  enum class When { Always, WithCamera, WithoutCamera };
  struct Step {
    Action action;
    When when = When::Always;
    double seconds = 0;
    const char* text = nullptr;
  };

  // The level reached only through the development switch.
  static constexpr int kTestLevel = 1000;

  static std::span<const Step> For(int levelIndex);
  static bool Applies(const Step& step, bool introCamera) {
    return step.when == When::Always || (step.when == When::WithCamera) == introCamera;
  }
};
