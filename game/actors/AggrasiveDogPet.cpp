/*
 * Steers a dog that runs to its target, bites when the target is tagged Enemy and otherwise lines
 * up with the player. FollowTarget starts a run at a slower sniffing pace, and ChangeAnimation
 * speeds it up two seconds later. Each Update first settles whether the target still stands, then
 * steers, then hands canPunch and the yaw to the animator. While isEnemyMood is set, a change of
 * player view only records where to return.
 */
#include "game/actors/AggrasiveDogPet.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kit/combat/DamageReceiver.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(AggrasiveDogPet, DogCompanion) {
  c.Method("ChangeCamera", &AggrasiveDogPet::ChangeCamera);
  c.Method("FollowTargetForTrailerScene", &AggrasiveDogPet::FollowTargetForTrailerScene);
}

void AggrasiveDogPet::Visit(FieldVisitor& v) {
  DogCompanion::Visit(v);
  v.Field("MainCamera", MainCamera);
  v.Field("DogCamera", DogCamera);
}

void AggrasiveDogPet::Start() {
  DogCompanion::Start();
  if (animator_) {
    canPunchId_ = animator_->ParameterId("canPunch");
    yawId_ = animator_->ParameterId("yaw");
  }
}

void AggrasiveDogPet::Update() {
  // Only the target is replaced in this frame; steering towards the player starts with the next
  // Update.
  if (TargetGone()) {
    Target = tps_player;
    SavedState::Set(savekeys::DogBtnValuetwo, kDogHere);
    return;
  }
  GameObject* t = Target.get();
  // Shot down while the dog ran to it: back to the player at once, still in enemy mood.
  if (t->name() != "TPSObject")
    if (auto* receiver = t->GetComponent<DamageReceiver>(); receiver && receiver->hitPointsLeft() <= 0) {
      // Unlike the case above, the frame goes on, so the distance and steering below are already
      // for the player.
      Target = tps_player;
      SavedState::Set(savekeys::DogBtnValuetwo, kDogHere);
      if (!Target) return;
    }
  distance = glm::length(Target->transform().position() - transform().position());
  // When halted, the animator keeps the canPunch and yaw it was last given.
  if (Halted()) return;
  Steer(false);
  if (distance <= arrivalDistance()) {
    if (Target->CompareTag("Enemy")) {
      canPunch = true;
      TurnTowardsTarget();
    } else {
      TurnTowardsTarget();
      FacePlayerDirection();
    }
    Arrived();
  } else {
    // Out of reach the bite ends, so an enemy that moves away has to be reached again first.
    canPunch = false;
  }
  if (animator_) animator_->SetBool(canPunchId_, canPunch);
  TrackYaw();
  if (animator_) animator_->SetFloat(yawId_, m_Yaw);
  BiteCycle();
  // Stored last, so that during the next Update it still holds this frame's heading.
  YPrevAngle = heading();
}

void AggrasiveDogPet::FollowTarget() {
  // 0 marks the dog as sent; the paths that bring it back to the player write kDogHere.
  SavedState::Set(savekeys::DogBtnValuetwo, 0);
  isEnemyMood = true;
  SetSniffing(true);
  SetAgentSpeed(10);
  // The speed of 10 lasts two seconds, until ChangeAnimation sets 20.
  Invoke("ChangeAnimation", 2);
  EnemyDescision();
  if (GameObject* b = FollowEnemy.get()) b->SetActive(false);
  navstopdistance = 3;
  // Read after EnemyDescision has run. If it equals PlayerTarget, the log below reports that no
  // enemy is left.
  Target = EnemyTarget;
  GameObject* t = Target.get();
  Log::Line(LogLevel::Info, "the dog is sent after ", t ? t->name() : std::string("nothing"),
            t && t != PlayerTarget.get()
                ? " (" + std::to_string(std::lround(glm::length(t->transform().position() - transform().position()))) +
                      " m)"
                : std::string(": no enemy left, it stays with the player"));
}

void AggrasiveDogPet::ChangeAnimation() {
  SetSniffing(false);
  SetAgentSpeed(20);
  SetSpeedParameter(1);
}

void AggrasiveDogPet::re_offcollider() { BiteOverBark(isEnemyMood); }

void AggrasiveDogPet::MoveToPlayer() {
  Target = PlayerTarget;
  re_offcollider();
  Log::Verbose("Move to Player Call");
  SavedState::Set(savekeys::DogBtnValuetwo, kDogHere);
  StopLooping();
}

void AggrasiveDogPet::TpsPlayer() {
  PlayerTarget = tps_player;
  // During a chase Target stays on the enemy; the new PlayerTarget is used when MoveToPlayer next
  // runs.
  if (!isEnemyMood) MoveToPlayer();
}

void AggrasiveDogPet::FpsPlayer() {
  PlayerTarget = fps_player;
  if (!isEnemyMood) MoveToPlayer();
}

void AggrasiveDogPet::ChangeCamera() {
  if (GameObject* c = DogCamera.get()) c->SetActive(false);
  navstopdistance = 1;
}

// Starts like FollowTarget but at half its speed, and leaves Target and the saved button value
// alone. ChangeAnimation still raises the speed to 20 after two seconds.
void AggrasiveDogPet::FollowTargetForTrailerScene() {
  isEnemyMood = true;
  SetSniffing(true);
  SetAgentSpeed(5);
  Invoke("ChangeAnimation", 2);
  navstopdistance = 3;
}
