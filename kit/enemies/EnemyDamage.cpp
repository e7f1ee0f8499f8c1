#include "kit/enemies/EnemyDamage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Prefabs.h"
#include "kit/combat/DeathReport.h"
#include "kit/enemies/DeadBodyRemover.h"
#include "kit/enemies/EnemyAI.h"

using eng::Log;
using eng::LogLevel;

namespace {
std::vector<EnemyDamage*>& living() {
  static std::vector<EnemyDamage*> list;
  return list;
}

}  // namespace

ENG_DEFINE_COMPONENT(EnemyDamage, DamageReceiver) {}

void EnemyDamage::Visit(eng::FieldVisitor& v) {
  v.Field("hitPoints", hitPoints);
  v.Field("healthDrop", healthDrop);
  v.Field("dropLife", dropLife);
  v.Field("bodyLife", bodyLife);
}

const std::vector<EnemyDamage*>& EnemyDamage::Living() { return living(); }

EnemyDamage::~EnemyDamage() { Unlist(); }

void EnemyDamage::Awake() {
  if (!(hitPoints > 0) || !std::isfinite(hitPoints)) {
    inert_ = true;
    Log::Line(LogLevel::Warning, "EnemyDamage on '", gameObject().name(), "': hit points ", hitPoints,
              " are not a positive number; the enemy stays inert");
    return;
  }
  if (!(dropLife >= 0)) {
    Log::Line(LogLevel::Warning, "EnemyDamage on '", gameObject().name(), "': dropLife ", dropLife,
              " taken as 0");
    dropLife = 0;
  }
}

void EnemyDamage::OnEnable() {
  if (inert_ || dead_ || livingIndex_ != UINT32_MAX) return;
  livingIndex_ = static_cast<uint32_t>(living().size());
  living().push_back(this);
}

void EnemyDamage::OnDisable() { Unlist(); }

void EnemyDamage::Unlist() {
  if (livingIndex_ == UINT32_MAX) return;
  auto& list = living();
  EnemyDamage* last = list.back();
  list[livingIndex_] = last;
  last->livingIndex_ = livingIndex_;
  list.pop_back();
  livingIndex_ = UINT32_MAX;
}

void EnemyDamage::ApplyDamage(float damage, eng::Transform* attacker, bool /*melee*/) {
  if (inert_ || dead_ || !(damage > 0)) return;
  hitPoints -= damage;
  if (hitPoints <= 0) {
    Die(attacker);
    return;
  }
  if (auto* ai = gameObject().GetComponent<EnemyAI>()) ai->Alerted(attacker);
}

void EnemyDamage::Die(eng::Transform* attacker) {
  dead_ = true;
  hitPoints = 0;
  Unlist();
  EnemyAI* ai = gameObject().GetComponent<EnemyAI>();
  const std::string who = ai ? ai->label() : gameObject().name();
  if (attacker) Log::Line(LogLevel::Info, who, " is down (killed by ", DamageReceiver::AttackerName(attacker), ")");
  else Log::Line(LogLevel::Info, who, " is down");
  if (ai) ai->Halt();
  // A friendly character's death is nobody's kill.
  if (!ai || ai->faction == 0) DeathReport::Report(gameObject(), EnemyKind::Soldier);
  Drop();
  // The body falls on its back where it stood.
  eng::Transform& body = transform();
  body.SetRotation(eng::math::AngleAxis(-90, body.right()) * body.rotation());
  DamageReceiver::LetShotsThrough(gameObject());
  DeadBodyRemover* remover = gameObject().GetComponent<DeadBodyRemover>();
  if (!remover) {
    remover = gameObject().AddComponent<DeadBodyRemover>();
    remover->removeAfter = bodyLife;
  }
  remover->Begin();
}

void EnemyDamage::Drop() {
  if (healthDrop.empty()) return;
  // On the ground where the soldier stood (its origin is at its feet): a pickup does not fall.
  const eng::Vector3 at = transform().position();
  eng::GameObject* drop = eng::Prefabs::Instantiate(healthDrop, at, eng::math::Identity());
  if (!drop) return;  // the prefab loader has said why, once
  // A pickup that can take itself away (and free what is attached to it) does; any other
  // drop is simply destroyed when its time is up.
  for (const auto& c : drop->components())
    if (c->CallMethod("DestroyWeapon", dropLife)) return;
  eng::GameObject::Destroy(drop, dropLife);
}
