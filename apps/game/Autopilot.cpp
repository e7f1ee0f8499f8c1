/*
 * Turns what the screen shows into axes, button presses and clicks on the virtual input device,
 * one pass per Tick. While the game is in view, a pass fills seen_, plans a way, decides intent_
 * from seen_ and the previous intent_, and lets Drive send it. The order matters: WatchHeadway
 * judges the previous intent_, and what it asks for is used by Route and Decide in the same pass.
 * Held buttons and axis values are mirrored in members, so Drive sends changes only, and LetGo
 * must reset device and mirrors together.
 */
#include "apps/game/Autopilot.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/UI.h"
#include "services/ads/AdPresenter.h"
#include "services/ads/SimulatedAds.h"

using eng::Input;
using eng::Log;
using eng::LogLevel;
using Activity = AutopilotBrain::Activity;

// Names are turned into ids once, here, and Drive works with the ids. person_ stays null for a
// style other than Person, so its uses test for that.
Autopilot::Autopilot(AutopilotStyle style, uint64_t seed)
    : person_(style == AutopilotStyle::Person ? std::make_unique<AutopilotPerson>(seed) : nullptr),
      mouseX_(Input::AxisId("Mouse X")),
      mouseY_(Input::AxisId("Mouse Y")),
      moveAxis_(Input::AxisId("Joystick Move Y")),
      strafeAxis_(Input::AxisId("Joystick Move X")),
      fire_(Input::ButtonId("Fire")),
      reload_(Input::ButtonId("Reload")),
      grenade_(Input::ButtonId("Throw Grenade")),
      jump_(Input::ButtonId("Jump")),
      sprint_(Input::ButtonId("Sprint")) {}

void Autopilot::Tick(double now) {
  // An advertisement covers the game: like a player, wait for its close button (the card's
  // "CLOSE AD", read off the screen) and tap it; nothing else is played meanwhile.
  if (svc::SimulatedAds* ads = svc::SimulatedAds::Get(); ads && ads->fullScreenOnScreen()) {
    // Two clocks: the screen is searched at most once per kReadSeconds, found or not, and after a
    // click the next waits kTapSeconds. adLookedAt_ moves even when no button was found, which
    // keeps the search from running each frame.
    if (now - adLookedAt_ >= AutopilotMenus::kReadSeconds && now - adClosedAt_ >= kTapSeconds) {
      adLookedAt_ = now;
      if (std::optional<eng::Vector2> close = AutopilotMenus::AdCloseButton()) {
        Input::Virtual().Click(*close);
        adClosedAt_ = now;
        Log::Line(LogLevel::Info, "autopilot: the ad can be closed; closing it");
      }
    }
    return;
  }
  const char* missing = nullptr;
  const bool looked = eyes_.Look(now, seen_, missing);
  // The end of a level switches the player's camera off under its result panel: the panel
  // is still there to read and, when asked, to go on from.
  if (!looked && eyes_.resultPanelUp()) {
    // Look returned early and left last frame's enemies and HUD in seen_. Starting afresh makes
    // Decide see the panel alone, not a fight that is over.
    seen_ = AutopilotBrain::Observation{};
    seen_.resultPanel = true;
  } else if (!looked) {
    // Runs on the change from playing to not playing, so a button held at that moment does not
    // stay down through the menus.
    if (playing_) LetGo();
    playing_ = false;
    if (menus_ && menus_->Tick(now)) {
      stoodByScene_ = nullptr;
      return;
    }
    // Said once a scene; a scene restarted in place is the same wait.
    const eng::Scene* scene = eng::Application::Current().activeScene();
    // `missing` is compared by address, not by text: Look hands out one of its own literals, so
    // the same lack gives the same pointer.
    if (scene != stoodByScene_ || missing != stoodByMissing_) {
      if (menus_)
        Log::Line(LogLevel::Info, "autopilot: scene '", scene ? scene->name() : std::string(),
                  "' shows nothing to press; waiting");
      else
        Log::Line(LogLevel::Info, "autopilot: scene '", scene ? scene->name() : std::string(), "' has no ",
                  missing, "; standing by");
      stoodByScene_ = scene;
      stoodByMissing_ = missing;
    }
    return;
  }
  if (!playing_) {
    const eng::Scene* scene = eng::Application::Current().activeScene();
    Log::Line(LogLevel::Info, "autopilot: playing in scene '", scene ? scene->name() : std::string(), "'",
              person_ ? " as a person" : "");
    playing_ = true;
    stoodByScene_ = nullptr;
    stoodByMissing_ = nullptr;
  }
  // Set on each pass, because the panel-only branch above has just replaced the whole observation.
  seen_.continueWanted = continueWanted_;
  if (person_) person_->Perceive(now, seen_);
  ReadHint();
  // Must run before Decide: it needs the intent that moved the player last frame, and sets unstick
  // and replan_ for the steps below.
  WatchHeadway(now);
  // Goal gives the same point Decide will walk to, so the corner Route stores in seen_ belongs to
  // that walk.
  eyes_.Route(now, AutopilotBrain::Goal(seen_), seen_, replan_);
  replan_ = false;
  // Kept for two readers: Decide, for a burst or target to carry on, and Say, to tell whether the
  // activity changed.
  AutopilotBrain::Intent was = intent_;
  intent_ = AutopilotBrain::Decide(seen_, was);
  if (person_) person_->Move(now, seen_, intent_);
  Say(was);
  Drive(now);
}

