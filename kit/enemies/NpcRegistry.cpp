/*
 * Keeps a list of characters without duplicates and picks the nearest one that can be used. A
 * destroyed character's entry reads as null: the search skips it, and the next Add erases it.
 */
#include "kit/enemies/NpcRegistry.h"

#include <algorithm>

#include "kit/enemies/EnemyAI.h"

ENG_DEFINE_COMPONENT(NpcRegistry, eng::Component) {}

void NpcRegistry::Visit(eng::FieldVisitor& v) { v.Field("characters", characters); }

NpcRegistry* NpcRegistry::Find() {
  eng::GameObject* o = eng::GameObject::Find(kObjectName);
  return o ? o->GetComponent<NpcRegistry>() : nullptr;
}

void NpcRegistry::Add(EnemyAI& ai) {
  // Destroyed characters leave their places empty; they go as another comes.
  std::erase_if(characters, [](const eng::Ref<EnemyAI>& r) { return !r; });
  if (std::none_of(characters.begin(), characters.end(),
                   [&](const eng::Ref<EnemyAI>& r) { return r == &ai; }))
    characters.emplace_back(&ai);
}

EnemyAI* NpcRegistry::NearestUsable(const eng::Vector3& point, float reach) const {
  EnemyAI* best = nullptr;
  // Starting at `reach` makes the limit inclusive: with a reach of 2, a character exactly 2 away
  // still counts. On equal distances the later one in the list wins.
  float bestDistance = reach;
  for (const eng::Ref<EnemyAI>& r : characters) {
    EnemyAI* ai = r.get();
    if (!ai || !ai->followOnUse || !ai->alive() || ai->inert()) continue;
    const float d = glm::length(ai->transform().position() - point);
    if (d <= bestDistance) {
      bestDistance = d;
      best = ai;
    }
  }
  return best;
}
