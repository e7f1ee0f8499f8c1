/*
 * Gathers button, mouse, stick and on-screen input into the PlayerInput fields. Awake turns button
 * and axis names into ids, Start publishes the instance, and Update reads the devices in order:
 * movement and look, then fire and zoom, the direction pad, and last a table that maps buttons to
 * fields. The on-screen handlers run outside Update and write the same fields, or a flag it reads.
 * Firing needs the most care: devices and screen both raise fireHold, and screenLatched_ decides
 * whether a device release may lower it.
 */
#include "game/actors/InputControl.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/mission/FPSPlayer.h"
#include "game/shared/SaveKeys.h"

using namespace eng;

ENG_DEFINE_COMPONENT(InputControl, PlayerInput) {
  c.Method("ForwardPointerDown", &InputControl::ForwardPointerDown);
  c.Method("ForwardPointerUp", &InputControl::ForwardPointerUp);
  c.Method("BackWardPointerDown", &InputControl::BackWardPointerDown);
  c.Method("BackWardPointerUp", &InputControl::BackWardPointerUp);
  c.Method("RightPointerDown", &InputControl::RightPointerDown);
  c.Method("RightPointerUp", &InputControl::RightPointerUp);
  c.Method("LeftPointerDown", &InputControl::LeftPointerDown);
  c.Method("LeftPointerUp", &InputControl::LeftPointerUp);
  c.Method("FirepressDown", &InputControl::FirepressDown);
  c.Method("FirepressUp", &InputControl::FirepressUp);
  c.Method("fireDown", &InputControl::fireDown);
  c.Method("fireUp", &InputControl::fireUp);
  c.Method("jumppressdown", &InputControl::jumppressdown);
  c.Method("reLoad", &InputControl::reLoad);
  c.Method("sprintDown", &InputControl::sprintDown);
  c.Method("sprintUp", &InputControl::sprintUp);
  c.Routine("jumppressup", &InputControl::jumppressup);
  c.Routine("reloadcncl", &InputControl::reloadcncl);
}

namespace {
constexpr float kMaxDeadzone = 0.95f;
constexpr float kTriggerThreshold = 0.1f;
constexpr float kSwipeLook = 2;
}  // namespace

// Each row names a button, the edge to read and the field that receives it. "Use" has three rows,
// so one button fills separate hold, press and release fields. The number of rows has to match
// kActionCount: too many won't compile, and too few leave blank entries that Update would still go
// through.
const std::array<InputControl::Action, InputControl::kActionCount>& InputControl::Actions() {
  using E = Edge;
  using P = PlayerInput;
  static const std::array<Action, kActionCount> table{{
      {"Fire", E::Press, &P::firePress},
      {"Zoom", E::Press, &P::zoomPress},
      {"Reload", E::Press, &P::reloadPress},
      {"Fire Mode", E::Press, &P::fireModePress},
      {"Jump", E::Press, &P::jumpPress},
      {"Crouch", E::Hold, &P::crouchHold},
      {"Prone", E::Hold, &P::proneHold},
      {"Sprint", E::Hold, &P::sprintHold},
      {"Lean Left", E::Hold, &P::leanLeftHold},
      {"Lean Right", E::Hold, &P::leanRightHold},
      {"Use", E::Hold, &P::useHold},
      {"Use", E::Press, &P::usePress},
      {"Use", E::Release, &P::usePressUp},
      {"Throw Grenade", E::Hold, &P::grenadeHold},
      {"AirSupport", E::Hold, &P::gh},
      {"Melee Attack", E::Press, &P::meleePress},
      {"Toggle Flashlight", E::Press, &P::flashlightPress},
      {"Holster Weapon", E::Press, &P::holsterPress},
      {"Drop Weapon", E::Press, &P::dropPress},
      {"Bullet Time", E::Press, &P::bulletTimePress},
      {"Toggle Deadzone Aiming", E::Press, &P::deadzonePress},
      {"Help", E::Press, &P::helpPress},
      {"Main Menu", E::Press, &P::menuPress},
      {"Pause", E::Press, &P::pausePress},
      {"Select Next Weapon", E::Press, &P::selectNextPress},
      {"Select Previous Weapon", E::Press, &P::selectPrevPress},
      {"Select Next Grenade", E::Press, &P::selectGrenPress},
      {"Select Weapon 1", E::Press, &P::selectWeap1Press},
      {"Select Weapon 2", E::Press, &P::selectWeap2Press},
      {"Select Weapon 3", E::Press, &P::selectWeap3Press},
      {"Select Weapon 4", E::Press, &P::selectWeap4Press},
      {"Select Weapon 5", E::Press, &P::selectWeap5Press},
      {"Select Weapon 6", E::Press, &P::selectWeap6Press},
      {"Select Weapon 7", E::Press, &P::selectWeap7Press},
      {"Select Weapon 8", E::Press, &P::selectWeap8Press},
      {"Select Weapon 9", E::Press, &P::selectWeap9Press},
      {"Select Weapon 0", E::Press, &P::selectWeap0Press},
  }};
  return table;
}

