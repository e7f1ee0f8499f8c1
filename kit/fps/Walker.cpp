#include "kit/fps/Walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/fps/PlayerInput.h"

ENG_DEFINE_COMPONENT(Walker, eng::Component) { c.Method("ZeroInput", &Walker::ZeroInput); }

namespace {
// Below this speed across the ground the walker counts as standing still (the crosshair
// and the footsteps follow `moving`).
constexpr float kMovingSpeed = 0.1f;
// Forward input a sprint needs: a stick pushed mostly sideways walks.
constexpr float kSprintForward = 0.1f;
}  // namespace

void Walker::Visit(eng::FieldVisitor& v) {
  v.Field("walkSpeed", walkSpeed);
  v.Field("sprintSpeed", sprintSpeed);
  v.Field("crouchSpeed", crouchSpeed);
  v.Field("proneSpeed", proneSpeed);
  v.Field("jumpSpeed", jumpSpeed);
  v.Field("standHeight", standHeight);
  v.Field("crouchHeight", crouchHeight);
  v.Field("proneHeight", proneHeight);
  v.Field("fallDamageHeight", fallDamageHeight);
  v.Field("fallDamagePerMetre", fallDamagePerMetre);
  v.Field("eyeBelowTop", eyeBelowTop);
  v.Field("heightChangeSpeed", heightChangeSpeed);
  v.Field("canRun", canRun);
  v.Field("moveSpeedMult", moveSpeedMult);
  v.Field("input", input);
}

void Walker::Awake() {
  // Scene numbers that would make the walker run backwards or sink through the floor.
  auto clampMin = [](float& value, float least, const char* name) {
    if (value >= least) return;
    eng::Log::Line(eng::LogLevel::Warning, "Walker: ", name, " ", value, " refused; using ", least);
    value = least;
  };
  clampMin(walkSpeed, 0, "walkSpeed");
  clampMin(sprintSpeed, 0, "sprintSpeed");
  clampMin(crouchSpeed, 0, "crouchSpeed");
  clampMin(proneSpeed, 0, "proneSpeed");
  clampMin(jumpSpeed, 0, "jumpSpeed");
  clampMin(standHeight, 0.2f, "standHeight");
  clampMin(crouchHeight, 0.2f, "crouchHeight");
  clampMin(proneHeight, 0.2f, "proneHeight");
  clampMin(fallDamageHeight, 0, "fallDamageHeight");
  clampMin(fallDamagePerMetre, 0, "fallDamagePerMetre");
  clampMin(heightChangeSpeed, 0.01f, "heightChangeSpeed");
  crouchHeight = std::min(crouchHeight, standHeight);
  proneHeight = std::min(proneHeight, crouchHeight);
  height_ = standHeight;
  eye_ = standHeight - eyeBelowTop;
}

// The input and the damage receiver may be added after the walker (the game's input
// component, the player's vitals), so they are looked up on the first frame.
bool Walker::Resolve() {
  if (resolved_) return !inert_;
  resolved_ = true;
  mover_ = gameObject().GetComponent<eng::CharacterMover>();
  if (!input) input = gameObject().GetComponent<PlayerInput>();
  eng::CharacterMover* mover = mover_.get();
  if (!mover || !input) {
    eng::Log::Line(eng::LogLevel::Warning, "Walker on '", gameObject().name(), "' has no ",
                   !mover ? "CharacterMover" : "PlayerInput", "; it will not move");
    inert_ = true;
    return false;
  }
  body_ = gameObject().GetComponent<eng::CapsuleCollider>();
  receiver_ = gameObject().GetComponent<DamageReceiver>();
  SetHeight(*mover, standHeight);
  wasGrounded_ = mover->isGrounded();
  fallTop_ = transform().position().y;
  return true;
}

float Walker::eyeHeight() const { return eye_; }

void Walker::ZeroInput() {
  inputX = inputY = 0;
  moving = proneMove = false;
  UpdateSprint(false);
  // The record is filled again next frame; clearing it now keeps this frame still too.
  if (PlayerInput* in = input.get()) {
    in->moveX = in->moveY = 0;
    in->sprintHold = in->jumpPress = in->jumpHold = false;
  }
}

void Walker::UpdateSprint(bool wants) {
  if (sprintActive && !wants) sprintStopTime = static_cast<float>(eng::Time::time());
  sprintActive = wants;
}

void Walker::SetHeight(eng::CharacterMover& mover, float height) {
  height_ = height;
  mover.height = height;
  // The capsule that shots hit shrinks with the walker, foot where it was.
  if (eng::CapsuleCollider* body = body_.get()) {
    body->SetHeight(height);
    body->SetCenter({0, height * 0.5f, 0});
  }
}

