/*
 * Keeps a squad member's hit points and a shared list of the members still in play. Awake settles
 * the starting value or marks the member inert, and has to run before OnEnable for an inert one to
 * stay off the list. ApplyDamage either alerts the SquadMember beside it or hands over to Die,
 * which runs once and schedules the body's removal.
 */
#include "kit/squad/SquadHealth.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Prefabs.h"
#include "kit/combat/DeathReport.h"
#include "kit/combat/EnemyTuning.h"
#include "kit/squad/SquadMember.h"

using eng::Log;
using eng::LogLevel;

namespace {
// Holds raw pointers, so a member has to be unlisted before its memory goes; the destructor is the
// last chance.
std::vector<SquadHealth*>& living() {
  static std::vector<SquadHealth*> list;
  return list;
}

}  // namespace

ENG_DEFINE_COMPONENT(SquadHealth, DamageReceiver) {}

void SquadHealth::Visit(eng::FieldVisitor& v) {
  v.Field("initialHitPoints", initialHitPoints);
  v.Field("hitPoints", hitPoints);
  v.Field("healthDrop", healthDrop);
  v.Field("dropLife", dropLife);
  v.Field("bodyLife", bodyLife);
}

const std::vector<SquadHealth*>& SquadHealth::Living() { return living(); }

SquadHealth::~SquadHealth() { Unlist(); }

bool SquadHealth::SetHitPointsOnce(float value) {
  if (set_ || dead_) return false;
  // A refused value does not use up the single call, because set_ is raised only after this check.
  if (!(value > 0) || !std::isfinite(value)) {
    Log::Line(LogLevel::Warning, "SquadHealth on '", gameObject().name(), "': hit points ", value,
              " refused");
    return false;
  }
  set_ = true;
  initialHitPoints = hitPoints = value;
  inert_ = false;
  return true;
}

void SquadHealth::Awake() {
  if (auto strength = EnemyTuning::For(EnemyKind::Squad); strength && strength->hitPoints) {
    // Changes nothing if the points were already set before Awake.
    SetHitPointsOnce(*strength->hitPoints);
    return;
  }
  if (!(hitPoints > 0) || !std::isfinite(hitPoints)) {
    inert_ = true;
    Log::Line(LogLevel::Warning, "SquadHealth on '", gameObject().name(), "': hit points ", hitPoints,
              " are not a positive number; the enemy stays inert");
  }
}

void SquadHealth::OnEnable() {
  // The index doubles as the "listed" flag, so enabling twice cannot add a second entry.
  if (inert_ || dead_ || livingIndex_ != UINT32_MAX) return;
  livingIndex_ = static_cast<uint32_t>(living().size());
  living().push_back(this);
}

void SquadHealth::OnDisable() { Unlist(); }

// Removes in constant time by moving the last entry into the gap: taking index 1 out of four puts
// the entry from index 3 there. Order is not kept, and a loop over Living() that kills members as
// it goes can skip the one moved. If this is itself the last entry, the index reset at the end
// still holds.
void SquadHealth::Unlist() {
  if (livingIndex_ == UINT32_MAX) return;
  auto& list = living();
  SquadHealth* last = list.back();
  list[livingIndex_] = last;
  last->livingIndex_ = livingIndex_;
  list.pop_back();
  livingIndex_ = UINT32_MAX;
}

void SquadHealth::ApplyDamage(float damage, eng::Transform* attacker, bool /*melee*/) {
  // Zero, negative and NaN damage are all ignored, so a blow can never heal.
  if (inert_ || dead_ || !(damage > 0)) return;
  hitPoints -= damage;
  if (hitPoints <= 0) {
    Die(attacker);
    return;
  }
  if (auto* member = gameObject().GetComponent<SquadMember>()) member->Alerted(attacker);
}

void SquadHealth::Die(eng::Transform* attacker) {
  // Set first, so that damage arriving during the steps below is ignored and the death is handled
  // once.
  dead_ = true;
  hitPoints = 0;
  Unlist();
  SquadMember* member = gameObject().GetComponent<SquadMember>();
  const std::string& who = gameObject().name();
  if (attacker)
    Log::Line(LogLevel::Info, "Squad member ", who, " is down (killed by ", DamageReceiver::AttackerName(attacker), ")");
  else Log::Line(LogLevel::Info, "Squad member ", who, " is down");
  if (member) member->Halt();
  DeathReport::Report(gameObject(), EnemyKind::Squad);
  if (!healthDrop.empty()) {
    const eng::Vector3 at = transform().position() + eng::math::kUp * 0.3f;
    if (eng::GameObject* drop = eng::Prefabs::Instantiate(healthDrop, at, eng::math::Identity())) {
      bool removes = false;
      // The short circuit stops at the first component that accepts the call and so takes over the
      // pickup's removal.
      for (const auto& c : drop->components()) removes = removes || c->CallMethod("DestroyWeapon", dropLife);
      if (!removes) eng::GameObject::Destroy(drop, dropLife > 0 ? dropLife : 0);
    }
  }
  eng::Transform& body = transform();
  body.SetRotation(eng::math::AngleAxis(-90, body.right()) * body.rotation());
  DamageReceiver::LetShotsThrough(gameObject());
  eng::GameObject::Destroy(&gameObject(), bodyLife > 0 ? bodyLife : 0);
}