void InputControl::Visit(FieldVisitor& v) {
  v.Field("deadzone", deadzone);
}

void InputControl::Awake() {
  // Written as a negated range so that NaN fails it too. A finite value above the limit is cut to
  // it (1.2 becomes 0.95), while negative, NaN and infinite ones become 0.25. Staying below 1
  // matters because ApplyDeadzone divides by 1 minus the zone.
  if (!(deadzone >= 0 && deadzone <= kMaxDeadzone)) {
    float was = deadzone;
    deadzone = std::isfinite(deadzone) && deadzone > kMaxDeadzone ? kMaxDeadzone : 0.25f;
    Log::Line(LogLevel::Warning, "InputControl on '", gameObject().name(), "': dead zone ", was,
              " is outside 0..", kMaxDeadzone, "; using ", deadzone);
  }
  FPSPlayerComponent = gameObject().GetComponent<FPSPlayer>();
  const auto& actions = Actions();
  // actionIds_ runs parallel to the table: id i belongs to row i, which Update relies on.
  for (size_t i = 0; i < actions.size(); ++i) actionIds_[i] = Input::ButtonId(actions[i].button);
  left_ = Input::ButtonId("Left");
  right_ = Input::ButtonId("Right");
  forward_ = Input::ButtonId("Forward");
  back_ = Input::ButtonId("Back");
  fire_ = Input::ButtonId("Fire");
  zoom_ = Input::ButtonId("Zoom");
  moveAxisX_ = Input::AxisId("Joystick Move X");
  moveAxisY_ = Input::AxisId("Joystick Move Y");
  lookAxisX_ = Input::AxisId("Joystick Look X");
  lookAxisY_ = Input::AxisId("Joystick Look Y");
  mouseX_ = Input::AxisId("Mouse X");
  mouseY_ = Input::AxisId("Mouse Y");
  rightTrigger_ = Input::AxisId("Xbox R Trigger");
  leftTrigger_ = Input::AxisId("Xbox L Trigger");
  dpadX_ = Input::AxisId("Xbox Dpad X");
  dpadY_ = Input::AxisId("Xbox Dpad Y");
  wheel_ = Input::AxisId("Mouse Scroll Wheel");
}

void InputControl::Start() {
  // The player's vitals may have been added after this.
  if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().GetComponent<FPSPlayer>();
  if (!FPSPlayerComponent)
    Log::Line(LogLevel::Warning, "InputControl on '", gameObject().name(),
              "': no player vitals on the object; the controls stay still");
  instance = this;
  firstchk = true;
}

void InputControl::OnDestroy() {
  // Clears the shared reference only while it still points here, so another control that has taken
  // over since stays published.
  if (instance.get() == this) instance = nullptr;
}

