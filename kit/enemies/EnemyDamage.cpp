/*
 * Ties a soldier's hit points to the EnemyAI beside them: a hit alerts the AI, death halts it and
 * may be reported as a kill, and the body goes to a DeadBodyRemover. The constructor hands the
 * base the same list that Living() returns.
 */
#include "kit/enemies/EnemyDamage.h"

#include "engine/core/GameObject.h"
#include "kit/combat/DeathReport.h"
#include "kit/enemies/DeadBodyRemover.h"
#include "kit/enemies/EnemyAI.h"

namespace {
std::vector<HitPoints*>& living() {
  static std::vector<HitPoints*> list;
  return list;
}

constexpr float kDropLife = 15;
}  // namespace

ENG_DEFINE_COMPONENT(EnemyDamage, HitPoints) {}

EnemyDamage::EnemyDamage() : HitPoints(living(), kDropLife) {}

const std::vector<HitPoints*>& EnemyDamage::Living() { return living(); }

std::string EnemyDamage::Who() const {
  EnemyAI* ai = gameObject().GetComponent<EnemyAI>();
  return ai ? ai->label() : gameObject().name();
}

void EnemyDamage::Hurt(eng::Transform* attacker) {
  if (auto* ai = gameObject().GetComponent<EnemyAI>()) ai->Alerted(attacker);
}

void EnemyDamage::Fallen() {
  EnemyAI* ai = gameObject().GetComponent<EnemyAI>();
  if (ai) ai->Halt();
  // A friendly character's death is nobody's kill.
  if (!ai || ai->faction == 0) DeathReport::Report(gameObject(), EnemyKind::Soldier);
}

void EnemyDamage::RemoveBody() {
  DeadBodyRemover* remover = gameObject().GetComponent<DeadBodyRemover>();
  // Only a remover added here takes bodyLife; one already on the object keeps its own removeAfter.
  if (!remover) {
    remover = gameObject().AddComponent<DeadBodyRemover>();
    remover->removeAfter = bodyLife;
  }
  remover->Begin();
}
