#pragma once
#include <memory>
#include <string>

#include "apps/game/AutopilotBrain.h"
#include "apps/game/AutopilotEyes.h"
#include "apps/game/AutopilotMenus.h"
#include "apps/game/AutopilotPerson.h"
#include "engine/input/InputEvent.h"

namespace eng {
class Scene;
}

// Plays like a person: each frame it looks (AutopilotEyes), decides (AutopilotBrain) and
// moves its fingers on the virtual input device, the same named buttons, axes and pointer
// a player's touch controls drive. It never calls the game. Without a camera tagged
// "MainCamera" or a player it stands by, saying so once a scene. As a person it sees and
// turns through AutopilotPerson: a moment to react, an aim that wobbles, a thumb's speed.
class Autopilot {
 public:
  // A tap on a control takes two frames and its effect a few more: the same control is not
  // tapped again sooner than this.
  static constexpr double kTapSeconds = 1.0;
  // An offer taken shows a video over the panel, which stays up while it plays: a second
  // tap then would cancel it. Tapped again only if the panel is still up this much later.
  static constexpr double kOfferSeconds = 8.0;
  static constexpr double kGrenadeHoldSeconds = 0.2, kGrenadeSeconds = 2.0;
  // Walking this long without getting this far is being stuck: it steps aside and jumps for
  // a moment, and plans the way again.
  static constexpr double kStuckSeconds = 1.5, kUnstickSeconds = 0.6;
  static constexpr float kHeadway = 0.75f;

  // `seed` is the run's: the person's reactions and wobble replay with it.
  explicit Autopilot(AutopilotStyle style = AutopilotStyle::Expert, uint64_t seed = 1);
  // Called once after every frame, with the real time since the start of the run; what it
  // does reaches the game in the next frame.
  void Tick(double now);
  // Go on from a result panel (Next) rather than wait there.
  void SetContinue(bool on) { continueWanted_ = on; }
  // Outside a level, play the screens toward a level of `route` (the front end's way in),
  // and go on from a won level's panel.
  void SetRoute(AutopilotMenus::Route route) {
    menus_ = std::make_unique<AutopilotMenus>(route);
    continueWanted_ = true;
  }
  const AutopilotBrain::Intent& intent() const { return intent_; }

 private:
  void Drive(double now);
  void Say(const AutopilotBrain::Intent& was);
  void LetGo();
  void WatchHeadway(double now);
  // Says what the tutorial's hint asks for, once each time it changes.
  void ReadHint();

  AutopilotEyes eyes_;
  std::unique_ptr<AutopilotPerson> person_;  // none for the expert
  std::unique_ptr<AutopilotMenus> menus_;    // none when a level is entered directly
  AutopilotBrain::Observation seen_;
  AutopilotBrain::Intent intent_;
  bool playing_ = false;
  double adLookedAt_ = -1e9, adClosedAt_ = -1e9;
  bool continueWanted_ = false;
  // The scene and what it lacked when it last said it stands by.
  const eng::Scene* stoodByScene_ = nullptr;
  const char* stoodByMissing_ = nullptr;
  std::string lastTarget_;
  // The look and move axes as last set; the fire button as last pressed.
  float lookX_ = 0, lookY_ = 0, moveY_ = 0, moveX_ = 0;
  bool fireHeld_ = false, grenadeHeld_ = false, sprintHeld_ = false;
  std::string lastHint_;
  double reloadAt_ = -1e9, kitAt_ = -1e9, reviveAt_ = -1e9, nextAt_ = -1e9, grenadeAt_ = -1e9, jumpAt_ = -1e9,
         restockAt_ = -1e9, dogAt_ = -1e9;
  // Headway while walking: where the feet were when it last got somewhere, and when.
  eng::Vector3 headwayFrom_{0, 0, 0};
  double headwayAt_ = -1e9, unstickUntil_ = -1e9;
  int unstickSide_ = 1;
  bool replan_ = false;
  // Air support is called once a level: whether it was in this scene.
  const eng::Scene* airSupportScene_ = nullptr;
  bool airSupportCalled_ = false;
  eng::InputAxis mouseX_, mouseY_, moveAxis_, strafeAxis_;
  eng::InputButton fire_, reload_, grenade_, jump_, sprint_;
};