// Drops stick movement inside the zone and rescales the rest, so output grows from 0 at the zone's
// edge instead of jumping. With a zone of 0.25, a length of 0.625 gives (0.625 - 0.25) / 0.75 =
// 0.5, in the same direction.
Vector2 InputControl::ApplyDeadzone(Vector2 v, float zone) {
  float length = glm::length(v);
  if (length < zone) return Vector2(0);
  // With a zone of 0 a centred stick gets past the test above, and this guard avoids dividing by
  // its zero length.
  Vector2 direction = length > 1e-5f ? v / length : Vector2(0);
  return direction * ((length - zone) / (1 - zone));
}

// Turns one axis into hold and press flags for two opposite directions. The memory flag records
// that a side was already held, so its press is true only on the first reading. Going straight
// from one side to the other clears the old side's memory, so each change counts as a new press.
void InputControl::ReadDirectionPad(float axis, bool& lowHold, bool& lowPress, bool& lowMemory, bool& highHold,
                                    bool& highPress, bool& highMemory) {
  if (axis > 0) {
    highHold = true;
    lowHold = false;
    lowMemory = false;
    lowPress = false;
    highPress = !highMemory;
    highMemory = true;
  } else if (axis < 0) {
    lowHold = true;
    highHold = false;
    highMemory = false;
    highPress = false;
    lowPress = !lowMemory;
    lowMemory = true;
  } else {
    lowHold = highHold = lowPress = highPress = false;
    lowMemory = highMemory = false;
  }
}

void InputControl::TellTutorial() {
  Log::Verbose("yeesssss");
  if (tutorialSwiped) tutorialSwiped();
  // Told once per player, with or without a tutorial to hear it.
  firstchk = false;
}

void InputControl::Update() {
  FPSPlayer* player = FPSPlayerComponent.get();
  // Without vitals, or during a restart, firing is dropped so that a held shot doesn't carry over;
  // the remaining fields are not refreshed.
  if (!player || player->restarting) {
    fireHold = screenLatched_ = false;
    return;
  }

  leftHold = Input::GetButton(left_);
  rightHold = Input::GetButton(right_);
  forwardHold = Input::GetButton(forward_);
  backHold = Input::GetButton(back_);
  // Opposite buttons held together cancel out to 0, as neither does.
  moveXButton = leftHold == rightHold ? 0.0f : (leftHold ? -1.0f : 1.0f);
  moveYButton = forwardHold == backHold ? 0.0f : (forwardHold ? 1.0f : -1.0f);

  // Raised again on each pass while the flag is up, so a latch lowered in between comes back.
  if (fireHoldButton_) fireHold = screenLatched_ = true;

  moveInput_ = ApplyDeadzone(Vector2(Input::GetAxis(moveAxisX_), Input::GetAxis(moveAxisY_)), deadzone);
  lookInput_ = ApplyDeadzone(Vector2(Input::GetAxis(lookAxisX_), Input::GetAxis(lookAxisY_)), deadzone);
  // Buttons and stick add up without a clamp: a held button with the stick at 0.5 gives 1.5, so a
  // reader can't assume a range of -1 to 1.
  moveX = moveXButton + moveInput_.x;
  moveY = moveYButton + moveInput_.y;

  // The stick's look is squared (fine aim near the centre) and made per-frame-rate free.
  float frames = Time::smoothDeltaTime() * 60;
  // Multiplying by the absolute value squares the stick but keeps its sign: -0.5 becomes -0.25.
  // The factor is 1 at 60 frames per second and 2 at 30; the mouse part is added unscaled.
  lookX = Input::GetAxis(mouseX_) + lookInput_.x * std::fabs(lookInput_.x) * frames;
  lookY = Input::GetAxis(mouseY_) + lookInput_.y * std::fabs(lookInput_.y) * frames;

  // Either direction counts as a swipe. Testing firstchk before the saved value means the
  // preference is no longer read once the tutorial has been told.
  if (std::fabs(lookX) > kSwipeLook && firstchk && Prefs::GetInt(savekeys::TuPreffs.name, savekeys::TuPreffs.fallback) == 0)
    TellTutorial();

  // The fire button and the trigger raise the latch while held. Letting go of them lowers
  // it again, unless the on-screen fire button still holds it: otherwise a mouse click with
  // automatic fire off would fire on until the magazine ran dry.
  const bool deviceFire = Input::GetAxis(rightTrigger_) > kTriggerThreshold || Input::GetButton(fire_);
  // deviceFiring_ still holds the previous frame's state here, so fireHold is lowered only on the
  // frame of release, and a hold raised elsewhere is left alone on other frames. Storing the new
  // state earlier would lose that release.
  if (deviceFire) fireHold = true;
  else if (deviceFiring_ && !screenLatched_) fireHold = false;
  deviceFiring_ = deviceFire;
  zoomHold = Input::GetAxis(leftTrigger_) > kTriggerThreshold || Input::GetButton(zoom_);

  // The low side is the negative one: left on this axis, down on the next.
  ReadDirectionPad(Input::GetAxis(dpadX_), xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate, xboxDpadRightHold,
                   xboxDpadRightPress, xbdpRstate);
  ReadDirectionPad(Input::GetAxis(dpadY_), xboxDpadDownHold, xboxDpadDownPress, xbdpDstate, xboxDpadUpHold,
                   xboxDpadUpPress, xbdpUstate);

  mouseWheel = Input::GetAxis(wheel_);

  const auto& actions = Actions();
  for (size_t i = 0; i < actions.size(); ++i) {
    InputButton id = actionIds_[i];
    bool value = false;
    switch (actions[i].edge) {
      case Edge::Press: value = Input::GetButtonDown(id); break;
      case Edge::Hold: value = Input::GetButton(id); break;
      case Edge::Release: value = Input::GetButtonUp(id); break;
    }
    // Writes true or false on each pass, so a press clears itself at the next one. The automatic
    // fire press below has to follow this loop, or the "Fire" row would overwrite it.
    this->*actions[i].field = value;
  }
  // The player's automatic fire decided late last frame to hold the trigger, after this
  // record was read: keep its press, or a semi-automatic gun would never see it. Pressed
  // every frame on target, such a gun fires each time it is ready again.
  if (player->autoFiring()) firePress = true;
}

