/*
 * Turns use-button orders into calls on EnemyAI, which holds the following state itself.
 */
#include "kit/enemies/CompanionOrders.h"

#include "kit/enemies/EnemyAI.h"
#include "kit/enemies/NpcRegistry.h"

bool CompanionOrders::Answers(const EnemyAI& ai) { return ai.faction == 1 && ai.followOnUse && ai.enabled(); }

bool CompanionOrders::Toggle(EnemyAI& ai) {
  if (ai.following()) ai.CommandStay();
  else ai.CommandFollow();
  // Read back rather than assumed, since an inert or halted character ignores both commands.
  return ai.following();
}

int CompanionOrders::SendFollowers(const NpcRegistry& registry, const eng::Vector3& point) {
  int sent = 0;
  for (const eng::Ref<EnemyAI>& ref : registry.characters)
    if (EnemyAI* c = ref.get(); c && c->following() && c->alive()) {
      // MoveTo ends the following, so a second call skips this character until it is told to
      // follow again.
      c->MoveTo(point);
      ++sent;
    }
  return sent;
}

bool CompanionOrders::CanBackstab(const EnemyAI* ai, bool melee) {
  return ai && melee && ai->PlayerBehind() && ai->alive();
}
