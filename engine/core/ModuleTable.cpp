#include "engine/core/Module.h"

namespace eng {

// Every module of the game, in the order they are made and run within each phase; a new
// module adds one row. Rows of modules not linked into a program (the drawing room in a
// headless build, the game's modules in the engine tests) are skipped.
const std::vector<ModuleRow>& ModuleTable() {
  static const std::vector<ModuleRow> rows = {
      // Loads asked for last frame take effect before anything reads the scene.
      {"SceneManager", kSceneRequestsPhase},
      // Commits the frame's dirty keys after the destroys of the frame.
      {"PrefsModule", kEndOfFramePhase},
      // Made before Input and gone after it: the window's device reads this key map.
      {"KeyBindings", 0},
      {"Input", kInputPhase},
      // After Input: turns this frame's pointer edges into clicks.
      {"PointerDispatch", kInputPhase},
      // After the clicks: the keys and the pad move the focus, submit and go back.
      {"UiFocus", kInputPhase},
      // Agents walk in fixed steps: the crowd's steering comes out the same at any frame rate,
      // and colliders in the same phase see where the agents went.
      {"NavModule", kFixedStepPhase},
      // Steps the bodies and delivers trigger hooks after each fixed step's FixedUpdate and
      // the agents' moves.
      {"PhysicsWorld", kFixedStepPhase},
      {"TweenModule", kTweensPhase},
      {"AudioSystem", kEndOfFramePhase},
      // After tweens, so an animator sees what this frame's tweens set.
      {"AnimationSystem", kTweensPhase},
      {"App", 0},
      // Service callbacks arrive on the main thread at the start of the next frame.
      {"MainThreadCallbacks", kInputPhase},
      // The services' settings file, looked at by the services as they are asked.
      {"ServiceSettings", 0},
      // After the callbacks and the clicks: a CLOSE AD tapped this frame is answered from here.
      {"SimulatedAds", kInputPhase | kEndOfFramePhase},
      {"LocalAnalytics", 0},
      {"LocalRemoteConfig", 0},
      {"SolarEngine", 0},
      {"LocalConsent", 0},
      // Before the analytics start-up, which may bring in the online copy of what it reads.
      {"AdConfiguration", 0},
      {"AnalyticsStartup", 0},
  };
  return rows;
}

}  // namespace eng