void InputControl::ForwardPointerDown() {
  Log::Verbose("here");
  moveY = 1;
}
void InputControl::ForwardPointerUp() { moveY = 0; }
void InputControl::BackWardPointerDown() { moveY = -1; }
void InputControl::BackWardPointerUp() { moveY = 0; }
void InputControl::RightPointerDown() {
  Log::Verbose("here");
  moveX = 1;
}
void InputControl::RightPointerUp() { moveX = 0; }
void InputControl::LeftPointerDown() { moveX = -1; }
void InputControl::LeftPointerUp() { moveX = 0; }
// Sets the latch along with the hold, so that releasing a mouse button or trigger doesn't stop
// fire the screen still asks for.
void InputControl::FirepressDown() { fireHold = screenLatched_ = true; }
// If a device fire button is still down, the next Update raises fireHold again.
void InputControl::FirepressUp() { fireHold = screenLatched_ = false; }
void InputControl::fireDown() { fireHoldButton_ = true; }
void InputControl::fireUp() { fireHoldButton_ = false; }
void InputControl::sprintDown() { sprintHold = true; }
void InputControl::sprintUp() { sprintHold = false; }

void InputControl::jumppressdown() {
  jumpPress = true;
  StartRoutine(jumppressup(), "jumppressup");
}

void InputControl::reLoad() {
  reloadPress = true;
  StartRoutine(reloadcncl(), "reloadcncl");
}

Routine InputControl::jumppressup() {
  // Real time, so a paused or slowed game clock doesn't stretch the wait. It also lowers the press
  // while Update returns early, as during a restart, when the table isn't read.
  co_await WaitRealSeconds(1.0);
  jumpPress = false;
}

Routine InputControl::reloadcncl() {
  // Works as the jump timer does, with a slightly shorter wait.
  co_await WaitRealSeconds(0.9);
  reloadPress = false;
}