// Sends the difference between intent_ and what the device already holds. Taps and clicks have
// their own times, so waiting on one control does not delay another.
void Autopilot::Drive(double now) {
  eng::VirtualInput& device = Input::Virtual();
  auto axis = [&](eng::InputAxis id, float value, float& last) {
    if (value == last) return;
    // Past full deflection is a swipe: a motion, as a finger on the look pad makes it.
    if (std::fabs(value) > 1) device.SetMotion(id, value);
    else device.SetAxis(id, value);
    last = value;
  };
  axis(mouseX_, intent_.lookX, lookX_);
  axis(mouseY_, intent_.lookY, lookY_);
  axis(moveAxis_, intent_.moveY, moveY_);
  axis(strafeAxis_, intent_.moveX, moveX_);
  // While stuck, jump stays wanted for kUnstickSeconds (0.6 s), shorter than the 1 s wait, so one
  // side step gives one jump.
  if (intent_.jump && now - jumpAt_ >= kTapSeconds) {
    device.Tap(jump_);
    jumpAt_ = now;
  }
  // A semi-automatic weapon fires once a pull: the finger lets go every other frame.
  const bool pull = intent_.fire && !(seen_.semiAuto && fireHeld_);
  if (pull != fireHeld_) {
    if (pull) device.Press(fire_);
    else device.Release(fire_);
    fireHeld_ = pull;
  }
  if (intent_.reload && now - reloadAt_ >= kTapSeconds) {
    device.Tap(reload_);
    reloadAt_ = now;
  }
  if (intent_.sprint != sprintHeld_) {
    if (intent_.sprint) device.Press(sprint_);
    else device.Release(sprint_);
    sprintHeld_ = intent_.sprint;
  }
  // Does not look at the intent, so a throw begun is finished even if the target is gone. Both
  // waits count from the press: pressed at 10.0 s, released from 10.2 s, pressed again from 12.0 s
  // at the earliest.
  if (grenadeHeld_ && now - grenadeAt_ >= kGrenadeHoldSeconds) {
    device.Release(grenade_);
    grenadeHeld_ = false;
  }
  if (intent_.grenade && !grenadeHeld_ && now - grenadeAt_ >= kGrenadeSeconds) {
    device.Press(grenade_);
    grenadeHeld_ = true;
    grenadeAt_ = now;
    // A throw at enemies carries its group's size; the tutorial's throw at a barrel leaves it 0.
    if (intent_.groupSize > 0)
      Log::Line(LogLevel::Info, "autopilot: throwing a grenade at ", intent_.groupSize, " enemies (",
                std::lround(intent_.distance), " m)");
    else
      Log::Line(LogLevel::Info, "autopilot: throwing a grenade at the barrel (", std::lround(intent_.distance), " m)");
  }
  // A click, through the same hit test as a finger, at most once a tap's length.
  auto click = [&](bool want, const std::optional<eng::Vector2>& at, double& last, const char* what,
                   double wait = kTapSeconds) {
    // `last` moves only when a click is really sent, so a control that is not on screen yet costs
    // no waiting time.
    if (!want || !at || now - last < wait) return;
    device.Click(*at);
    last = now;
    Log::Line(LogLevel::Info, "autopilot: ", what);
  };
  if (intent_.useKit && now - kitAt_ >= kTapSeconds)
    Log::Line(LogLevel::Info, "autopilot: health at ", std::lround(seen_.health * 100), " %");
  click(intent_.useKit, eyes_.healthButton(), kitAt_, "using a first-aid kit");
  click(intent_.revive, eyes_.reviveControl(), reviveAt_, "taking the revival offer", kOfferSeconds);
  // Going on starts the loading countdown under the panel: one tap, then time to leave.
  click(intent_.next, eyes_.nextButton(), nextAt_, "going on to the next level", kOfferSeconds);
  click(intent_.restock, eyes_.restockButton(), restockAt_, "out of ammunition; taking the restock",
        kOfferSeconds);
  click(intent_.sendDog, eyes_.dogButton(), dogAt_, "sending the dog after the nearest enemy", kOfferSeconds);
  const eng::Scene* scene = eng::Application::Current().activeScene();
  // A change of the active scene's address counts as a new level and allows one more call.
  if (scene != airSupportScene_) airSupportScene_ = scene, airSupportCalled_ = false;
  if (intent_.airSupport && !airSupportCalled_ && eyes_.airSupportButton()) {
    int inSight = 0;
    for (const AutopilotBrain::Enemy& e : seen_.enemies) inSight += e.inSight;
    Log::Line(LogLevel::Info, "autopilot: ", inSight, " enemies in sight");
    // A throwaway time that lets the click through at once: airSupportCalled_ is the limit here,
    // not a wait.
    double never = -1e9;
    click(true, eyes_.airSupportButton(), never, "calling in air support");
    airSupportCalled_ = true;
  }
}

