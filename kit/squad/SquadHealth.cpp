/*
 * Fits the shared hit point logic to squad members: it supplies their list of the living, their
 * name, and what happens when one is hurt, falls or is removed. Alerts and halts go to the
 * SquadMember on the same object, and are skipped when there is none.
 */
#include "kit/squad/SquadHealth.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kit/combat/DeathReport.h"
#include "kit/combat/EnemyTuning.h"
#include "kit/squad/SquadMember.h"

using eng::Log;
using eng::LogLevel;

namespace {
// One list for all squad members, built on first use, so it exists whenever a constructor asks for
// it.
std::vector<HitPoints*>& living() {
  static std::vector<HitPoints*> list;
  return list;
}

constexpr float kDropLife = 4;
}  // namespace

ENG_DEFINE_COMPONENT(SquadHealth, HitPoints) {}

SquadHealth::SquadHealth() : HitPoints(living(), kDropLife) {}

void SquadHealth::Visit(eng::FieldVisitor& v) {
  v.Field("initialHitPoints", initialHitPoints);
  HitPoints::Visit(v);
}

const std::vector<HitPoints*>& SquadHealth::Living() { return living(); }

bool SquadHealth::SetHitPointsOnce(float value) {
  if (set_ || dead()) return false;
  // The negated test also refuses NaN, which compares false with everything.
  if (!(value > 0) || !std::isfinite(value)) {
    Log::Line(LogLevel::Warning, "SquadHealth on '", gameObject().name(), "': hit points ", value,
              " refused");
    return false;
  }
  // Set only after the checks, so a refused value does not use up the one chance.
  set_ = true;
  initialHitPoints = value;
  SetStartingHitPoints(value);
  return true;
}

void SquadHealth::Awake() {
  // The strength rules' value stands instead of the scene's.
  if (auto strength = EnemyTuning::For(EnemyKind::Squad); strength && strength->hitPoints) {
    SetHitPointsOnce(*strength->hitPoints);
    return;
  }
  HitPoints::Awake();
}

std::string SquadHealth::Who() const { return "Squad member " + gameObject().name(); }

void SquadHealth::Hurt(eng::Transform* attacker) {
  if (auto* member = gameObject().GetComponent<SquadMember>()) member->Alerted(attacker);
}

void SquadHealth::Fallen() {
  if (auto* member = gameObject().GetComponent<SquadMember>()) member->Halt();
  DeathReport::Report(gameObject(), EnemyKind::Squad);
}

eng::Vector3 SquadHealth::DropPlace() const { return transform().position() + eng::math::kUp * 0.3f; }

// A negative or NaN `bodyLife` counts as no delay.
void SquadHealth::RemoveBody() { eng::GameObject::Destroy(&gameObject(), bodyLife > 0 ? bodyLife : 0); }
