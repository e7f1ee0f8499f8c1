/*
 * Runs the tracker dog: Update settles on a target, measures the distance, stops if the dog is
 * dead, then steers and either stands by the target or runs on. The order and view-change calls
 * mostly swap Target, which the next Update acts on.
 */
#include "game/actors/DogPet.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace eng;

ENG_DEFINE_COMPONENT(DogPet, DogCompanion) {}

void DogPet::Update() {
  if (TargetGone()) MoveToPlayer();
  if (!Target) return;
  distance = glm::length(Target->transform().position() - transform().position());
  if (Halted()) return;
  Steer(true);
  if (distance <= arrivalDistance() + 1) {
    TurnTowardsTarget();
    FacePlayerDirection();
    Arrived();
  } else {
    canPunch = false;
  }
  // TrackYaw needs last frame's heading, so YPrevAngle is refreshed only after it.
  TrackYaw();
  YPrevAngle = heading();
}

void DogPet::FollowTarget() {
  isEnemyMood = true;
  SetSniffing(true);
  SetAgentSpeed(1);
  Invoke("ChangeAnimation", 2);
  // Must come before Target is copied from EnemyTarget, or the dog would chase the previous
  // choice.
  EnemyDescision();
  ButtonInteractable(false);
  Target = EnemyTarget;
  Log::Line(LogLevel::Info, "the tracker dog is sent after ", TargetName());
}

void DogPet::ChangeAnimation() {
  SetSniffing(false);
  SetAgentSpeed(5);
  SetSpeedParameter(1);
}

void DogPet::re_offcollider() { BiteOverBark(true); }

void DogPet::MoveToPlayer() {
  Target = PlayerTarget;
  Log::Verbose("Move to Player Call");
}

void DogPet::TpsPlayer() {
  Log::Line(LogLevel::Verbose, "TPS Payer ", isEnemyMood ? "True" : "False");
  PlayerTarget = tps_player;
  MoveToPlayer();
}

void DogPet::FpsPlayer() {
  Log::Line(LogLevel::Verbose, "Fps Payer ", isEnemyMood ? "True" : "False");
  PlayerTarget = fps_player;
  // Unlike TpsPlayer, this leaves a dog in enemy mood on its current target.
  if (!isEnemyMood) MoveToPlayer();
}

void DogPet::Measured(const GameObject& enemy, float metres) {
  // The tracker tells every distance it measured, for tuning the roster.
  Log::Verbose(enemy.name() + " " + std::to_string(metres));
}