void Autopilot::WatchHeadway(double now) {
  seen_.unstick = 0;
  const eng::Vector3 feet = eyes_.feet();
  const bool walking = intent_.activity == Activity::Walking && intent_.moveY > 0;
  // Time spent turning, aiming or reloading must not count as stuck, so the clock restarts
  // whenever the last intent was not walking forward, as well as after kHeadway metres.
  if (!walking || glm::length(feet - headwayFrom_) >= kHeadway) {
    headwayFrom_ = feet;
    headwayAt_ = now;
  }
  if (now < unstickUntil_) {
    seen_.unstick = unstickSide_;
    return;
  }
  if (now - headwayAt_ < kStuckSeconds) return;
  // Each time the other way: a wall that one side did not clear, the other may.
  unstickSide_ = -unstickSide_;
  unstickUntil_ = now + kUnstickSeconds;
  // Lies in the future, so the side step itself does not count. Stuck at 10.0 s, it steps until
  // 10.6 s, and the next verdict comes from 12.1 s, or is timed anew once the feet have moved
  // kHeadway.
  headwayAt_ = now + kUnstickSeconds;
  headwayFrom_ = feet;
  replan_ = true;
  seen_.unstick = unstickSide_;
  Log::Line(LogLevel::Info, "autopilot: stuck; stepping ", unstickSide_ < 0 ? "left" : "right", " and jumping");
}

void Autopilot::ReadHint() {
  if (seen_.hintText == lastHint_) return;
  // Stored even when empty, so the same hint shown again after a gap is logged again.
  lastHint_ = seen_.hintText;
  if (!lastHint_.empty()) Log::Line(LogLevel::Info, "autopilot: the tutorial says \"", lastHint_, "\"");
}

void Autopilot::Say(const AutopilotBrain::Intent& was) {
  std::string_view target;
  // The index is -1 without an enemy, and must be within this frame's list before it is used.
  if (intent_.target >= 0 && intent_.target < static_cast<int>(seen_.enemies.size()))
    target = seen_.enemies[intent_.target].name;
  else if (intent_.activity == Activity::Walking && seen_.marker) target = seen_.markerName;
  else if (seen_.hint != AutopilotBrain::Hint::None && seen_.barrel) target = "the barrel";
  // Distance is left out of the test: it changes nearly each frame and would flood the log.
  if (intent_.activity == was.activity && target == lastTarget_) return;
  lastTarget_ = target;
  long metres = std::lround(intent_.distance);
  switch (intent_.activity) {
    case Activity::Idle: Log::Line(LogLevel::Info, "autopilot: nothing to do"); break;
    case Activity::Turning:
      Log::Line(LogLevel::Info, "autopilot: turning to ", target, " (", metres, " m)");
      break;
    case Activity::Firing:
      Log::Line(LogLevel::Info, "autopilot: firing at ", target, " (", metres, " m)");
      break;
    case Activity::Reloading: Log::Line(LogLevel::Info, "autopilot: reloading"); break;
    case Activity::Throwing:
      if (intent_.groupSize > 0)
        Log::Line(LogLevel::Info, "autopilot: turning to a group of ", intent_.groupSize, " round ", target,
                  " (", metres, " m)");
      else
        Log::Line(LogLevel::Info, "autopilot: lining up a grenade at ", target, " (", metres, " m)");
      break;
    case Activity::Walking:
      Log::Line(LogLevel::Info, "autopilot: walking to ", seen_.marker ? "the marker " : "", target, " (",
                metres, " m)");
      break;
    case Activity::Reviving: Log::Line(LogLevel::Info, "autopilot: the revival panel is up"); break;
    case Activity::Waiting: Log::Line(LogLevel::Info, "autopilot: the result panel is up; waiting"); break;
    case Activity::Continuing:
      Log::Line(LogLevel::Info, "autopilot: the result panel is up; going on");
      break;
    case Activity::Swiping: Log::Line(LogLevel::Info, "autopilot: swiping to look around"); break;
  }
}

void Autopilot::LetGo() {
  eng::VirtualInput& device = Input::Virtual();
  device.SetAxis(mouseX_, 0);
  device.SetAxis(mouseY_, 0);
  device.SetAxis(moveAxis_, 0);
  device.SetAxis(strafeAxis_, 0);
  // Only buttons the mirrors mark as held are released; the mirrors are cleared below, after they
  // have been read here.
  if (fireHeld_) device.Release(fire_);
  if (grenadeHeld_) device.Release(grenade_);
  if (sprintHeld_) device.Release(sprint_);
  lookX_ = lookY_ = moveY_ = moveX_ = 0;
  // With headwayAt_ this far back, a walking intent could be judged stuck at once. Clearing
  // intent_ below prevents that: the next WatchHeadway sees no walking and restarts the clock.
  unstickUntil_ = headwayAt_ = -1e9;
  fireHeld_ = grenadeHeld_ = sprintHeld_ = false;
  intent_ = {};
  lastTarget_.clear();
  if (person_) person_->Reset();
}