// Whether the capsule can grow from `from` to `to` metres tall where it stands: rays up
// from its middle and four points near its rim.
bool Walker::RoomAbove(const eng::CharacterMover& mover, float from, float to) const {
  const eng::Vector3 foot = transform().position();
  const float r = mover.radius * 0.8f;
  const eng::Vector3 offsets[] = {{0, 0, 0}, {r, 0, 0}, {-r, 0, 0}, {0, 0, r}, {0, 0, -r}};
  const float reach = to - from + 0.05f;
  for (const eng::Vector3& o : offsets) {
    const eng::Vector3 start = foot + o + eng::Vector3{0, from - 0.05f, 0};
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(start, {0, 1, 0}, reach, mover.layerMask)) {
      if (hit.gameObject == &gameObject()) continue;
      return false;
    }
  }
  return true;
}

void Walker::Update() {
  if (!Resolve()) return;
  // Either may go with its object (a player torn down mid-level): then the walker stands.
  eng::CharacterMover* mover = mover_.get();
  PlayerInput* intent = input.get();
  if (!mover || !intent) return;
  const float dt = eng::Time::deltaTime();
  if (dt <= 0) return;
  PlayerInput& in = *intent;

  // Stick and keys together may reach past 1: a diagonal walks no faster than straight on.
  inputX = std::clamp(in.moveX, -1.0f, 1.0f);
  inputY = std::clamp(in.moveY, -1.0f, 1.0f);

  // Posture: prone over crouched over standing; growing taller needs room overhead.
  const float wanted = in.proneHold ? proneHeight : in.crouchHold ? crouchHeight : standHeight;
  if (wanted < height_ - 1e-4f) {
    SetHeight(*mover, wanted);
  } else if (wanted > height_ + 1e-4f) {
    // Getting up from prone under a low roof gets as far as a crouch if that fits.
    if (RoomAbove(*mover, height_, wanted)) SetHeight(*mover, wanted);
    else if (crouchHeight > height_ + 1e-4f && crouchHeight < wanted &&
             RoomAbove(*mover, height_, crouchHeight))
      SetHeight(*mover, crouchHeight);
  }
  prone = height_ <= proneHeight + 1e-4f && proneHeight < crouchHeight;
  crouched = !prone && height_ < standHeight - 1e-4f;

  // A cancelled sprint stays off until the sprint button is let go.
  if (cancelSprint) {
    sprintBlocked_ = true;
    cancelSprint = false;
  }
  if (!in.sprintHold) sprintBlocked_ = false;
  UpdateSprint(in.sprintHold && !sprintBlocked_ && canRun && inputY > kSprintForward && !crouched && !prone);

  const float speed = (prone          ? proneSpeed
                       : crouched     ? crouchSpeed
                       : sprintActive ? sprintSpeed
                                      : walkSpeed) *
                      std::max(0.0f, moveSpeedMult);
  // Along the body's yaw only: looking down does not slow the walk.
  eng::Vector3 forward = transform().forward(), right = transform().right();
  forward.y = right.y = 0;
  if (glm::length(forward) > 1e-5f) forward = glm::normalize(forward);
  if (glm::length(right) > 1e-5f) right = glm::normalize(right);
  eng::Vector3 wish = right * inputX + forward * inputY;
  if (glm::length(wish) > 1) wish = glm::normalize(wish);

  if (in.jumpPress && mover->isGrounded() && !crouched && !prone) mover->Jump(jumpSpeed);

  const eng::Vector3 before = transform().position();
  mover->Walk(wish * speed, dt);
  const eng::Vector3 after = transform().position();
  grounded = mover->isGrounded();
  const eng::Vector3 moved{after.x - before.x, 0, after.z - before.z};
  moving = grounded && glm::length(moved) / dt > kMovingSpeed;
  proneMove = prone && moving;

  // Falls: from the highest point since leaving the ground to where it lands.
  if (!grounded) {
    fallTop_ = wasGrounded_ ? std::max(before.y, after.y) : std::max(fallTop_, after.y);
  } else if (!wasGrounded_) {
    lastFall_ = std::max(0.0f, fallTop_ - after.y);
    if (lastFall_ > fallDamageHeight) {
      const float damage = (lastFall_ - fallDamageHeight) * fallDamagePerMetre;
      eng::Log::Line(eng::LogLevel::Info, gameObject().name(), " fell ", lastFall_, " m and took ", damage,
                     " damage");
      if (!receiver_) receiver_ = gameObject().GetComponent<DamageReceiver>();
      if (DamageReceiver* r = receiver_.get()) r->ApplyDamage(damage, nullptr, false);
    }
  }
  wasGrounded_ = grounded;

  // The eye follows a change of posture smoothly; the capsule changed at once.
  const float eyeTarget = height_ - eyeBelowTop;
  const float step = heightChangeSpeed * dt;
  eye_ = eye_ < eyeTarget ? std::min(eyeTarget, eye_ + step) : std::max(eyeTarget, eye_ - step);
  playerHeightMod = eye_ - (standHeight - eyeBelowTop);
}
