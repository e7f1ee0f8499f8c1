/*
 * Takes an enemy from standing to fallen and keeps the kit's list of the living in step. Awake
 * judges the numbers, OnEnable lists the enemy, and ApplyDamage either calls Hurt or goes through
 * Die once. Die unlists it, then calls the kit's hooks in a fixed order: Fallen, DropPlace if
 * something drops, RemoveBody last.
 */
#include "kit/combat/HitPoints.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"

using eng::Log;
using eng::LogLevel;

ENG_DEFINE_COMPONENT(HitPoints, DamageReceiver) {}

// Only the list's address is kept, so the list must outlive every enemy on it: the destructor
// still unlists.
HitPoints::HitPoints(std::vector<HitPoints*>& living, float life) : dropLife(life), living_(&living) {}

HitPoints::~HitPoints() { Unlist(); }

void HitPoints::Visit(eng::FieldVisitor& v) {
  v.Field("hitPoints", hitPoints);
  v.Field("healthDrop", healthDrop);
  v.Field("dropLife", dropLife);
  v.Field("bodyLife", bodyLife);
}

void HitPoints::Awake() {
  // Written as a negated test so that NaN fails it too; infinity needs the second check.
  if (!(hitPoints > 0) || !std::isfinite(hitPoints)) {
    inert_ = true;
    Log::Line(LogLevel::Warning, classInfo().name, " on '", gameObject().name(), "': hit points ", hitPoints,
              " are not a positive number; the enemy stays inert");
    return;
  }
  if (!(dropLife >= 0)) {
    Log::Line(LogLevel::Warning, classInfo().name, " on '", gameObject().name(), "': dropLife ", dropLife,
              " taken as 0");
    dropLife = 0;
  }
}

// Does not check the value, so pass a positive, finite one. Listing still waits for OnEnable.
void HitPoints::SetStartingHitPoints(float value) {
  hitPoints = value;
  inert_ = false;
}

void HitPoints::OnEnable() {
  if (inert_ || dead_ || livingIndex_ != UINT32_MAX) return;
  livingIndex_ = static_cast<uint32_t>(living_->size());
  living_->push_back(this);
}

void HitPoints::OnDisable() { Unlist(); }

void HitPoints::Unlist() {
  if (livingIndex_ == UINT32_MAX) return;
  std::vector<HitPoints*>& list = *living_;
  HitPoints* last = list.back();
  // The last entry fills the gap: with four listed, removing index 1 moves index 3 there. List
  // order is therefore not kept. livingIndex_ is cleared last because `last` may be this enemy
  // itself.
  list[livingIndex_] = last;
  last->livingIndex_ = livingIndex_;
  list.pop_back();
  livingIndex_ = UINT32_MAX;
}

void HitPoints::ApplyDamage(float damage, eng::Transform* attacker, bool /*melee*/) {
  if (inert_ || dead_ || !(damage > 0)) return;
  hitPoints -= damage;
  if (hitPoints <= 0) {
    Die(attacker);
    return;
  }
  Hurt(attacker);
}

void HitPoints::Die(eng::Transform* attacker) {
  // Set before any hook runs, so damage dealt from inside Fallen or Drop cannot start a second
  // death.
  dead_ = true;
  hitPoints = 0;
  Unlist();
  const std::string who = Who();
  if (attacker) Log::Line(LogLevel::Info, who, " is down (killed by ", DamageReceiver::AttackerName(attacker), ")");
  else Log::Line(LogLevel::Info, who, " is down");
  Fallen();
  Drop();
  // The body falls on its back where it stood.
  eng::Transform& body = transform();
  body.SetRotation(eng::math::AngleAxis(-90, body.right()) * body.rotation());
  DamageReceiver::LetShotsThrough(gameObject());
  RemoveBody();
}

eng::Vector3 HitPoints::DropPlace() const { return transform().position(); }

void HitPoints::Drop() {
  if (healthDrop.empty()) return;
  eng::GameObject* drop = eng::Prefabs::Instantiate(healthDrop, DropPlace(), eng::math::Identity());
  if (!drop) return;  // the prefab loader has said why, once
  // A pickup that can take itself away (and free what is attached to it) does; any other
  // drop is simply destroyed when its time is up.
  for (const auto& c : drop->components())
    if (c->CallMethod("DestroyWeapon", dropLife)) return;
  eng::GameObject::Destroy(drop, dropLife > 0 ? dropLife : 0);
}
